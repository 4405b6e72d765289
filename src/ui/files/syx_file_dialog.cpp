// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/files/syx_file_dialog.h"

#include <cstring>

#include "platform/window_system.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/files/library_dialogs.h"

namespace {

// Runs a modal file chooser whose one text field serves as name, pattern and directory.
// chooseSyxFile seeds the shared chooser with the default pattern; listBoth fills both lists and
// keeps the pattern last listed. A selection in either list is copied into the field, and
// chooserOk decides from that text alone whether to list again or end the dialog.
constexpr UINT FileEntries = 0x8027;      // files only, read-only, hidden, system, archive
constexpr UINT DirectoryEntries = 0xC010; // subdirectories only

struct SyxChooser {
    char pattern[PatternSize];
    char chosen[WorkTextSize];
};

SyxChooser chooser;

// Both lists for a pattern, or a directory and a pattern; true when it could be
// listed, the pattern then taken from it.
bool listBoth(HWND dialog, const char* pattern) {
    char text[WorkTextSize];
    // DlgDirList rewrites the buffer it is given, so it works on a copy.
    copyText(text, WorkTextSize, pattern);
    if (!DlgDirList(dialog, text, SyxDirectoryList, SyxDirectoryText, DirectoryEntries))
        return false;
    copyText(chooser.pattern, PatternSize, text);
    // The first call has cut text down to the bare pattern and moved to its directory, so the
    // files come from the same place.
    DlgDirList(dialog, text, SyxFileList, 0, FileEntries);
    SetDlgItemText(dialog, SyxFileField, "");
    return true;
}

// OK, and a double click: a pattern or a directory is listed, any other name ends the
// dialog with it.
void chooserOk(HWND dialog) {
    char typed[WorkTextSize];
    GetDlgItemText(dialog, SyxFileField, typed, ChooserFieldLimit);
    const std::size_t length = std::strlen(typed);
    if (length == 0) {
        MessageBeep(0);
        return;
    }
    if (std::strpbrk(typed, "*?")) {
        if (!listBoth(dialog, typed)) MessageBeep(0);
        return;
    }
    char directory[WorkTextSize];
    copyText(directory, WorkTextSize, typed);
    // With the pattern *.SYX, SOUNDS becomes SOUNDS\*.SYX, while C: becomes C:*.SYX and keeps that
    // drive's current directory.
    if (typed[length - 1] != '\\' && typed[length - 1] != ':')
        std::strncat(directory, "\\", WorkTextSize - length - 1);
    std::strncat(directory, chooser.pattern, WorkTextSize - std::strlen(directory) - 1);
    // BANK.SYX is tried as BANK.SYX\*.SYX first; only when that cannot be listed is it taken as a
    // file name.
    if (listBoth(dialog, directory)) return;
    copyText(chooser.chosen, WorkTextSize, typed);
    EndDialog(dialog, 1);
}

void takeSelection(HWND dialog, int list) {
    char line[WorkTextSize];
    // A directory shown as [SOUNDS] comes back as SOUNDS\, ready for chooserOk to add the pattern.
    DlgDirSelect(dialog, line, WorkTextSize, list);
    SetDlgItemText(dialog, SyxFileField, line);
}

LRESULT syxFileBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessage(dialog, SyxFileField, EM_LIMITTEXT, ChooserFieldLimit, 0);
        listBoth(dialog, chooser.pattern);
        SetFocus(GetDlgItem(dialog, SyxFileField));
        return 0;
    case WM_COMMAND: {
        const int notification = highWord(lParam);
        switch (wParam) {
        case OkButton: chooserOk(dialog); return 1;
        case CancelButton: EndDialog(dialog, 0); return 1;
        case SyxFileList:
        case SyxDirectoryList:
            if (notification == LBN_SELCHANGE || notification == LBN_DBLCLK)
                takeSelection(dialog, static_cast<int>(wParam));
            // The field must already hold the selection, because chooserOk reads nothing else.
            if (notification == LBN_DBLCLK) chooserOk(dialog);
            return 1;
        }
        return 0;
    }
    }
    return 0;
}

} // namespace

bool chooseSyxFile(std::string& file) {
    chooser = SyxChooser{};
    copyText(chooser.pattern, PatternSize, SyxPattern);
    if (DialogBox(editState.instance, "SYXFILEBOX", editState.mainWindow, syxFileBoxProc) != 1)
        return false;
    file = chooser.chosen;
    return true;
}

void resetSyxFileDialog() {
    chooser = SyxChooser{};
}
