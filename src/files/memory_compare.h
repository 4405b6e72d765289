// SPDX-License-Identifier: GPL-3.0-or-later
// A library against the instrument's memory, and in which parameters they differ: record
// n against memory timbre n while the library is in the memory's order (no record's sound
// is at another slot), else each record against the slot that holds its sound (or its name).
#pragma once

#include <string>
#include <vector>

#include "files/library_records.h"
#include "model/instrument_map.h"

// True when every record 1-128 whose sound the memory holds has it at its own slot.
bool recordsInSlotOrder(const std::vector<LibraryEntry>& entries,
                        const PackedTimbre memory[MemoryTimbreCount]);

// One line for each record that differs ("Slot 5: record 5 (CHOIR 44) differs in name,
// vibDepth."), in record order. In the memory's order, records beyond 128 and slots beyond
// the records are not compared; else every record is, and one the memory holds nowhere is
// "Record 7 (CHOIR 44) is in no memory slot.". Past named parameters of a record (0: no
// limit), only how many more.
std::vector<std::string> compareWithMemory(const std::vector<LibraryEntry>& entries,
                                           const PackedTimbre memory[MemoryTimbreCount],
                                           int named = 0);

// "Records 1-3 and memory timbres 1-3: 1 differs." and the like.
std::string compareSummary(int compared, int differing);
// That, or for a library in another order "Records 1-129 compared with the memory timbres
// that hold their sounds: 2 differ."
std::string compareSummary(const std::vector<LibraryEntry>& entries,
                           const PackedTimbre memory[MemoryTimbreCount], int differing);
