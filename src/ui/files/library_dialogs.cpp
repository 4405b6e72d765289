// SPDX-License-Identifier: GPL-3.0-or-later
// The library dialogs and the flows that run them.
//
// Contents
//   OPENFILEBOX and openLibrary
//   TIMBREBOX and loadTimbre
//   NEWLIB, SAVETIMBRE, newLibrary and appendTimbre

#include "ui/files/library_dialogs.h"

#include <cstdio>
#include <cstring>

#include "files/library_check.h"
#include "files/library_file.h"
#include "model/printable_text.h"
#include "program/errors.h"
#include "resources/resource_ids.h"

namespace {

constexpr UINT FileEntries = 0x8027;      // files only, read-only, hidden, system, archive
constexpr UINT DirectoryEntries = 0xC010; // subdirectories and drives only
constexpr int BoxTextSize = 128;
constexpr int HostPathSize = 512;
constexpr int NewLibTextSize = BaseNameLength + 1;
constexpr int SaveTimbreTextSize = TimbreNameChars + 1;

// What the dialogs keep while they run; each flow starts it afresh where it must.
struct LibraryDialogState {
    char filePattern[PatternSize];
    char workText[WorkTextSize];
    char listedFile[WorkTextSize];  // the name last taken from the file list, while 401 shows it
    FileOpenRecord foundFile;       // the chosen file's full path, in the program's form
    int chosenLine = LB_ERR;        // TIMBREBOX: the selection when OK ended the dialog
    char typedName[TextBufferSize]; // NEWLIB, SAVETIMBRE: the field as last notified
};

LibraryDialogState libraryDialogs;

// ---- OPENFILEBOX

void showNotFound(HWND dialog, const char* name) {
    char text[BoxTextSize];
    std::snprintf(text, sizeof text, "File not found: %s", name);
    MessageBox(dialog, text, "Korva", MB_OK | MB_ICONINFORMATION);
}

// Both lists from the work text; true when the directories could be listed, the
// work text then cut down to its file part.
bool listBoth(HWND dialog) {
    DlgDirList(dialog, libraryDialogs.workText, OpenFileFileList, 0, FileEntries);
    return DlgDirList(dialog, libraryDialogs.workText, OpenFileDirectoryList, OpenFileDirectoryText,
                      DirectoryEntries) != 0;
}

void takeWorkTextAsPattern(HWND dialog) {
    copyText(libraryDialogs.filePattern, PatternSize, libraryDialogs.workText);
    libraryDialogs.listedFile[0] = '\0';
    SetDlgItemText(dialog, OpenFileNameField, libraryDialogs.filePattern);
}

// The file the work text names, if it exists: the dialog ends with it.
void endWithFile(HWND dialog) {
    if (OpenFileExists(libraryDialogs.workText, &libraryDialogs.foundFile, OF_EXIST) < 0) {
        showNotFound(dialog, libraryDialogs.workText);
        return;
    }
    const char* leaf = std::strrchr(libraryDialogs.foundFile.pathName, '\\');
    OemToAnsi(leaf ? leaf + 1 : libraryDialogs.foundFile.pathName, libraryDialogs.workText);
    // The library's name must fit where the program keeps it, or later saves
    // would go to a file of a cut name.
    if (std::strlen(libraryDialogs.workText) >= TextBufferSize) {
        char text[BoxTextSize];
        std::snprintf(text, sizeof text, "File name too long: %s", libraryDialogs.workText);
        MessageBox(dialog, text, "Korva", MB_OK | MB_ICONINFORMATION);
        return;
    }
    EndDialog(dialog, 1);
}

// OK, a double click, and once on opening: list a pattern, enter a directory, or
// end with the file named.
void chooserOk(HWND dialog) {
    GetDlgItemText(dialog, OpenFileNameField, libraryDialogs.workText, ChooserFieldLimit);
    // A name from the file list is that file, even when it holds "*" or "?".
    if (libraryDialogs.listedFile[0] != '\0' &&
        std::strcmp(libraryDialogs.workText, libraryDialogs.listedFile) == 0) {
        endWithFile(dialog);
        return;
    }
    const std::size_t typed = std::strlen(libraryDialogs.workText);
    if (typed > 0 &&
        (libraryDialogs.workText[typed - 1] == '\\' || libraryDialogs.workText[typed - 1] == ':'))
        std::strcat(libraryDialogs.workText, libraryDialogs.filePattern);
    if (std::strpbrk(libraryDialogs.workText, "*?")) {
        if (listBoth(dialog))
            takeWorkTextAsPattern(dialog);
        else
            MessageBeep(0);
        return;
    }
    std::strcat(libraryDialogs.workText, "\\");
    std::strcat(libraryDialogs.workText, libraryDialogs.filePattern);
    if (listBoth(dialog)) { // it was a directory, now the current one
        takeWorkTextAsPattern(dialog);
        return;
    }
    libraryDialogs.workText[typed] = '\0';
    endWithFile(dialog);
}

// The selected line of a list into the work text and field 401; a directory's
// line is followed by the pattern.
void takeSelection(HWND dialog, int list) {
    DlgDirSelect(dialog, libraryDialogs.workText, WorkTextSize - PatternSize, list);
    if (list == OpenFileDirectoryList) {
        const int used = static_cast<int>(std::strlen(libraryDialogs.workText));
        copyText(libraryDialogs.workText + used, WorkTextSize - used, libraryDialogs.filePattern);
    }
    copyText(libraryDialogs.listedFile, WorkTextSize,
             list == OpenFileFileList ? libraryDialogs.workText : "");
    SetDlgItemText(dialog, OpenFileNameField, libraryDialogs.workText);
}

// ---- TIMBREBOX

// Names and the library's file name are shown printable; the index keeps their bytes.
void setPrintableText(HWND dialog, int id, const char* text) {
    char shown[TextBufferSize];
    copyPrintable(shown, TextBufferSize, text);
    SetDlgItemText(dialog, id, shown);
}

void showSelectedTimbre(HWND dialog) {
    const int line =
        static_cast<int>(SendDlgItemMessage(dialog, TimbreBoxList, LB_GETCURSEL, 0, 0));
    setPrintableText(dialog, TimbreBoxNameText,
                     line >= 0 && line < editState.recordCount ? editState.libraryIndex[line] : "");
}

// ---- NEWLIB and SAVETIMBRE

int runNamePrompt(const char* dialogName, DLGPROC procedure) {
    libraryDialogs.typedName[0] = '\0';
    return DialogBox(editState.instance, dialogName, editState.mainWindow, procedure);
}

LRESULT namePrompt(HWND dialog, UINT message, WPARAM wParam, int field, int textSize) {
    switch (message) {
    case WM_INITDIALOG:
        // Our font is wider than the layout's: the field takes as much as is kept.
        SendDlgItemMessage(dialog, field, EM_LIMITTEXT, static_cast<WPARAM>(textSize - 1), 0);
        return 1; // the focus goes to the field, the first tab stop
    case WM_COMMAND:
        if (static_cast<int>(wParam) == field) {
            GetDlgItemText(dialog, field, libraryDialogs.typedName, textSize);
        } else if (wParam == OkButton) {
            EndDialog(dialog, 1);
        } else if (wParam == CancelButton) {
            EndDialog(dialog, 0);
        }
        return 1;
    }
    return 0;
}

} // namespace

