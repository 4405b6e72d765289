// SPDX-License-Identifier: GPL-3.0-or-later
// A rhythm set-up: 1568 nibbles packed (instrument_areas.h), the name, the bender range,
// then six words for each of the keys 35..98, and the table of where each field lies.
// A set-up keeps its nibbles as they came; only the fields below are ever changed.
#pragma once

#include <cstdint>

#include "model/field_values.h"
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
    std::uint8_t min; // the editor's range; the instrument may hold values beyond it
    std::uint8_t max;
    FieldShown shown;
    const char* const* names;
    std::uint8_t nameCount;
};

enum class RhythmCommon : std::uint8_t { BenderLower, BenderUpper, Count };
enum class RhythmKey : std::uint8_t {
    ToneNumber,
    ToneMedium,
    Detune,
    PitchFine,
    PitchCoarse,
    AutoBendRate,
    AutoBendDepth,
    PolyAtPitch,
    ChannelAtPitch,
    EnvelopeMode,
    VelocitySens,
    Attack,
    Decay,
    Release,
    SourceKey,
    MuteNote,
    Pan,
    Level,
    Output,
    Random,
    Count
};
constexpr int RhythmCommonFieldCount = static_cast<int>(RhythmCommon::Count);
constexpr int RhythmKeyFieldCount = static_cast<int>(RhythmKey::Count);

#define KORVA_SHOWN(shown) FieldShown::shown, nullptr, 0

// Name, word, lowest bit, width, range. The ranges are the fields' widths, as no
// smaller range is known.
inline constexpr RhythmField RhythmCommonFields[RhythmCommonFieldCount] = {
    {"Bender Lower", 0, 0, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Bender Upper", 0, 5, 4, 0, 15, KORVA_SHOWN(Number)},
};

// Name, word of the key's six, lowest bit, width, range.
inline constexpr RhythmField RhythmKeyFields[RhythmKeyFieldCount] = {
    {"Tone Number", 0, 0, 7, 0, 127, KORVA_SHOWN(OneBased)},
    {"Tone Medium", 0, 7, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Detune", 0, 12, 4, 0, 15, KORVA_SHOWN(Number)},
    {"Pitch Fine", 1, 0, 7, 0, 127, KORVA_SHOWN(Number)},
    {"Pitch Coarse", 1, 7, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Auto Bend Rate", 1, 12, 4, 0, 15, KORVA_SHOWN(Number)},
    {"Auto Bend Depth", 2, 0, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Poly-AT Pitch", 2, 5, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Ch.-AT Pitch", 2, 10, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Envelope Mode", 2, 15, 1, 0, 1, KORVA_SHOWN(Number)},
    {"Velocity Sens", 3, 0, 4, 0, 15, KORVA_SHOWN(Number)},
    {"Attack", 3, 4, 4, 0, 15, KORVA_SHOWN(Number)},
    {"Decay", 3, 8, 4, 0, 15, KORVA_SHOWN(Number)},
    {"Release", 3, 12, 4, 0, 15, KORVA_SHOWN(Number)},
    {"Source Key", 4, 0, 7, 0, 127, KORVA_SHOWN(Note)},
    {"Mute Note", 4, 8, 7, 0, 127, KORVA_SHOWN(Note)},
    {"Pan", 5, 0, 4, 0, 15, KORVA_SHOWN(Pan)},
    {"Level", 5, 4, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Output", 5, 9, 2, 0, 3, KORVA_SHOWN(Number)},
    {"Random", 5, 11, 4, 0, 15, KORVA_SHOWN(Number)},
};

#undef KORVA_SHOWN

constexpr const RhythmField& rhythmField(RhythmCommon id) {
    return RhythmCommonFields[static_cast<int>(id)];
}
constexpr const RhythmField& rhythmField(RhythmKey id) {
    return RhythmKeyFields[static_cast<int>(id)];
}

unsigned rhythmCommonValue(const PackedRhythm& setup, const RhythmField& field);
void setRhythmCommonValue(PackedRhythm& setup, const RhythmField& field, unsigned value);
// key is the note number, 35..98.
unsigned rhythmKeyValue(const PackedRhythm& setup, int key, const RhythmField& field);
void setRhythmKeyValue(PackedRhythm& setup, int key, const RhythmField& field, unsigned value);

// The 12 characters of the name, trailing blanks kept; bytes outside 0x20..0x7E as '?'.
void rhythmName(const PackedRhythm& setup, char out[RhythmNameLength + 1]);
