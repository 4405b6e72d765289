// SPDX-License-Identifier: GPL-3.0-or-later
// NAMEBOX: the timbre's name (bytes 0-23), the tone card (24) and the tone number
// (25, shown + 1), with the selected tone's name and type from the card's file.

#include <cstdio>

#include "files/tone_file.h"
#include "model/timbre_block.h"
#include "platform/file_system.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "ui/panels/panel_edits.h"
#include "ui/panels/panel_framework.h"
#include "ui/panels/panels.h"
#include "ui/panels/steppers.h"

namespace {

constexpr int CardOffset = 24;
constexpr int ToneOffset = 25;
constexpr int CardCharacters = 2; // a tone card is 0-31, the packed form's five bits
constexpr int NameOffsets = 2 * TimbreNameLength; // bytes 0-23

void showDecimal(HWND panel, int fieldId, int value) {
    char text[12];
    std::snprintf(text, sizeof text, "%d", value);
    SetDlgItemText(panel, fieldId, text);
}

void commitName(HWND panel) {
    char name[TimbreNameLength + 1];
    GetDlgItemText(panel, NameTimbreField, name, sizeof name);
    packName(name);
    for (int offset = 0; offset < NameOffsets; ++offset)
        autoSendHook(offset);
}

void commitCard(HWND panel) {
    // A card beyond the field's range, from a library record, is kept while the field
    // still shows it whole.
    const ParameterInfo& info = ParameterTable[CardOffset];
    const std::uint8_t stored = timbreBlock.bytes[CardOffset];
    const bool shownWhole =
        stored > info.max && readFieldNumber(panel, NameCardField, TypedCharacters) == stored;
    if (!shownWhole) {
        const int typed = readFieldNumber(panel, NameCardField, CardCharacters);
        timbreBlock.bytes[CardOffset] =
            static_cast<std::uint8_t>(clampToRange(typed, info.min, info.max));
    }
    showDecimal(panel, NameCardField, timbreBlock.bytes[CardOffset]);
    autoSendHook(CardOffset);
    showToneInfo(panel);
}

// Sent as every other change is, so that the instrument plays the tone shown.
void commitTone(HWND panel) {
    const ParameterInfo& info = ParameterTable[ToneOffset];
    const int typed = readFieldNumber(panel, NameToneField, TypedCharacters);
    timbreBlock.bytes[ToneOffset] =
        static_cast<std::uint8_t>(clampToRange(typed + info.displayOffset, info.min, info.max));
    showDecimal(panel, NameToneField, timbreBlock.bytes[ToneOffset] - info.displayOffset);
    autoSendHook(ToneOffset);
    showToneInfo(panel);
}

void scrollTone(HWND panel, int scrollCode) {
    const ParameterInfo& info = ParameterTable[ToneOffset];
    scrollParameter(panel, scrollCode, NameToneField, ToneOffset, info.displayOffset, info.max,
                    info.min);
    showToneInfo(panel);
}

void refresh(HWND panel) {
    char name[TimbreNameLength + 1];
    unpackName(name);
    SetDlgItemText(panel, NameTimbreField, name);
    showDecimal(panel, NameCardField, timbreBlock.bytes[CardOffset]);
    showDecimal(panel, NameToneField,
                timbreBlock.bytes[ToneOffset] - ParameterTable[ToneOffset].displayOffset);
    showToneInfo(panel);
}

bool toneFileOpens(std::uint8_t card) {
    char name[ToneFileNameSize];
    toneFileName(card, name);
    return static_cast<bool>(OpenFile(name, OpenMode::Read));
}

} // namespace

void showToneInfo(HWND panel) {
    const std::uint8_t card = timbreBlock.bytes[CardOffset];
    char name[ToneSlotSize], type[ToneSlotSize];
    // A tone beyond the card's 128, from a file or the instrument, has no record:
    // its name and type show empty.
    if (!readToneInfo(card, timbreBlock.bytes[ToneOffset], name, type) && !toneFileOpens(card)) {
        char message[ErrorMessageSize];
        formatErrorMessage(ErrToneFileNotFound, message);
        MessageBox(panel, message, nullptr, MB_OK | MB_ICONSTOP);
        return;
    }
    SetDlgItemText(panel, NameToneNameText, name);
    SetDlgItemText(panel, NameToneTypeText, type);
}

LRESULT nameBoxProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // Our font is wider than the layout's: the field takes a whole name.
        SendDlgItemMessage(panel, NameTimbreField, EM_LIMITTEXT, TimbreNameLength, 0);
        SendDlgItemMessage(panel, NameCardField, EM_LIMITTEXT, CardCharacters, 0);
        fillDockRecord(panel, NamePanel);
        return 0; // the focus stays where it is, as for the Level panel
    case WM_MOVE: redockPanel(panel, NamePanel); return 1;
    case WM_CTLCOLOR: return answerPanelColour(NamePanel, wParam, lParam);
    case WM_CLOSE: closePanel(NamePanel); return 1;
    case PanelRefresh:
        if (editState.timbreValid == 1) refresh(panel);
        return 1;
    case WM_VSCROLL:
        scrollTone(panel, static_cast<int>(wParam));
        editEnded();
        return 1;
    case WM_COMMAND:
        if (highWord(lParam) != EN_KILLFOCUS) return 0;
        switch (wParam) {
        case NameTimbreField: commitName(panel); break;
        case NameCardField: commitCard(panel); break;
        case NameToneField: commitTone(panel); break;
        default: return 0;
        }
        editEnded();
        return 1;
    }
    return 0;
}
