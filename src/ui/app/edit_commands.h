// SPDX-License-Identifier: GPL-3.0-or-later
// The Edit menu: Undo and Redo of the edited timbre's steps, Compare with the
// starting timbre, and the list of differences from it. The steps themselves are
// recorded where an edit ends (ui/panels/panel_edits.h).
#pragma once

#include "platform/window_system.h"

void undoCommand();            // 81
void redoCommand();            // 82
void compareCommand();         // 83
void showDifferencesCommand(); // 84

// What a menu command is called as a step ("Load timbre"), null for one that
// changes no timbre of its own (an edit it ends is named after its parameter).
const char* commandStepName(int command);

// The Edit command of a key message: Ctrl+Z, Ctrl+Y, Ctrl+K; 0 for any other.
int editShortcut(const MSG& message);
