// SPDX-License-Identifier: GPL-3.0-or-later
// Sections: the progress window; the prompts; the boxes.
#include "ui/app/exchange_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/midi/instrument_link.h"

void (*progressObserver)(HWND progressWindow) = nullptr;

namespace {

constexpr COLORREF BarColour = RGB(0, 0, 128);
constexpr int TextSize = 80;

// ---- the progress window

struct ProgressWindow {
    HWND window = nullptr;
    bool cancelled = false;
    HBRUSH bar = nullptr;    // lives while the window is up
    const char* format = ""; // the verb, the count done and the total
};

ProgressWindow progress;

// SLOTBOX and SYXFILEBOX: which field is taken, and its text at OK.
struct TextPrompt {
    int field = 0;
    char text[TextSize];
};

TextPrompt prompt;

LRESULT progressBoxProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return 1;
    case WM_CTLCOLOR:
        if (lowWord(lParam) == ProgressBar) return reinterpret_cast<LRESULT>(progress.bar);
        return 0;
    case WM_COMMAND:
        if (wParam == CancelButton) progress.cancelled = true;
        return 1;
    }
    return 0;
}

// What waits is handled, so that the window repaints and Cancel is seen; a quit
// request is put back for the main loop.
void pumpMessages() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (IsDialogMessage(progress.window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

// The text names the unit under way, counted from 1 ("Writing slot 1 of 1"); the bar
// shows what is done.
bool showProgress(const char* verb, int done, int total) {
    char text[TextSize];
    std::snprintf(text, sizeof text, progress.format, verb, std::min(done + 1, total), total);
    SetDlgItemText(progress.window, ProgressText, text);
    RECT bar = {9, 23, 151, 31};
    MapDialogRect(progress.window, &bar);
    MoveWindow(GetDlgItem(progress.window, ProgressBar), bar.left, bar.top,
               (bar.right - bar.left) * done / total, bar.bottom - bar.top, true);
    UpdateWindow(progress.window);
    if (progressObserver) progressObserver(progress.window);
    pumpMessages();
    return !progress.cancelled;
}

// The main window and the panels take no input while the exchange runs: a command or
// an edit sent with Auto-Send would come between the exchange's messages.
void enableProgramWindows(bool enable) {
    const HWND windows[] = {editState.mainWindow,        editState.panels.nameBox,
                            editState.panels.levelBox,   editState.panels.pitchBox,
                            editState.panels.vibratoBox, editState.panels.adsrBox};
    for (HWND window : windows)
        if (window) EnableWindow(window, enable);
}

// ---- the prompts

LRESULT textPromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return 1;
    case WM_COMMAND:
        if (wParam == OkButton) {
            GetDlgItemText(dialog, prompt.field, prompt.text, TextSize);
            EndDialog(dialog, 1);
        } else if (wParam == CancelButton) {
            EndDialog(dialog, 0);
        }
        return 1;
    }
    return 0;
}

} // namespace

ExchangeEnd runWithProgress(const char* verb, int total,
                            const std::function<ExchangeEnd(const ExchangeProgress&)>& exchange,
                            const char* format) {
    progress.format = format;
    progress.bar = CreateSolidBrush(BarColour);
    progress.cancelled = false;
    progress.window =
        CreateDialog(editState.instance, "PROGRESSBOX", editState.mainWindow, progressBoxProc);
    enableProgramWindows(false);
    showProgress(verb, 0, total);
    resetExchangeTally();
    const ExchangeEnd end =
        exchange([verb](int done, int all) { return showProgress(verb, done, all); });
    enableProgramWindows(true);
    DestroyWindow(progress.window);
    DeleteObject(progress.bar);
    progress = ProgressWindow{};
    // The failure was told by number; what of the answer never came, by name.
    if (end == ExchangeEnd::Failed && !exchangeMissingText().empty())
        refuse("Not received: " + exchangeMissingText() + ".");
    return end;
}

ExchangeEnd
exchangeWithProgress(const char* verb, const char* unit, int total,
                     const std::function<ExchangeEnd(const ExchangeProgress&)>& exchange) {
    // The unit is one of the callers' own words, never text from outside.
    const std::string format = std::string("%s ") + unit + " %d of %d";
    return runWithProgress(verb, total, exchange, format.c_str());
}

bool askPromptText(const char* dialog, int field, std::string& text) {
    prompt = TextPrompt{};
    prompt.field = field;
    if (DialogBox(editState.instance, dialog, editState.mainWindow, textPromptProc) != 1)
        return false;
    text = prompt.text;
    return !text.empty();
}

// ---- the boxes

// A summary box also says what the exchanges asked or wrote again.
void tell(const std::string& text, const char* caption) {
    MessageBox(editState.mainWindow, withAgainText(text).c_str(), caption,
               MB_OK | MB_ICONINFORMATION);
}

bool confirm(const std::string& text) {
    return MessageBox(editState.mainWindow, text.c_str(), "Warning",
                      MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

void refuse(const std::string& text, const char* caption) {
    MessageBox(editState.mainWindow, text.c_str(), caption, MB_OK | MB_ICONSTOP);
}

void refuseTimbre(const std::string& which, const std::string& why) {
    refuse(which + ": " + why + ". Nothing was done.");
}

void resetExchangeDialogs() {
    progress = ProgressWindow{};
    prompt = TextPrompt{};
}
