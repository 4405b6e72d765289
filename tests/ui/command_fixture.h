// SPDX-License-Identifier: GPL-3.0-or-later
// What the command and dialog tests share: the real program on the offscreen
// platform and the simulated instrument (the panel tests' fixture), menu
// commands chosen from the menu bar, scripts that drive each dialog as a user
// does, and small library files to start from and to read back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/panels/panel_fixture.h"

constexpr int LevelOffset = 26; // the Timbre Level byte, shown by LEVELBOX's field 202

// One record of a library as "NAME/level": its name and its Timbre Level byte.
using RecordText = std::string;

// A library of records given as {name, level}, every other byte 0.
void writeLibrary(const std::string& file, const std::vector<std::pair<std::string, int>>& records);
// The records of a library file as "NAME/level".
std::vector<RecordText> libraryRecords(const std::string& file);

// The menu item of that command, chosen as the user does.
void command(int number);
std::string mainTitle();
std::string titleWith(const char* library, const char* timbre);
std::string itemText(HWND dialog, int id);
// The lines of a list box.
std::vector<std::string> listLines(HWND list);
int lineOf(HWND list, const std::string& text); // -1 when it is not there
// What every message box shown so far said, in order.
std::vector<std::string> boxTexts();
// Only the error boxes (stop icon) among them.
std::vector<std::string> errorTexts();

// Scripts for the dialogs and boxes as they open.
ModalScript closeBox(); // a message box (anything else fails), OK clicked
ModalScript answerBox(int button);
ModalScript clickButton(int id); // in a dialog
ModalScript typeAndOk(int field, const char* text);
ModalScript chooseFile(const char* file); // OPENFILEBOX: its line double-clicked
ModalScript chooseTimbre(int line);       // TIMBREBOX: the line clicked, then OK
ModalScript typePart(const char* digits); // PART: typed, then Enter

// Types a value into LEVELBOX's Timbre Level field and leaves it with Tab.
void typeLevel(const char* value);
