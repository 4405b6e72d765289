// SPDX-License-Identifier: GPL-3.0-or-later
// Sounds and files for the collection's tests, made by the tests' own arithmetic: timbre
// blocks by seed, library files, memory dumps and patch and rhythm set-up areas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "collection/collection.h"
#include "model/sound.h"
#include "model/timbre_block.h"
#include "support/temp_directory.h"

// Parameters from seed, every one inside its bit field; the name packed into bytes 0-23.
TimbreBlock seededBlock(int seed, const std::string& name);
Sound blockSound(const TimbreBlock& block, const std::string& name, int place = 0);
// The block packed as a memory timbre, padding nibbles 60-63 set to pad.
Bytes packedBytes(const TimbreBlock& block, std::uint8_t pad = 0);
// 160 or 1568 nibbles from seed with the name in nibbles 0-23.
Bytes seededNibbles(int size, int seed, const std::string& name);

// Records of 12-byte names and blocks, as a .TMB holds them.
Bytes libraryBytes(const std::vector<std::pair<std::string, TimbreBlock>>& records);
// Memory timbres as DT1s of 64 bytes at their slots.
Bytes memoryDump(const std::vector<std::pair<int, Bytes>>& slots, std::uint8_t device = 0x10);

// A collection at dir/collection.db, open; fails the test when it cannot be.
void openFresh(Collection& collection, const std::string& path);
std::int64_t countRows(Collection& collection, const char* table);