void resetLibraryDialogs() {
    libraryDialogs = LibraryDialogState{};
}

// ---- OPENFILEBOX and openLibrary

LRESULT openFileBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SendDlgItemMessage(dialog, OpenFileNameField, EM_LIMITTEXT, ChooserFieldLimit, 0);
        DlgDirList(dialog, libraryDialogs.filePattern, OpenFileFileList, 0, FileEntries);
        DlgDirList(dialog, libraryDialogs.filePattern, OpenFileDirectoryList, OpenFileDirectoryText,
                   DirectoryEntries);
        SetDlgItemText(dialog, OpenFileNameField, libraryDialogs.filePattern);
        chooserOk(dialog);
        SetFocus(GetDlgItem(dialog, OpenFileFileList));
        return 0;
    case WM_COMMAND: {
        const int notification = highWord(lParam);
        switch (wParam) {
        case OkButton: chooserOk(dialog); return 1;
        case CancelButton:
            libraryDialogs.workText[0] = '\0';
            EndDialog(dialog, 0);
            return 1;
        case OpenFileFileList:
        case OpenFileDirectoryList:
            if (notification == LBN_SELCHANGE || notification == LBN_DBLCLK)
                takeSelection(dialog, static_cast<int>(wParam));
            if (notification == LBN_DBLCLK) chooserOk(dialog);
            return 1;
        }
        return 0;
    }
    }
    return 0;
}

