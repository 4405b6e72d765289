// SPDX-License-Identifier: GPL-3.0-or-later
// Bit fields of the nibble-packed areas: a 16-bit word is four nibbles from wordNibble
// on, least significant first. Only the low four bits of a byte are a nibble's; the
// others, and every bit outside the field, stay as they came.
#pragma once

#include <cstdint>

struct PackedBits {
    int wordNibble; // where the word's least significant nibble lies
    int lowBit;     // 0..15
    int width;
};

unsigned packedBits(const std::uint8_t* nibbles, PackedBits field);
// value is cut to the field's width, as the instrument would take it.
void setPackedBits(std::uint8_t* nibbles, PackedBits field, unsigned value);

// A name of length characters from nibbles 0 .. 2 length - 1, low nibble first, into
// out (length + 1); a byte outside 0x20..0x7E shows as '?'.
void packedName(const std::uint8_t* nibbles, int length, char* out);
