// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/midi/part_dialog.h"

#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"

namespace {

constexpr int PartTextSize = 2; // room for the one character that counts

// The part is the field's first character when it is a digit, else 0: typing
// 34 gives part 3, an empty field or a sign gives 0.
void takePartFromField(HWND dialog) {
    char text[PartTextSize];
    GetDlgItemText(dialog, PartField, text, sizeof text);
    editState.selectedPart =
        static_cast<std::int16_t>(text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : 0);
}

} // namespace

bool isPartChosen() {
    return editState.selectedPart >= 1 && editState.selectedPart <= PartCount;
}

LRESULT partDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return 1; // the focus goes to the empty field
    case WM_COMMAND:
        switch (wParam) {
        case PartField: takePartFromField(dialog); return 1;
        case OkButton:
            if (isPartChosen())
                EndDialog(dialog, 1);
            else
                reportError(ErrPartRange);
            return 1;
        default: return 1; // Escape's command 2 among them: there is no way out but a part
        }
    }
    return 0;
}

void choosePart() {
    DialogBox(editState.instance, "PART", editState.mainWindow, partDialogProc);
}

int choosePartForFile() {
    const std::int16_t selected = editState.selectedPart;
    editState.selectedPart = 0;
    DialogBox(editState.instance, "EXPORTPART", editState.mainWindow, partDialogProc);
    const int part = editState.selectedPart;
    editState.selectedPart = selected;
    return part;
}

void autoSendCommand() {
    choosePart();
    if (!isPartChosen() || editState.autoSend) return;
    editState.autoSend = 1;
    // A zero size takes the icon's size.
    editState.autoSendIndicator =
        CreateWindow("static", AutoSendIcon, WS_CHILD | WS_VISIBLE | SS_ICON, AutoSendX, AutoSendY,
                     0, 0, editState.mainWindow, AutoSendIndicatorId, editState.instance, nullptr);
}

void sendOnRequestCommand() {
    if (editState.autoSendIndicator) DestroyWindow(editState.autoSendIndicator);
    editState.autoSendIndicator = nullptr;
    editState.autoSend = 0;
}
