// SPDX-License-Identifier: GPL-3.0-or-later
// A write of the memory seen from the patches that play it: what it moves and overwrites,
// said in the words the program and korva-lib both use, and the patches that follow.
#pragma once

#include <string>
#include <vector>

#include "files/library_records.h"
#include "files/slot_library.h"
#include "model/memory_order.h"

// Where the sounds of memory go when after is written, and what that does to patches.
struct MemoryFollow {
    std::vector<int> follow; // for each slot of the memory before, its sound's slot after
    PatchFollow patches;
};
MemoryFollow memoryFollow(const std::vector<PackedTimbre>& before,
                          const std::vector<PackedTimbre>& after,
                          const std::vector<PackedPatch>& patches);

// "The write moves 37 timbres that 41 of the 64 patches play." and, for overwritten
// ones, "It overwrites 2 timbres that 3 of the 64 patches play with other sounds.";
// empty when the patches play nothing the write changes.
std::string followText(const PatchFollow& follow, int patchCount);

// "Records 129-130 (ZITHER 1, ZITHER 2) will not be written: the memory holds 128
// timbres." for a library of more than 128 records; empty otherwise.
std::string notWrittenText(const std::vector<LibraryEntry>& entries);

// The patches that follow the moved sounds, as slots of the patch memory, every other
// bit as it was.
std::vector<SlotEntry> followedPatches(const std::vector<PackedPatch>& patches,
                                       const std::vector<int>& follow);