int openLibrary(char name[TextBufferSize]) {
    copyText(libraryDialogs.filePattern, PatternSize, LibraryPattern);
    libraryDialogs.listedFile[0] = '\0';
    if (DialogBox(editState.instance, "OPENFILEBOX", editState.mainWindow, openFileBoxProc) != 1)
        return 0;
    char path[HostPathSize];
    programPathToHost(libraryDialogs.foundFile.pathName, path, sizeof path);
    if (!readLibraryIndex(path)) return 0;
    // Said once, and the file opens all the same: it is the user's to judge.
    if (!libraryLooksValid(path)) reportError(ErrNotLibrary);
    copyText(name, TextBufferSize, libraryDialogs.workText);
    return 1;
}

// ---- TIMBREBOX and loadTimbre

LRESULT timbreBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        setPrintableText(dialog, TimbreBoxLibraryText, editState.libraryName);
        const HWND list = GetDlgItem(dialog, TimbreBoxList);
        char line[LibraryNameSize];
        for (int i = 0; i < editState.recordCount; ++i) {
            copyPrintable(line, LibraryNameSize, editState.libraryIndex[i]);
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        }
        SendMessage(list, LB_SETCURSEL, 0, 0);
        showSelectedTimbre(dialog);
        SetFocus(list);
        return 0;
    }
    case WM_COMMAND:
        switch (wParam) {
        case TimbreBoxList:
            if (highWord(lParam) == LBN_SELCHANGE) showSelectedTimbre(dialog);
            if (highWord(lParam) != LBN_DBLCLK) return 1;
            [[fallthrough]];
        case OkButton:
            libraryDialogs.chosenLine =
                static_cast<int>(SendDlgItemMessage(dialog, TimbreBoxList, LB_GETCURSEL, 0, 0));
            EndDialog(dialog, 1);
            return 1;
        case CancelButton: EndDialog(dialog, 0); return 1;
        }
        return 0;
    }
    return 0;
}

int loadTimbre(char name[TextBufferSize]) {
    libraryDialogs.chosenLine = LB_ERR;
    if (DialogBox(editState.instance, "TIMBREBOX", editState.mainWindow, timbreBoxProc) != 1 ||
        libraryDialogs.chosenLine < 0)
        return 0;
    char timbre[LibraryNameSize];
    if (!readTimbreRecord(libraryDialogs.chosenLine, timbre)) return 0;
    editState.currentIndex = static_cast<std::int16_t>(libraryDialogs.chosenLine);
    copyText(name, TextBufferSize, timbre);
    return 1;
}

// ---- NEWLIB, SAVETIMBRE, newLibrary and appendTimbre

LRESULT newLibProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return namePrompt(dialog, message, wParam, NewLibNameField, NewLibTextSize);
}

LRESULT saveTimbreProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    return namePrompt(dialog, message, wParam, SaveTimbreNameField, SaveTimbreTextSize);
}

// The text goes as it is: createLibraryFile refuses a name that would leave the
// current directory.
int newLibrary(char name[TextBufferSize]) {
    if (runNamePrompt("NEWLIB", newLibProc) != 1) return 0;
    char fileName[TextBufferSize];
    if (!createLibraryFile(libraryDialogs.typedName, fileName)) return 0;
    copyText(name, TextBufferSize, fileName);
    return 1;
}

int askNewLibraryName(char fileName[TextBufferSize]) {
    if (runNamePrompt("NEWLIB", newLibProc) != 1) return 0;
    copyText(fileName, BaseNameLength + 1, libraryDialogs.typedName);
    std::strcat(fileName, LibraryExtension);
    return 1;
}

int appendTimbre(char name[TextBufferSize]) {
    if (runNamePrompt("SAVETIMBRE", saveTimbreProc) != 1) return 0;
    if (!appendTimbreRecord(libraryDialogs.typedName)) return 0;
    copyText(name, TextBufferSize, libraryDialogs.typedName);
    return 1;
}
