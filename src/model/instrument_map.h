// The instrument's exclusive address map and the 64-byte packed form of a timbre,
// as one table each, with the converters between the packed form and the TimbreBlock.
// Published by the maker and used by other librarians; not yet checked against a unit
// here, so every address, size and bit field lives only in the tables of the .cpp.
#pragma once

#include <cstdint>
#include <string>

#include "model/timbre_block.h"

constexpr int PackedTimbreSize = 64;   // one nibble in each byte
constexpr int MemoryTimbreCount = 128; // shown to the user as 1..128
constexpr int MemoryAreaSize = PackedTimbreSize * MemoryTimbreCount;
constexpr int PartAreaCount = 6;
constexpr int MaxDumpDataBytes = 128; // data bytes of one DT1 in the instrument's answers

struct PackedTimbre {
    std::uint8_t bytes[PackedTimbreSize];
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

// One field of the packed form: bits lowBit .. lowBit + width - 1 of word w (bytes
// 24 + 4w .. 27 + 4w, least significant nibble first) hold block byte blockOffset.
struct PackedField {
    std::uint8_t word;
    std::uint8_t lowBit;
    std::uint8_t width;
    std::uint8_t blockOffset;
};

constexpr int PackedFieldCount = TimbreSize - 2 * TimbreNameLength; // block bytes 24-49
extern const PackedField PackedFieldTable[PackedFieldCount];
constexpr int PackedWordsOffset = 2 * TimbreNameLength; // bytes 0-23 are the name nibbles

// Bit moves without checks, as an instrument makes them: what does not fit is cut off.
PackedTimbre packTimbre(const TimbreBlock& block);
TimbreBlock unpackTimbre(const PackedTimbre& packed);

// The checked converters: false with a clear reason in error, and the output untouched,
// when a byte of the block lies outside its range (ParameterTable), or a packed byte is
// not a nibble or holds a field outside the block's range.
bool blockToPacked(const TimbreBlock& block, PackedTimbre& packed, std::string& error);
bool packedToBlock(const PackedTimbre& packed, TimbreBlock& block, std::string& error);
