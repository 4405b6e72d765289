// SPDX-License-Identifier: GPL-3.0-or-later
// The tone file editor and the new tone card prompt.
//
// Contents
//   editor state and the list
//   EDITTONEBOX and editToneFiles
//   NEWTONE and newToneFile

#include "ui/files/tone_editor.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "files/tone_file.h"
#include "model/printable_text.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"

namespace {

constexpr UINT FileEntries = 0x8027; // files only, read-only, hidden, system, archive
constexpr int CardTextSize = 2;      // the one character NEWTONE takes

// ---- editor state and the list

// Any "*.dat" name the directory holds, not only the 8.3 names of tone card files,
// so that a longer name listed first does not keep the editor from opening.
constexpr int EditorFileNameSize = 256;

// What the editor keeps while it runs.
struct ToneEditorState {
    char currentFile[EditorFileNameSize]; // the file the table holds, as chosen in 601
    int selectedTone = 0;
    bool saved = true;            // false once a field was left, until the table is written
    char typedCard[CardTextSize]; // NEWTONE: its field as last notified
};

ToneEditorState toneEditor;

void fillToneList(HWND dialog) {
    const HWND list = GetDlgItem(dialog, ToneEditList);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    char line[ToneLineSize];
    for (int tone = 0; tone < ToneCount; ++tone) {
        formatToneLine(tone, line);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    }
}

// Names and types are shown printable; the table keeps the file's bytes.
void showSlot(HWND dialog, int field, const char* slot) {
    char shown[ToneSlotSize];
    copyPrintable(shown, ToneSlotSize, slot);
    SetDlgItemText(dialog, field, shown);
}

void showTone(HWND dialog) {
    showSlot(dialog, ToneEditNameField, toneTable.names[toneEditor.selectedTone]);
    showSlot(dialog, ToneEditTypeField, toneTable.types[toneEditor.selectedTone]);
}

// A field left: its text into the slot and the tone's line rebuilt in place. A
// field left as it was shown keeps the slot's own bytes, unprintable ones included.
void takeField(HWND dialog, int field, char (*slots)[ToneSlotSize]) {
    char typed[ToneSlotSize];
    char shown[ToneSlotSize];
    GetDlgItemText(dialog, field, typed, ToneSlotSize);
    copyPrintable(shown, ToneSlotSize, slots[toneEditor.selectedTone]);
    if (std::strcmp(typed, shown) != 0)
        copyText(slots[toneEditor.selectedTone], ToneSlotSize, typed);
    const HWND list = GetDlgItem(dialog, ToneEditList);
    char line[ToneLineSize];
    formatToneLine(toneEditor.selectedTone, line);
    SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(toneEditor.selectedTone), 0);
    SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(toneEditor.selectedTone),
                reinterpret_cast<LPARAM>(line));
    toneEditor.saved = false;
}

// Save, and OK in the question: a write that fails has been reported and leaves
// the table unsaved.
bool saveTable() {
    toneEditor.saved = writeToneFile(toneEditor.currentFile);
    return toneEditor.saved;
}

// True when the editor may go on: nothing unsaved, the user chose not to save,
// or the table was written.
bool offerToSave(HWND dialog) {
    if (toneEditor.saved) return true;
    if (MessageBox(dialog, "Current tone file not saved. Save it now?", "Warning",
                   MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return true;
    return saveTable();
}

// Enter gives OK without moving the focus: the field being typed in is taken
// first, as if it had been left.
void takeFocusedField(HWND dialog) {
    const HWND focus = GetFocus();
    if (focus && focus == GetDlgItem(dialog, ToneEditNameField))
        takeField(dialog, ToneEditNameField, toneTable.names);
    else if (focus && focus == GetDlgItem(dialog, ToneEditTypeField))
        takeField(dialog, ToneEditTypeField, toneTable.types);
}

// The combo box's selection as the current file, read into the table.
bool openSelectedFile(HWND dialog) {
    const HWND combo = GetDlgItem(dialog, ToneEditFileCombo);
    const int line = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    toneEditor.currentFile[0] = '\0';
    if (line >= 0 &&
        SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(line), 0) < EditorFileNameSize)
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(line),
                    reinterpret_cast<LPARAM>(toneEditor.currentFile));
    toneEditor.saved = true;
    toneEditor.selectedTone = 0;
    if (toneEditor.currentFile[0] == '\0' || !readToneFile(toneEditor.currentFile)) {
        reportError(ErrToneFileNotFound);
        EndDialog(dialog, 0);
        return false;
    }
    return true;
}

