// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/patch_library_dialog.h"

#include <cstdio>

#include "platform/window_system.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"

namespace {

// Runs a modal list box and turns the selected line into an index into the caller's vector.
// choosePatchLine lends that vector to the dialog procedure through the shared libraryChoice,
// since DialogBox passes no argument of its own. The procedure fills the list from it and stores
// the line on OK or a double click.
struct LibraryChoice {
    const std::vector<SlotEntry>* entries = nullptr;
    int chosen = -1;
};

LibraryChoice libraryChoice;

LRESULT patchLibBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const HWND list = GetDlgItem(dialog, PatchLibList);
        // The selected line is later used as an index into entries, so the list box must keep this
        // order.
        for (const SlotEntry& entry : *libraryChoice.entries) {
            char line[32];
            std::snprintf(line, sizeof line, "%2d  %s", entry.slot + 1, entry.name);
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        }
        SendMessage(list, LB_SETCURSEL, 0, 0);
        SetFocus(list);
        return 0;
    }
    case WM_COMMAND:
        switch (wParam) {
        case PatchLibList:
            if (highWord(lParam) != LBN_DBLCLK) return 1;
            [[fallthrough]];
        case OkButton:
            libraryChoice.chosen =
                static_cast<int>(SendDlgItemMessage(dialog, PatchLibList, LB_GETCURSEL, 0, 0));
            EndDialog(dialog, 1);
            return 1;
        case CancelButton: EndDialog(dialog, 0); return 1;
        }
        return 0;
    }
    return 0;
}

} // namespace

int choosePatchLine(const std::vector<SlotEntry>& entries) {
    libraryChoice = {&entries, -1};
    const bool chosen =
        DialogBox(editState.instance, "PATCHLIBBOX", editState.mainWindow, patchLibBoxProc) == 1;
    // Read before the reset below, which also drops the pointer to the caller's vector. OK on an
    // empty list stores LB_ERR (-1), so it returns -1 just as Cancel does.
    const int line = libraryChoice.chosen;
    libraryChoice = LibraryChoice{};
    if (!chosen || line < 0 || line >= static_cast<int>(entries.size())) return -1;
    return line;
}

void resetPatchLibraryDialog() {
    libraryChoice = LibraryChoice{};
}
