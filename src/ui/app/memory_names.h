// SPDX-License-Identifier: GPL-3.0-or-later
// What is known of the instrument's memory: the names of the 128 memory timbres, for
// the Patch window and Where used, from the last read of the memory and every verified
// write, kept in the user's settings between runs; the timbres and the patches as last
// read or written in this run. A library is never taken for the memory by its order:
// a sort or another program may have moved its records.
#pragma once

#include <string>
#include <vector>

#include "model/backup_image.h"
#include "model/instrument_map.h"

// After a read of the whole memory: the 128 timbres' names, saved with the user's
// settings; a settings file that cannot be written keeps them for this run only.
void keepMemoryNames(const std::vector<PackedTimbre>& timbres);

// After a verified write of these slots: their names and timbres.
void keepWrittenTimbres(const std::vector<SlotTimbre>& writes);

// After a write of a backup image's slots: what it wrote, when verified; else the areas
// it wrote to are no longer known.
void keepRestored(const BackupImage& image, bool verified);

// After a write that was not verified: the timbres and patches are no longer known.
void forgetKnownMemory();

// The 128 timbres as last read or written in this run; empty before the first read.
const std::vector<PackedTimbre>& knownMemory();

// The patch memory's 64 patches as last read or written in this run; empty before.
void keepPatchMemory(const std::vector<std::uint8_t>& nibbles);
const std::vector<std::uint8_t>& knownPatchMemory();

// Memory timbre slot (0-based) by name; "" when no name is known.
std::string memoryTimbreName(int slot);

// The memory slot 1..128 known to hold the edited timbre's sound (its own name's slot
// first); 0 when none is known to.
int editedMemorySlot();

void resetMemoryNames(); // forgets what this run has read and written
