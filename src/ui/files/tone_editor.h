// SPDX-License-Identifier: GPL-3.0-or-later
// The tone file editor EDITTONEBOX and the new tone card prompt NEWTONE.
#pragma once

#include "platform/window_system.h"

constexpr const char ToneFilePattern[] = "*.dat";
constexpr int ToneLineSize = 64; // "%2d. %-12s - %-12s" of any tone, with room to spare

LRESULT editToneBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT newToneProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Tone > Edit a tone file: EDITTONEBOX over the main window; 1 after OK, 0 after
// Cancel or a file that could not be read (error 5).
int editToneFiles();
// Tone > New tone file: NEWTONE, the file made, then the editor. 0 when no file
// was made (Cancel, or error 4).
int newToneFile();

// The list line of tone t (0-based) of the ToneTable.
void formatToneLine(int tone, char out[ToneLineSize]);

// Forgets what the editor kept (for a new run in the same process).
void resetToneEditor();
