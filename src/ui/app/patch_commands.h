// SPDX-License-Identifier: GPL-3.0-or-later
// The Patch menu: the patch edit buffer read and sent, the 64 patches read into a patch
// library and written from it or from the edited patch, patches imported and exported
// as .syx, the rhythm set-ups read and written, the whole instrument backed up and
// restored, and the patches that play a memory timbre.
#pragma once

#include <cstdint>
#include <vector>

void readPatchCommand();          // 71
void sendPatchCommand();          // 72
void readPatchMemoryCommand();    // 73
void writePatchToMemoryCommand(); // 74
void writePatchLibraryCommand();  // 75
void importPatchSyxCommand();     // 76
void exportPatchSyxCommand();     // 77
void readRhythmSetupsCommand();   // 78
void writeRhythmSetupsCommand();  // 79
void backUpInstrumentCommand();   // 80
void restoreInstrumentCommand();  // 81
void whereUsedCommand();          // 82
void loadPatchCommand();          // 84
void savePatchCommand();          // 85

// The edited patch, 160 nibbles as they came; empty until one was read or imported.
extern std::vector<std::uint8_t> editedPatch;

void resetPatchCommands(); // forgets the edited patch and the patch memory read
