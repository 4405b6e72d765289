// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/packed_timbre.h"

#include <cstdio>

namespace {

constexpr std::uint8_t Nibble = 0x0F;
constexpr int NibbleBits = 4;
constexpr int NibblesPerWord = 4;

} // namespace

// Word, lowest bit, width, block byte. Bits of a word that no row names are sent as 0
// by packTimbre; a backup of the memory keeps them as the instrument sent them.
const PackedField PackedFieldTable[PackedFieldCount] = {
    {0, 0, 7, 25}, {0, 7, 5, 24}, {0, 12, 4, 41}, // tone number, tone card, detune depth
    {1, 0, 4, 27}, {1, 4, 4, 28}, {1, 8, 7, 26},  // velocity, pressure sens., level
    {2, 0, 4, 29}, {2, 4, 4, 30}, {2, 8, 4, 31},  {2, 12, 4, 32}, // A D S R
    {3, 0, 7, 34}, {3, 8, 6, 33},                                 // pitch fine, coarse
    {4, 0, 5, 35}, {4, 5, 4, 36}, {4, 9, 5, 39},  // bender lower, upper, autobend depth
    {5, 0, 5, 38}, {5, 5, 5, 37}, {5, 10, 4, 40}, // poly, ch. aftertouch, autobend rate
    {6, 4, 4, 47}, {6, 8, 4, 45}, {6, 12, 4, 44}, // vib. mod. depth, delay, depth
    {7, 0, 6, 42}, {7, 8, 4, 43},                 // vib. rate, waveform
    {8, 0, 4, 46}, {8, 8, 4, 48}, {8, 12, 4, 49}, // vib. rise, ch. after, poly after
};

namespace {

unsigned fieldMask(const PackedField& field) {
    return (1u << field.width) - 1;
}

unsigned readWord(const PackedTimbre& packed, int word) {
    unsigned value = 0;
    for (int nibble = NibblesPerWord - 1; nibble >= 0; --nibble)
        value = (value << NibbleBits) |
                (packed.bytes[PackedWordsOffset + NibblesPerWord * word + nibble] & Nibble);
    return value;
}

void writeWord(PackedTimbre& packed, int word, unsigned value) {
    for (int nibble = 0; nibble < NibblesPerWord; ++nibble)
        packed.bytes[PackedWordsOffset + NibblesPerWord * word + nibble] =
            static_cast<std::uint8_t>((value >> (NibbleBits * nibble)) & Nibble);
}

unsigned fieldOf(const PackedTimbre& packed, const PackedField& field) {
    return (readWord(packed, field.word) >> field.lowBit) & fieldMask(field);
}

// Bits of the name nibbles or of a field: what the block and a library can hold.
int fieldWidth(int offset) {
    for (const PackedField& field : PackedFieldTable)
        if (field.blockOffset == offset) return field.width;
    return NibbleBits;
}

bool fitsField(int offset, unsigned value, std::string& error) {
    const int width = fieldWidth(offset);
    if (value < (1u << width)) return true;
    char text[160];
    std::snprintf(text, sizeof text, "%s (byte %d) is %u, more than its %d bits hold",
                  ParameterTable[offset].field, offset, value, width);
    error = text;
    return false;
}

} // namespace

PackedTimbre packTimbre(const TimbreBlock& block) {
    PackedTimbre packed{};
    for (int i = 0; i < PackedWordsOffset; ++i)
        packed.bytes[i] = block.bytes[i] & Nibble;
    for (const PackedField& field : PackedFieldTable) {
        const unsigned value = block.bytes[field.blockOffset] & fieldMask(field);
        writeWord(packed, field.word, readWord(packed, field.word) | (value << field.lowBit));
    }
    return packed;
}

void packFieldsInto(const TimbreBlock& block, PackedTimbre& packed) {
    for (int i = 0; i < PackedWordsOffset; ++i)
        packed.bytes[i] = block.bytes[i] & Nibble;
    for (const PackedField& field : PackedFieldTable) {
        const unsigned value = block.bytes[field.blockOffset] & fieldMask(field);
        const unsigned others = readWord(packed, field.word) & ~(fieldMask(field) << field.lowBit);
        writeWord(packed, field.word, others | (value << field.lowBit));
    }
}

TimbreBlock unpackTimbre(const PackedTimbre& packed) {
    TimbreBlock block{};
    for (int i = 0; i < PackedWordsOffset; ++i)
        block.bytes[i] = packed.bytes[i] & Nibble;
    for (const PackedField& field : PackedFieldTable)
        block.bytes[field.blockOffset] = static_cast<std::uint8_t>(fieldOf(packed, field));
    return block;
}

bool blockFitsFields(const TimbreBlock& block, std::string& error) {
    for (int offset = 0; offset < TimbreSize; ++offset)
        if (!fitsField(offset, block.bytes[offset], error)) return false;
    return true;
}

bool blockToPacked(const TimbreBlock& block, PackedTimbre& packed, std::string& error) {
    if (!blockFitsFields(block, error)) {
        error = "timbre not packed: " + error;
        return false;
    }
    packed = packTimbre(block);
    return true;
}

// Every field fits by construction: only a byte that is no nibble holds bits of none.
bool packedToBlock(const PackedTimbre& packed, TimbreBlock& block, std::string& error) {
    for (int i = 0; i < PackedTimbreSize; ++i) {
        if (packed.bytes[i] <= Nibble) continue;
        char text[96];
        std::snprintf(text, sizeof text, "packed timbre not taken: byte %d is %u, not 0..15", i,
                      packed.bytes[i]);
        error = text;
        return false;
    }
    block = unpackTimbre(packed);
    return true;
}

bool samePackedFields(const PackedTimbre& a, const PackedTimbre& b) {
    for (int i = 0; i < PackedWordsOffset; ++i)
        if (a.bytes[i] != b.bytes[i]) return false;
    for (const PackedField& field : PackedFieldTable)
        if (fieldOf(a, field) != fieldOf(b, field)) return false;
    return true;
}
