// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_fixture.h"

#include <cstring>

#include "files/library_file.h"
#include "program/edit_state.h"
#include "program/title.h"
#include "resources/resource_ids.h"

// Gives the command tests small library files, readers for what the windows show, and scripts that
// answer dialogs. A library is a plain run of records of RecordSize bytes, and writing and reading
// it here use the same offsets. The functions returning a ModalScript do nothing when called: the
// script acts later, when its dialog opens, so it is queued before the command that opens it.
void writeLibrary(const std::string& file,
                  const std::vector<std::pair<std::string, int>>& records) {
    Bytes bytes;
    for (const auto& [name, level] : records) {
        Bytes record(RecordSize, 0);
        // A longer name is cut to the field and then has no ending zero; a shorter one is ended by
        // the zeros already there.
        std::memcpy(record.data(), name.data(), std::min<std::size_t>(name.size(), NameFieldSize));
        // Only the low byte is kept: 90 stays 90, but 300 would become 44.
        record[BlockOffset + LevelOffset] = static_cast<std::uint8_t>(level);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    writeFileBytes(file, bytes);
}

std::vector<RecordText> libraryRecords(const std::string& file) {
    const Bytes bytes = readFileBytes(file);
    std::vector<RecordText> records;
    // An incomplete record at the end is left out, and an empty file gives an empty list.
    for (std::size_t at = 0; at + RecordSize <= bytes.size(); at += RecordSize) {
        std::string name;
        // The width limit ends a name that fills its field without a zero. A record {"DEMO", 90}
        // comes back as "DEMO/90".
        for (int i = 0; i < NameFieldSize && bytes[at + i] != 0; ++i)
            name += static_cast<char>(bytes[at + i]);
        records.push_back(name + "/" + std::to_string(bytes[at + BlockOffset + LevelOffset]));
    }
    return records;
}

void command(int number) {
    // A missing item is noted as a failure, but the calling step goes on.
    if (!chooseMenuCommand(editState.mainWindow, number))
        ADD_FAILURE() << "no menu item for command " << number;
}

std::string mainTitle() {
    char text[TitleSize + 1];
    GetWindowText(editState.mainWindow, text, sizeof text);
    return text;
}

std::string titleWith(const char* library, const char* timbre) {
    return std::string(ProgramVersion) + " - " + library + ": " + timbre;
}

std::string itemText(HWND dialog, int id) {
    char text[256];
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

std::vector<std::string> listLines(HWND list) {
    std::vector<std::string> lines;
    // On an error the count is LB_ERR, which is negative, so the loop is skipped and the list is
    // empty.
    const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::string line(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, i, 0)), '\0');
        // LB_GETTEXTLEN leaves out the ending zero that LB_GETTEXT writes, hence one more.
        std::vector<char> text(line.size() + 1);
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        lines.emplace_back(text.data());
    }
    return lines;
}

// The whole line must match, case included, and the first of equal lines is taken.
int lineOf(HWND list, const std::string& text) {
    const std::vector<std::string> lines = listLines(list);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const ShownBox& box : shownBoxes())
        texts.push_back(box.text);
    return texts;
}

std::vector<std::string> errorTexts() {
    std::vector<std::string> texts;
    for (const ShownBox& box : shownBoxes())
        if (box.style & MB_ICONSTOP) texts.push_back(box.text);
    return texts;
}

ModalScript closeBox() {
    return [](HWND box) {
        EXPECT_TRUE(isMessageBox(box)) << "a dialog opened where only a message box was due";
        // Even after the failure the wrong dialog is cancelled, so the modal call returns and the
        // run can go on.
        if (isMessageBox(box))
            click(box, IDOK);
        else
            click(box, CancelButton);
    };
}

ModalScript answerBox(int button) {
    return [button](HWND box) {
        EXPECT_TRUE(isMessageBox(box));
        click(box, button);
    };
}

ModalScript clickButton(int id) {
    return [id](HWND dialog) { click(dialog, id); };
}

// The script keeps the pointer, not a copy, so the text must live until the dialog opens, as a
// string literal does.
ModalScript typeAndOk(int field, const char* text) {
    return [field, text](HWND dialog) {
        typeInto(dialog, field, text);
        click(dialog, OkButton);
    };
}

ModalScript chooseFile(const char* file) {
    return [file](HWND dialog) {
        const HWND list = GetDlgItem(dialog, OpenFileFileList);
        const int line = lineOf(list, file);
        EXPECT_GE(line, 0) << file << " is not listed";
        // A file that is not listed cancels the dialog instead of leaving it open.
        if (line >= 0)
            doubleClickLine(list, line);
        else
            click(dialog, CancelButton);
    };
}

// Lines count from 0, so 36 picks the 37th timbre.
ModalScript chooseTimbre(int line) {
    return [line](HWND dialog) {
        chooseLine(GetDlgItem(dialog, TimbreBoxList), line);
        click(dialog, OkButton);
    };
}

ModalScript typePart(const char* digits) {
    // The dialog's handle is not needed, as the keys go to whatever has the focus.
    return [digits](HWND) {
        typeText(digits);
        pressKey(Key::Enter);
    };
}

// This is no script: it types at once, so LEVELBOX must already be open.
void typeLevel(const char* value) {
    typeInto(editState.panels.levelBox, LevelTimbreLevelField, value);
    pressKey(Key::Tab);
}
