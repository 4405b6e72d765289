// SPDX-License-Identifier: GPL-3.0-or-later
// A rhythm set-up: 1568 nibbles packed (instrument_areas.h), the name, the bender range,
// then six words for each of the keys 35..98, and the table of where each field lies.
// A set-up keeps its nibbles as they came; only the fields below are ever changed.
#pragma once

#include <cstdint>

#include "model/instrument_areas.h"

struct PackedRhythm {
    std::uint8_t nibbles[PackedRhythmSize];
};

constexpr int RhythmNameLength = 12;
constexpr int RhythmFirstKey = 35;
constexpr int RhythmKeyCount = 64;   // 35..98
constexpr int RhythmKeysNibble = 28; // key k's words at 28 + 24 (k - 35)
constexpr int RhythmKeyNibbles = 24; // six words

struct RhythmField {
    const char* name;
    std::uint8_t word; // of the common word (nibbles 24-27) or of a key's six
    std::uint8_t lowBit;
    std::uint8_t width;
};

constexpr int RhythmCommonFieldCount = 2;
constexpr int RhythmKeyFieldCount = 20;
extern const RhythmField RhythmCommonFields[RhythmCommonFieldCount];
extern const RhythmField RhythmKeyFields[RhythmKeyFieldCount];

unsigned rhythmCommonValue(const PackedRhythm& setup, const RhythmField& field);
void setRhythmCommonValue(PackedRhythm& setup, const RhythmField& field, unsigned value);
// key is the note number, 35..98.
unsigned rhythmKeyValue(const PackedRhythm& setup, int key, const RhythmField& field);
void setRhythmKeyValue(PackedRhythm& setup, int key, const RhythmField& field, unsigned value);
