// SPDX-License-Identifier: GPL-3.0-or-later
// Where an edit ends as one undo step: a panel's commit, click or scroll
// notification, and every menu command. The Edit menu then says what Undo and
// Redo would do, and the title drops the comparing mark when the edit ended it.
#pragma once

// commandName: the menu command that ended the step ("Midi Read"); null for a
// panel's edit, named after the parameter it changed.
void editEnded(const char* commandName = nullptr);

// The Edit menu's items as the history stands: texts, and greyed when there is nothing.
void showEditMenuState();

// The panels reload from the block without Auto-Send, clamping as a refresh does;
// a timbre not valid (cleared) gets new, empty docked panels, as Clear Timbre makes.
void showRestoredTimbre();
