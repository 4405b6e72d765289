// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/about_box.h"

#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/app/startup_report.h"

namespace {

constexpr COLORREF AboutRed = RGB(255, 0, 0);
constexpr COLORREF AboutText = RGB(0, 0, 0);

HBRUSH redBrush = nullptr; // lives while the box is open

} // namespace

LRESULT aboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        redBrush = CreateSolidBrush(AboutRed);
        if (startupReportRequested) PostMessage(dialog, WM_COMMAND, OkButton, 0);
        return 1; // the focus goes to the OK button
    case WM_CTLCOLOR:
        switch (highWord(lParam)) {
        case CTLCOLOR_DLG: return reinterpret_cast<LRESULT>(redBrush);
        case CTLCOLOR_STATIC: {
            HDC context = reinterpret_cast<HDC>(wParam);
            SetBkColor(context, AboutRed);
            SetTextColor(context, AboutText);
            return reinterpret_cast<LRESULT>(redBrush);
        }
        default: return 0; // the button keeps the system's colours
        }
    case WM_COMMAND:
        // Only OK (or Enter) closes the box; Escape's command 2 is ignored.
        if (wParam == OkButton) {
            DeleteObject(redBrush);
            redBrush = nullptr;
            EndDialog(dialog, 1);
            return 1;
        }
        return 0;
    }
    return 0;
}

void showAboutBox() {
    DialogBox(editState.instance, "PRESENTATION", editState.mainWindow, aboutBoxProc);
}

void resetAboutBox() {
    redBrush = nullptr;
}
