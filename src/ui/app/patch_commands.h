// SPDX-License-Identifier: GPL-3.0-or-later
// The Patch menu's patch commands: the patch edit buffer read and sent, patches imported
// and exported as .syx, loaded from and saved to a patch library, the 64 patches read
// into a patch library and written from it or from the edited patch, and the patches
// that play a memory timbre.
#pragma once

#include <cstdint>
#include <vector>

void readPatchCommand();          // 131
void sendPatchCommand();          // 132
void readPatchMemoryCommand();    // 133
void writePatchToMemoryCommand(); // 134
void writePatchLibraryCommand();  // 135
void importPatchSyxCommand();     // 136
void exportPatchSyxCommand();     // 137
void whereUsedCommand();          // 142
void loadPatchCommand();          // 144
void savePatchCommand();          // 145

// The edited patch, 160 nibbles as they came; empty until one was read or imported.
extern std::vector<std::uint8_t> editedPatch;

void resetPatchCommands(); // forgets the edited patch and the patch memory read
