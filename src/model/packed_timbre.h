// SPDX-License-Identifier: GPL-3.0-or-later
// The packed form of a timbre, as one table of bit fields, and the converters between
// it and the TimbreBlock: bytes 0-23 the name nibbles as in the block, bytes 24-59 nine
// 16-bit words of four nibbles each (least significant first), bytes 60-63 padding
// (zero when we pack; the instrument's own timbres may hold bits there and elsewhere).
#pragma once

#include <string>

#include "model/instrument_map.h"
#include "model/timbre_block.h"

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
// The name nibbles and every field of block into packed; the bits no field names, and
// the padding, stay as packed held them.
void packFieldsInto(const TimbreBlock& block, PackedTimbre& packed);

// The checked converters: false with a clear reason in error, and the output untouched,
// when a byte of the block does not fit its bit field (name bytes are nibbles), or a
// packed byte is not a nibble. The editor's ranges (ParameterTable) play no part: the
// instrument's own timbres hold values beyond them, and they travel as they are.
bool blockFitsFields(const TimbreBlock& block, std::string& error);
bool blockToPacked(const TimbreBlock& block, PackedTimbre& packed, std::string& error);
bool packedToBlock(const PackedTimbre& packed, TimbreBlock& block, std::string& error);

// The name nibbles and every field equal; bits no field names (and bytes 60-63) aside.
bool samePackedFields(const PackedTimbre& a, const PackedTimbre& b);
