// SPDX-License-Identifier: GPL-3.0-or-later
// A factory-like instrument of our own making and its bulk dump, written out by the
// tests' own table of the maker's map rather than the program's: every area the
// instrument's dump holds, with bits that no field names and padding set.
#pragma once

#include <cstdint>
#include <vector>

#include "ports/sim/virtual_instrument.h"
#include "support/temp_directory.h"

struct DumpArea {
    const char* name;
    Bytes address; // of the area, or of part 1's timbre
    Bytes size;    // its RQ1 size
    int units;     // requests: the parts' timbres lie apart, one each
};

// In the dump's order: set-up, memory timbres, patches, rhythm set-ups, area 07, the
// patch and rhythm set-up edit buffers, the six parts' timbres.
extern const std::vector<DumpArea> DumpAreas;

// The bytes of one area (all units end to end) as the instrument holds them.
Bytes dumpAreaBytes(const VirtualInstrument& instrument, std::size_t area);

// Every area filled with a pattern of nibbles of the seed, unlike the demo contents.
void fillFactoryLike(VirtualInstrument& instrument, int seed);

// The instrument's own dump: each area in DT1s of 128 data bytes from its start.
Bytes instrumentDump(const VirtualInstrument& instrument, std::uint8_t device = 0x10);
constexpr int DumpMessages = 1 + 64 + 80 + 49 + 32 + 2 + 13 + 6;

// The same areas in the same order as another tool or unit may have cut them: each
// area's data in DT1s of an odd size of its own (7, 97, 13, 41, ...).
Bytes oddlyCutDump(const VirtualInstrument& instrument, std::uint8_t device = 0x00);

// The RQ1s a backup sends, in order.
std::vector<Bytes> dumpRequests(std::uint8_t device = 0x10, std::uint8_t model = 0x2B);

// The bytes split into exclusive messages (F0 .. F7).
std::vector<Bytes> messagesIn(const Bytes& bytes);
