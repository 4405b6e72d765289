// SPDX-License-Identifier: GPL-3.0-or-later
// The names of the 128 memory timbres, for the Patch window and Where used: from the
// open library when it was read from the memory (its record n is memory timbre n), else
// from the last memory read, kept in the user's settings between runs.
#pragma once

#include <string>
#include <vector>

#include "model/instrument_map.h"

// After a read of the whole memory: the 128 timbres' names, saved with the user's
// settings; a settings file that cannot be written keeps them for this run only.
void keepMemoryNames(const std::vector<PackedTimbre>& timbres);

// The library just opened was made by a read of the memory.
void openedMemoryLibrary();

// The open library is the one read from the memory, as it was made.
bool memoryLibraryOpen();

// Memory timbre slot (0-based) by name; "" when no name is known.
std::string memoryTimbreName(int slot);

// The edited timbre's memory slot 1..128 when the open library was read from the memory
// and the timbre is one of its records; 0 otherwise.
int editedMemorySlot();

void resetMemoryNames(); // forgets the names of this run and the library read
