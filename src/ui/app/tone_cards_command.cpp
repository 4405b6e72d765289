// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/tone_cards_command.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "files/settings.h"
#include "model/tone_card_names.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/app/exchange_dialogs.h"

namespace {

// Keeps the list of installed tone cards in the settings and tells the user when a loaded timbre
// needs one that is not listed. The dialog works on the marks in cardsDialog, which are filled
// from the settings before it opens and written back only after OK. The command opens it directly;
// loading a timbre opens it only while the question is unanswered and askToneCardsOnLoad has
// allowed it.
constexpr int FirstCard = 1; // the internal tones need no card
constexpr int LineSize = 64;

struct CardsDialog {
    // Indexed by card number, so element 0 stays false.
    bool have[ToneCardCount] = {};
};

CardsDialog cardsDialog;
bool askOnLoad = false;

// A marked card 12 titled "Sax and Trombone" gives "[x] 12 Sax and Trombone"; a longer line is cut
// to 63 characters.
void cardLine(int card, char out[LineSize]) {
    std::snprintf(out, LineSize, "[%c] %2d %s", cardsDialog.have[card] ? 'x' : ' ', card,
                  toneCardTitle(card));
}

void fillList(HWND list) {
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    char line[LineSize];
    for (int card = FirstCard; card < ToneCardCount; ++card) {
        cardLine(card, line);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    }
}

// The chosen line's mark turned, the line rewritten where it stands and chosen again.
void toggleChosen(HWND dialog) {
    const HWND list = GetDlgItem(dialog, CardsList);
    const auto line = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    if (line < 0 || line >= ToneCardCount - FirstCard) return;
    const int card = line + FirstCard;
    cardsDialog.have[card] = !cardsDialog.have[card];
    char text[LineSize];
    cardLine(card, text);
    // A list box has no message to change a line's text, so the line is deleted and inserted
    // again, which loses the selection.
    SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(line), 0);
    SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
}

LRESULT cardsBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        fillList(GetDlgItem(dialog, CardsList));
        SendDlgItemMessage(dialog, CardsList, LB_SETCURSEL, 0, 0);
        return 1;
    case WM_COMMAND:
        if (wParam == CardsToggleButton ||
            (static_cast<int>(wParam) == CardsList && highWord(lParam) == LBN_DBLCLK))
            toggleChosen(dialog);
        else if (wParam == OkButton)
            EndDialog(dialog, 1);
        else if (wParam == CancelButton)
            EndDialog(dialog, 0);
        return 1;
    }
    return 0;
}

// CARDSBOX over the cards the settings hold; OK saves them. True after OK.
bool askInstalledCards(const Settings& settings) {
    // Marks left by an earlier cancelled dialog must not show up again.
    cardsDialog = CardsDialog{};
    for (int card = FirstCard; card < ToneCardCount; ++card)
        cardsDialog.have[card] = toneCardInstalled(settings, card);
    if (DialogBox(editState.instance, "CARDSBOX", editState.mainWindow, cardsBoxProc) != 1)
        return false;
    std::string error;
    const bool saved = changeSettings(
        [](Settings& changed) {
            // Set even when no card is marked: an empty list is an answer too, and
            // markMissingToneCard will not ask again.
            changed.toneCardsAsked = true;
            changed.toneCards.clear();
            for (int card = FirstCard; card < ToneCardCount; ++card)
                if (cardsDialog.have[card]) changed.toneCards.push_back(card);
        },
        error);
    if (!saved) refuse("The installed cards were not kept: " + error + ".");
    return saved;
}

Settings currentSettings() {
    Settings settings;
    std::string ignored; // said where the program starts
    loadSettings(settingsPath(), settings, ignored);
    return settings;
}

} // namespace

const char* toneCardTitle(int card) {
    if (card < 0 || card >= ToneCardCount) return "";
    const char* title = ToneCardTable[card].title;
    const char* after = std::strstr(title, " - "); // "SN-U110-12 - Sax and Trombone"
    // The 3 skips the separator " - "; a title without one is returned whole.
    return after ? after + 3 : title;
}

void installedCardsCommand() {
    askInstalledCards(currentSettings());
}

void askToneCardsOnLoad(bool ask) {
    askOnLoad = ask;
}

void markMissingToneCard(int card, const char* name) {
    if (card == 0) return;
    Settings settings = currentSettings();
    if (!settings.toneCardsAsked && !askOnLoad) return;
    if (!settings.toneCardsAsked) {
        tell("This timbre plays tone card " + std::to_string(card) +
             ". Which tone cards do you have? (Instrument > Installed cards... changes it.)");
        if (!askInstalledCards(settings)) return;
        // The dialog saved its answer to the settings file, so the copy read before it is out of
        // date.
        settings = currentSettings();
    }
    if (toneCardInstalled(settings, card)) return;
    // A card beyond the table has no title, so it is named by its number alone.
    const std::string which = card < ToneCardCount
                                  ? std::to_string(card) + " (" + toneCardTitle(card) + ")"
                                  : std::to_string(card);
    tell(std::string(name) + " plays tone card " + which +
         ", which is not among your installed cards.");
}