// The combo box's line that shows the current file, to go back to.
int lineOfCurrentFile(HWND dialog) {
    const HWND combo = GetDlgItem(dialog, ToneEditFileCombo);
    const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    char text[EditorFileNameSize];
    for (int line = 0; line < count; ++line) {
        if (SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(line), 0) >= EditorFileNameSize)
            continue;
        SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
        if (std::strcmp(text, toneEditor.currentFile) == 0) return line;
    }
    return CB_ERR;
}

void switchFile(HWND dialog) {
    if (!offerToSave(dialog)) {
        // The table could not be written: stay on its file, so that nothing is lost.
        SendDlgItemMessage(dialog, ToneEditFileCombo, CB_SETCURSEL,
                           static_cast<WPARAM>(lineOfCurrentFile(dialog)), 0);
        return;
    }
    if (!openSelectedFile(dialog)) return;
    const HWND list = GetDlgItem(dialog, ToneEditList);
    SendMessage(list, WM_SETREDRAW, 0, 0);
    fillToneList(dialog);
    SendMessage(list, WM_SETREDRAW, 1, 0);
    showTone(dialog);
}

} // namespace

void resetToneEditor() {
    toneEditor = ToneEditorState{};
}

void formatToneLine(int tone, char out[ToneLineSize]) {
    char name[ToneSlotSize];
    char type[ToneSlotSize];
    copyPrintable(name, ToneSlotSize, toneTable.names[tone]);
    copyPrintable(type, ToneSlotSize, toneTable.types[tone]);
    std::snprintf(out, ToneLineSize, "%2d. %-12s - %-12s", tone + 1, name, type);
}

// ---- EDITTONEBOX and editToneFiles

LRESULT editToneBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        // Our font is wider than the layout's: the fields take as much as a slot keeps.
        for (int field : {ToneEditNameField, ToneEditTypeField})
            SendDlgItemMessage(dialog, field, EM_LIMITTEXT, ToneFieldSize, 0);
        const HWND combo = GetDlgItem(dialog, ToneEditFileCombo);
        SendMessage(combo, CB_DIR, FileEntries, reinterpret_cast<LPARAM>(ToneFilePattern));
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        if (!openSelectedFile(dialog)) return 0;
        fillToneList(dialog);
        showTone(dialog);
        SetFocus(combo);
        return 0;
    }
    case WM_COMMAND: {
        const int notification = highWord(lParam);
        switch (wParam) {
        case ToneEditList:
            if (notification == LBN_SELCHANGE) {
                const int line =
                    static_cast<int>(SendDlgItemMessage(dialog, ToneEditList, LB_GETCURSEL, 0, 0));
                if (line >= 0 && line < ToneCount) toneEditor.selectedTone = line;
                showTone(dialog);
            }
            return 1;
        case ToneEditNameField:
            if (notification == EN_KILLFOCUS) takeField(dialog, ToneEditNameField, toneTable.names);
            return 1;
        case ToneEditTypeField:
            if (notification == EN_KILLFOCUS) takeField(dialog, ToneEditTypeField, toneTable.types);
            return 1;
        case ToneEditSaveButton:
            takeFocusedField(dialog);
            saveTable();
            return 1;
        case ToneEditFileCombo:
            if (notification == CBN_SELCHANGE) switchFile(dialog);
            return 1;
        case OkButton:
            takeFocusedField(dialog);
            // A failed write keeps the editor open: Cancel is the way to give the changes up.
            if (offerToSave(dialog)) EndDialog(dialog, 1);
            return 1;
        case CancelButton: EndDialog(dialog, 0); return 1;
        }
        return 0;
    }
    }
    return 0;
}

int editToneFiles() {
    return DialogBox(editState.instance, "EDITTONEBOX", editState.mainWindow, editToneBoxProc);
}

// ---- NEWTONE and newToneFile

LRESULT newToneProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: toneEditor.typedCard[0] = '\0'; return 1; // the focus goes to the field
    case WM_COMMAND:
        switch (wParam) {
        case NewToneCardField:
            GetDlgItemText(dialog, NewToneCardField, toneEditor.typedCard, CardTextSize);
            return 1;
        case OkButton: EndDialog(dialog, 1); return 1;
        case CancelButton: EndDialog(dialog, 0); return 1;
        }
        return 1;
    }
    return 0;
}

// The character goes as it is: createToneFile refuses a name that would leave
// the current directory.
int newToneFile() {
    if (DialogBox(editState.instance, "NEWTONE", editState.mainWindow, newToneProc) != 1) return 0;
    if (!createToneFile(toneEditor.typedCard)) return 0;
    editToneFiles();
    return 1;
}
