// SPDX-License-Identifier: GPL-3.0-or-later
// The menu commands of the main window that run dialogs, file operations and
// MIDI exchanges: what each tests first, what it changes in EditState, the title
// and the panels' refresh.
#pragma once

#include "platform/window_system.h"
#include "ui/midi/part_dialog.h" // 33 and 34: autoSendCommand, sendOnRequestCommand

constexpr const char HelpFileName[] = "KRV.HLP";

void openLibraryCommand();  // 11
void loadTimbreCommand();   // 12
void newLibraryCommand();   // 13
void saveCommand();         // 14
void saveAsCommand();       // 15
void midiReadCommand();     // 21
void midiSendCommand();     // 22
void configureCommand();    // 31
void editToneFileCommand(); // 51
void newToneFileCommand();  // 52
void helpIndexCommand();    // 91
