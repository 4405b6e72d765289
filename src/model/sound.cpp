// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sound.h"

#include <cstring>

#include "model/packed_timbre.h"
#include "model/patch_fields.h"
#include "model/rhythm_fields.h"

namespace {

// Turns a stored sound of one of four forms into two things a collection can use: a flat list of
// its parameter values without the name, and the name as text. A form picks its kind and exact
// size from one table, and the kind then picks the reader. Both timbre forms end in the same block
// layout, so a timbre gives equal values whichever form it came in. All functions only read the
// sound passed in and keep no state.
constexpr int NameNibbles = 2 * TimbreNameLength; // the same 12 characters in every form

struct FormInfo {
    SoundKind kind;
    int size;
};
// Indexed by the number of the SoundForm, so the rows must stay in the enum's order.
constexpr FormInfo FormTable[SoundFormCount] = {
    {SoundKind::Timbre, TimbreSize},
    {SoundKind::Timbre, PackedTimbreSize},
    {SoundKind::Patch, PackedPatchSize},
    {SoundKind::Rhythm, PackedRhythmSize},
};

// Indexed by the number of the SoundKind.
const char* const KindNames[] = {"timbre", "patch", "rhythm set-up"};

std::vector<std::uint8_t> timbreValues(const Sound& sound) {
    TimbreBlock block{};
    if (sound.form == SoundForm::TimbreBlock) {
        std::memcpy(block.bytes, sound.data.data(), TimbreSize);
    } else {
        PackedTimbre packed{};
        std::memcpy(packed.bytes, sound.data.data(), PackedTimbreSize);
        block = unpackTimbre(packed);
    }
    // Bytes 24 to 49 only, 26 values: two timbres that differ just in name give equal lists.
    return {block.bytes + NameNibbles, block.bytes + TimbreSize};
}

std::vector<std::uint8_t> patchValues(const Sound& sound) {
    PackedPatch patch{};
    std::memcpy(patch.nibbles, sound.data.data(), PackedPatchSize);
    std::vector<std::uint8_t> values;
    for (const PatchField& field : PatchCommonFields)
        values.push_back(static_cast<std::uint8_t>(patchCommonValue(patch, field)));
    // Parts count from 1 here, not 0.
    for (int part = 1; part <= PartAreaCount; ++part)
        for (const PatchField& field : PatchPartFields)
            values.push_back(static_cast<std::uint8_t>(patchPartValue(patch, part, field)));
    return values;
}

std::vector<std::uint8_t> rhythmValues(const Sound& sound) {
    PackedRhythm setup{};
    std::memcpy(setup.nibbles, sound.data.data(), PackedRhythmSize);
    std::vector<std::uint8_t> values;
    for (const RhythmField& field : RhythmCommonFields)
        values.push_back(static_cast<std::uint8_t>(rhythmCommonValue(setup, field)));
    for (int key = RhythmFirstKey; key < RhythmFirstKey + RhythmKeyCount; ++key)
        for (const RhythmField& field : RhythmKeyFields)
            values.push_back(static_cast<std::uint8_t>(rhythmKeyValue(setup, key, field)));
    return values;
}

} // namespace

SoundKind soundKind(SoundForm form) {
    return FormTable[static_cast<int>(form)].kind;
}
int soundFormSize(SoundForm form) {
    return FormTable[static_cast<int>(form)].size;
}
const char* soundKindName(SoundKind kind) {
    return KindNames[static_cast<int>(kind)];
}

std::vector<std::uint8_t> soundValues(const Sound& sound) {
    // The readers copy a fixed number of bytes with memcpy, so a shorter vector must be turned
    // away before they run.
    if (static_cast<int>(sound.data.size()) != soundFormSize(sound.form)) return {};
    switch (soundKind(sound.form)) {
    case SoundKind::Timbre: return timbreValues(sound);
    case SoundKind::Patch: return patchValues(sound);
    case SoundKind::Rhythm: return rhythmValues(sound);
    }
    return {};
}

std::string soundOwnName(const Sound& sound) {
    if (static_cast<int>(sound.data.size()) < NameNibbles) return {};
    std::string name;
    for (int i = 0; i < TimbreNameLength; ++i) {
        // Low half first: nibbles 1, 4 give 16 * 4 + 1 = 65, 'A'.
        const unsigned c = (16u * (sound.data[2 * i + 1] & 0x0F)) | (sound.data[2 * i] & 0x0F);
        // A zero character ends the name early.
        if (c == 0) break;
        name += (c >= 0x20 && c <= 0x7E) ? static_cast<char>(c) : '?';
    }
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}
