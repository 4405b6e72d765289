// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument's exclusive address map, as one table: where each area lies, how big
// it is, and the 64-byte packed form's record. Published by the maker and used by other
// librarians; not yet checked against a unit here, so every address and size lives only
// in the table of the .cpp (the packed form's bit fields in packed_timbre.cpp).
#pragma once

#include <cstdint>
#include <string>

constexpr int PackedTimbreSize = 64;   // one nibble in each byte
constexpr int MemoryTimbreCount = 128; // shown to the user as 1..128
constexpr int MemoryAreaSize = PackedTimbreSize * MemoryTimbreCount;
constexpr int PartAreaCount = 6;
constexpr int MaxDumpDataBytes = 128; // data bytes of one DT1 in the instrument's answers

struct PackedTimbre {
    std::uint8_t bytes[PackedTimbreSize];
};

// A packed timbre and the memory slot (0-based) it comes from or goes to.
struct SlotTimbre {
    int slot;
    PackedTimbre timbre;
};

// An address as three 7-bit bytes read as one 21-bit number, so that a run of data
// over consecutive addresses carries from the low byte into the next by addition.
using SysexAddress = std::uint32_t;
constexpr SysexAddress sysexAddress(std::uint8_t high, std::uint8_t middle, std::uint8_t low) {
    return (SysexAddress{high} << 14) | (SysexAddress{middle} << 7) | low;
}
void splitSysexAddress(SysexAddress address, std::uint8_t out[3]);
SysexAddress joinSysexAddress(const std::uint8_t bytes[3]);

enum class AreaKind : std::uint8_t {
    PartParameters, // part p's timbre, one byte per parameter: the TimbreBlock
    PartPacked,     // part p's working timbre, packed
    MemoryTimbre,   // memory timbre n, packed
};

struct AreaInfo {
    AreaKind kind;
    const char* name;
    SysexAddress first;  // of unit 0 (part 1, memory timbre 1)
    SysexAddress stride; // from one unit to the next
    int units;
    int size; // bytes of one unit
};

extern const AreaInfo AreaTable[3]; // in AreaKind order
const AreaInfo& areaInfo(AreaKind kind);

// Address of byte offset of unit (0-based part or memory slot).
SysexAddress areaAddress(AreaKind kind, int unit, int offset = 0);

// Which area, unit and offset an address falls in; false for an address of none.
struct AreaPlace {
    AreaKind kind;
    int unit;
    int offset;
};
bool locateAddress(SysexAddress address, AreaPlace& place);
