// SPDX-License-Identifier: GPL-3.0-or-later
// The library dialogs and their flows: the file chooser OPENFILEBOX, the timbre
// list TIMBREBOX and the name prompts NEWLIB and SAVETIMBRE. Each flow runs its
// dialog over the main window, then the file operation, and answers 1 with the
// name for the command, or 0 after Cancel or a failure (already reported).
#pragma once

#include "platform/window_system.h"
#include "program/edit_state.h"

constexpr const char LibraryPattern[] = "*.tmb";
constexpr int PatternSize = 20;   // the chooser's file pattern
constexpr int WorkTextSize = 104; // the chooser's work text: 79 characters, "\" and the pattern
constexpr int ChooserFieldLimit = 80;
constexpr int TimbreNameChars = 12; // taken of SAVETIMBRE's field

LRESULT openFileBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT timbreBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT newLibProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT saveTimbreProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// File > Open library: the chosen library's names indexed; name gets its bare
// file name.
int openLibrary(char name[TextBufferSize]);
// File > Load timbre: the chosen record read into the TimbreBlock and made the
// current one; name gets its library name.
int loadTimbre(char name[TextBufferSize]);
// File > New: the library made from at most 8 characters typed; name gets its
// file name.
int newLibrary(char name[TextBufferSize]);
// NEWLIB alone: fileName gets at most 8 characters typed and ".TMB"; nothing is made.
int askNewLibraryName(char fileName[TextBufferSize]);
// Save As, and Save of a timbre without a record: the TimbreBlock appended under
// at most 12 characters typed, which name gets.
int appendTimbre(char name[TextBufferSize]);

// Forgets what the dialogs kept (for a new run in the same process).
void resetLibraryDialogs();
