// SPDX-License-Identifier: GPL-3.0-or-later
// The memory's order kept for the patches: Write library to memory looks at the memory it
// overwrites and at the patches before anything is sent, and lets the patches follow the
// timbres they play to their new slots.
#pragma once

#include <vector>

#include "files/library_records.h"
#include "model/instrument_map.h"
#include "model/patch_fields.h"

// The records of the open library (all of them, for those that do not fit) written to
// their slots, writes holding the first 128 packed; asks first, naming what the write does
// to the patches.
void writeRecordsToMemory(const std::vector<LibraryEntry>& entries,
                          const std::vector<SlotTimbre>& writes);

// The memory timbres and the patch memory, each with one request and the progress window;
// what is read is kept. False when cancelled (told) or failed.
bool readMemoryAndPatches(std::vector<PackedTimbre>& timbres, std::vector<PackedPatch>& patches);

// Where used: the patches whose parts play a memory timbre, with their names and parts.
void showWhereUsed();
