// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/rhythm_fields.h"

#include "model/packed_words.h"

const RhythmField RhythmCommonFields[RhythmCommonFieldCount] = {
    {"Bender Lower", 0, 0, 5},
    {"Bender Upper", 0, 5, 4},
};

// Name, word of the key's six, lowest bit, width.
const RhythmField RhythmKeyFields[RhythmKeyFieldCount] = {
    {"Tone Number", 0, 0, 7},     {"Tone Medium", 0, 7, 5},   {"Detune", 0, 12, 4},
    {"Pitch Fine", 1, 0, 7},      {"Pitch Coarse", 1, 7, 5},  {"Auto Bend Rate", 1, 12, 4},
    {"Auto Bend Depth", 2, 0, 5}, {"Poly-AT Pitch", 2, 5, 5}, {"Ch.-AT Pitch", 2, 10, 5},
    {"Envelope Mode", 2, 15, 1},  {"Velocity Sens", 3, 0, 4}, {"Attack", 3, 4, 4},
    {"Decay", 3, 8, 4},           {"Release", 3, 12, 4},      {"Source Key", 4, 0, 7},
    {"Mute Note", 4, 8, 7},       {"Pan", 5, 0, 4},           {"Level", 5, 4, 5},
    {"Output", 5, 9, 2},          {"Random", 5, 11, 4},
};

namespace {

constexpr int NibblesPerWord = 4;

PackedBits commonBits(const RhythmField& field) {
    return {2 * RhythmNameLength + NibblesPerWord * field.word, field.lowBit, field.width};
}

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
