// SPDX-License-Identifier: GPL-3.0-or-later
// The Patch menu's rhythm commands: the rhythm set-ups and the rhythm set-up edit buffer
// read into .syx files and written from them.
#pragma once

void readRhythmSetupsCommand();  // 138
void writeRhythmSetupsCommand(); // 139
void readRhythmEditCommand();    // 146
void writeRhythmEditCommand();   // 147
