// SPDX-License-Identifier: GPL-3.0-or-later
// The demo contents of the virtual instrument's 128 memory timbres: sixteen families of
// eight variations each, built on the part voicings, every byte inside its range.
#include <cstdio>
#include <cstring>

#include "ports/sim/virtual_instrument.h"

#include "model/packed_timbre.h"

namespace {

// Splits a slot number into a family and a variation, starts from one of the six part voicings,
// overwrites its name and five parameters, and packs the result. The VirtualInstrument constructor
// calls this for each slot to fill its memory area.
constexpr int Variations = 8;
constexpr const char* Families[MemoryTimbreCount / Variations] = {
    "PIANO", "E.PIANO", "STRINGS", "BASS", "BRASS",  "BELLS", "ORGAN", "CHOIR",
    "FLUTE", "GUITAR",  "SYNTH",   "PAD",  "MALLET", "HARP",  "REED",  "LEAD",
};

enum : int { ToneNumber = 25, TimbreLevel = 26, PitchFine = 34, Detune = 41, VibRate = 42 };

} // namespace

PackedTimbre VirtualInstrument::demoMemoryTimbre(int slot) {
    const int family = slot / Variations;
    const int variation = slot % Variations;
    // Sixteen families share six voicings, so they wrap: slot 50 is family 6, variation 2, and
    // takes part 1.
    const Memory part = demoTimbre(family % PartCount + 1);
    TimbreBlock block;
    std::memcpy(block.bytes, part.data(), TimbreSize);
    char name[TimbreNameLength + 1];
    std::snprintf(name, sizeof name, "%-9s %d", Families[family], variation + 1);
    for (int i = 0; i < TimbreNameLength; ++i) {
        // The text is 11 characters long, so its terminator is stored as a blank. The low nibble
        // goes first: 'P' (0x50) becomes 0, 5.
        const auto code = static_cast<unsigned char>(name[i] ? name[i] : ' ');
        block.bytes[2 * i] = code % 16;
        block.bytes[2 * i + 1] = code / 16;
    }
    block.bytes[ToneNumber] = static_cast<std::uint8_t>(slot);
    // Runs from 90 to 118, within seven bits.
    block.bytes[TimbreLevel] = static_cast<std::uint8_t>(90 + 4 * variation);
    block.bytes[PitchFine] = static_cast<std::uint8_t>(60 + variation);
    block.bytes[Detune] = static_cast<std::uint8_t>(variation);
    block.bytes[VibRate] = static_cast<std::uint8_t>(16 + 5 * variation);
    return packTimbre(block);
}
