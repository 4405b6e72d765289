// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/config_dialog.h"

#include <initializer_list>

#include "files/keyboard_config.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"

namespace {

// A field commits its ID when it loses the focus; no other notification does.
void commitField(HWND dialog, int field) {
    char text[ConfigFieldChars + 1];
    GetDlgItemText(dialog, field, text, sizeof text);
    if (field == ConfigModelField)
        editState.modelId = modelIdOfField(text);
    else
        editState.deviceId = deviceIdOfField(text);
}

} // namespace

LRESULT configDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        char text[ConfigFieldTextSize];
        formatModelIdField(editState.modelId, text);
        SetDlgItemText(dialog, ConfigModelField, text);
        formatDeviceIdField(editState.deviceId, text);
        SetDlgItemText(dialog, ConfigDeviceField, text);
        return 1; // the focus goes to Model ID
    }
    case WM_COMMAND:
        switch (wParam) {
        case ConfigModelField:
        case ConfigDeviceField:
            if (highWord(lParam) == EN_KILLFOCUS) commitField(dialog, static_cast<int>(wParam));
            return 1;
        case OkButton: {
            // Enter gives OK with the focus still in a field: its text counts as if
            // the field had been left.
            const HWND focus = GetFocus();
            for (int field : {ConfigModelField, ConfigDeviceField})
                if (focus && focus == GetDlgItem(dialog, field)) commitField(dialog, field);
            writeKeyboardConfig(editState.modelId,
                                editState.deviceId); // the dialog closes also after error 12
            EndDialog(dialog, 1);
            return 1;
        }
        }
        return 1; // Escape's command 2 among them: OK is the only way out
    }
    return 0;
}

void configureKeyboard() {
    DialogBox(editState.instance, "CONFIG", editState.mainWindow, configDialogProc);
}
