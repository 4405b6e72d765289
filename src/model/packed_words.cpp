// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/packed_words.h"

namespace {

// Reads and writes bit fields that may straddle nibbles, given a pointer to the start of the
// packed area. Reading joins the four nibbles into a word first; writing changes just the nibbles
// the field touches. packedName decodes text from the same low-nibble-first order.
constexpr unsigned Nibble = 0x0F;
constexpr int NibbleBits = 4;
constexpr int NibblesPerWord = 4;
constexpr int FirstPrintable = 0x20;
constexpr int LastPrintable = 0x7E;

// The mask lies in place within the word: lowBit 5 and width 7 give 0x0FE0.
unsigned fieldMask(PackedBits field) {
    return ((1u << field.width) - 1) << field.lowBit;
}

} // namespace

unsigned packedBits(const std::uint8_t* nibbles, PackedBits field) {
    unsigned word = 0;
    for (int i = NibblesPerWord - 1; i >= 0; --i)
        word = (word << NibbleBits) | (nibbles[field.wordNibble + i] & Nibble);
    return (word & fieldMask(field)) >> field.lowBit;
}

void setPackedBits(std::uint8_t* nibbles, PackedBits field, unsigned value) {
    const unsigned mask = fieldMask(field);
    const unsigned bits = (value << field.lowBit) & mask;
    for (int i = 0; i < NibblesPerWord; ++i) {
        // The mask 0x0FE0 gives 0, E, F, 0 for the four nibbles, so the first and last are
        // skipped.
        const unsigned nibbleMask = (mask >> (NibbleBits * i)) & Nibble;
        if (nibbleMask == 0) continue;
        std::uint8_t& byte = nibbles[field.wordNibble + i];
        byte = static_cast<std::uint8_t>((byte & ~nibbleMask) |
                                         ((bits >> (NibbleBits * i)) & nibbleMask));
    }
}

void packedName(const std::uint8_t* nibbles, int length, char* out) {
    for (int i = 0; i < length; ++i) {
        const unsigned code =
            (nibbles[2 * i] & Nibble) | ((nibbles[2 * i + 1] & Nibble) << NibbleBits);
        out[i] = code >= FirstPrintable && code <= LastPrintable ? static_cast<char>(code) : '?';
    }
    out[length] = '\0';
}
