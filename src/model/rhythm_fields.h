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
    std::uint8_t parameter; // xx of the per-parameter address (below)
    std::uint8_t word;      // of the common word (nibbles 24-27) or of a key's six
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

// Per-parameter addresses, one byte a parameter: the set-up's own at 11 00 xx (its name's
// 24 nibbles at 00-17, then the bender range), key k's at 11 kk xx (kk = 23 + (k - 35),
// which is k itself), xx in the order of the packed form's fields. Neither the bases nor
// the order of xx is confirmed on a unit yet.
constexpr std::uint8_t RhythmParameterHigh = 0x11;
constexpr std::uint8_t RhythmCommonParameters = 0x00;
constexpr std::uint8_t rhythmKeyParameters(int key) {
    return static_cast<std::uint8_t>(0x23 + (key - RhythmFirstKey));
}

// Name, parameter, word, lowest bit, width, range. The ranges are the fields' widths, as
// no smaller range is known.
inline constexpr RhythmField RhythmCommonFields[RhythmCommonFieldCount] = {
    {"Bender Lower", 0x18, 0, 0, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Bender Upper", 0x19, 0, 5, 4, 0, 15, KORVA_SHOWN(Number)},
};

// Name, parameter, word of the key's six, lowest bit, width, range.
inline constexpr RhythmField RhythmKeyFields[RhythmKeyFieldCount] = {
    {"Tone Number", 0x00, 0, 0, 7, 0, 127, KORVA_SHOWN(OneBased)},
    {"Tone Medium", 0x01, 0, 7, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Detune", 0x02, 0, 12, 4, 0, 15, KORVA_SHOWN(Number)},
    {"Pitch Fine", 0x03, 1, 0, 7, 0, 127, KORVA_SHOWN(Number)},
    {"Pitch Coarse", 0x04, 1, 7, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Auto Bend Rate", 0x05, 1, 12, 4, 0, 15, KORVA_SHOWN(Number)},
    {"Auto Bend Depth", 0x06, 2, 0, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Poly-AT Pitch", 0x07, 2, 5, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Ch.-AT Pitch", 0x08, 2, 10, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Envelope Mode", 0x09, 2, 15, 1, 0, 1, KORVA_SHOWN(Number)},
    {"Velocity Sens", 0x0A, 3, 0, 4, 0, 15, KORVA_SHOWN(Number)},
    {"Attack", 0x0B, 3, 4, 4, 0, 15, KORVA_SHOWN(Number)},
    {"Decay", 0x0C, 3, 8, 4, 0, 15, KORVA_SHOWN(Number)},
    {"Release", 0x0D, 3, 12, 4, 0, 15, KORVA_SHOWN(Number)},
    {"Source Key", 0x0E, 4, 0, 7, 0, 127, KORVA_SHOWN(Note)},
    {"Mute Note", 0x0F, 4, 8, 7, 0, 127, KORVA_SHOWN(Note)},
    {"Pan", 0x10, 5, 0, 4, 0, 15, KORVA_SHOWN(Pan)},
    {"Level", 0x11, 5, 4, 5, 0, 31, KORVA_SHOWN(Number)},
    {"Output", 0x12, 5, 9, 2, 0, 3, KORVA_SHOWN(Number)},
    {"Random", 0x13, 5, 11, 4, 0, 15, KORVA_SHOWN(Number)},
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
void setRhythmName(PackedRhythm& setup, const char* text); // padded with blanks
