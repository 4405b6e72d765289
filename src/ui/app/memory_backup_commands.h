// SPDX-License-Identifier: GPL-3.0-or-later
// The Instrument menu's backup of the memory timbres: every bit of the 128 kept in a
// .syx file and sent back, and a library compared with what the memory holds.
#pragma once

void backupMemoryCommand();   // 71
void restoreMemoryCommand();  // 72
void compareLibraryCommand(); // 73
