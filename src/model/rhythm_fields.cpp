// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/rhythm_fields.h"

#include "model/packed_words.h"

namespace {

constexpr int NibblesPerWord = 4;

// Both common fields share word 0, nibbles 24-27. Bender Upper, bits 5 to 8, straddles nibbles 25
// and 26.
PackedBits commonBits(const RhythmField& field) {
    return {2 * RhythmNameLength + NibblesPerWord * field.word, field.lowBit, field.width};
}

// key must be 35..98: word 5 of key 36 begins at 28 + 24 + 20 = 72, while key 34 would begin at 4,
// inside the name.
PackedBits keyBits(int key, const RhythmField& field) {
    return {RhythmKeysNibble + RhythmKeyNibbles * (key - RhythmFirstKey) +
                NibblesPerWord * field.word,
            field.lowBit, field.width};
}

} // namespace

unsigned rhythmCommonValue(const PackedRhythm& setup, const RhythmField& field) {
    return packedBits(setup.nibbles, commonBits(field));
}

void setRhythmCommonValue(PackedRhythm& setup, const RhythmField& field, unsigned value) {
    setPackedBits(setup.nibbles, commonBits(field), value);
}

unsigned rhythmKeyValue(const PackedRhythm& setup, int key, const RhythmField& field) {
    return packedBits(setup.nibbles, keyBits(key, field));
}

void setRhythmKeyValue(PackedRhythm& setup, int key, const RhythmField& field, unsigned value) {
    setPackedBits(setup.nibbles, keyBits(key, field), value);
}

void rhythmName(const PackedRhythm& setup, char out[RhythmNameLength + 1]) {
    packedName(setup.nibbles, RhythmNameLength, out);
}

void setRhythmName(PackedRhythm& setup, const char* text) {
    bool ended = false;
    for (int i = 0; i < RhythmNameLength; ++i) {
        // Once set, ended stops text from being read past its terminator; the remaining characters
        // become blanks.
        ended = ended || text[i] == '\0';
        // Unsigned, so that a code such as 0xE9 splits into 9 and 14; a negative char would shift
        // to a byte above 15.
        const auto code = static_cast<unsigned char>(ended ? ' ' : text[i]);
        // The whole byte is replaced here, upper four bits included, unlike in setPatchName.
        setup.nibbles[2 * i] = code & 0x0F;
        setup.nibbles[2 * i + 1] = static_cast<std::uint8_t>(code >> 4);
    }
}
