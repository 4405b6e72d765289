// SPDX-License-Identifier: GPL-3.0-or-later
// A library against the instrument's memory: record n against memory timbre n, and
// in which parameters they differ.
#pragma once

#include <string>
#include <vector>

#include "files/library_records.h"
#include "model/instrument_map.h"

// One line for each slot whose record differs ("Slot 5: record 5 (CHOIR 44) differs in
// name, vibDepth."), in slot order. Records beyond 128 and slots beyond the records
// are not compared. Past named parameters of a record (0: no limit), only how many more.
std::vector<std::string> compareWithMemory(const std::vector<LibraryEntry>& entries,
                                           const PackedTimbre memory[MemoryTimbreCount],
                                           int named = 0);

// "Records 1-3 and memory timbres 1-3: 1 differs." and the like.
std::string compareSummary(int compared, int differing);
