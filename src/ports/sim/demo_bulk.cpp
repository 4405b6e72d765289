// SPDX-License-Identifier: GPL-3.0-or-later
// The demo contents of the virtual instrument's set-up area, patches and rhythm set-ups:
// our own, every field inside its range, and some bits no field names set, as units
// hold them, so that what keeps them whole is seen to.
#include <cstdio>
#include <cstring>

#include "model/patch_fields.h"
#include "model/rhythm_fields.h"
#include "ports/sim/virtual_instrument.h"

namespace {

// Builds the starting bytes of the instrument's bulk areas, one area per call of demoBulkArea,
// which sizes the area from its kind and fills it by formula or from packed units. demoPatch and
// demoRhythm start from zeroed nibbles, write the name themselves and place the rest through the
// model's field setters, so what is not set here stays 0. The contents follow from slot, set-up
// and byte index alone. Edit and memory areas share the builders, so unit n of one starts out
// equal to unit n of the other.
constexpr const char* PatchThemes[8] = {"STAGE", "SPLIT", "LAYER", "ORCH",
                                        "BAND",  "DRUMS", "SEQ",   "LIVE"};
// PatchCount must be a multiple of 8: slot / PatchVariations indexes PatchThemes, and with a
// remainder the last slots would reach past its eight entries.
constexpr int PatchVariations = PatchCount / 8;
constexpr std::uint8_t PatchPadding[4] = {6, 5, 3, 3};
constexpr std::uint8_t PartReserves[PartAreaCount] = {6, 6, 4, 4, 2, 2}; // and 6 for rhythm

// These four enums are positions in the model's field tables (common, part, rhythm and key
// fields), not nibble offsets; reordering a table sends the demo values to other fields.
enum : int { ChorusFeedback = 6, ReverbTime = 8, ReverbLevel = 9, Controller1 = 11 };
enum : int { Timbre = 0, Reserve, Channel, KeyLow, KeyHigh, VelLow, VelHigh, Level, Output, Pan };
enum : int { RhythmSetup = 17, RhythmReserve, RhythmChannel, RhythmLevel };
enum : int { ToneNumber = 0, SourceKey = 14, KeyPan = 16, KeyLevel = 17 };

// text is 12 characters.
void setName(std::uint8_t* nibbles, const char* text) {
    // The low half goes first: 'S' is 0x53 and is stored as 3, 5. No terminator is looked for, so
    // a shorter text must be padded.
    for (int i = 0; i < 12; ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        nibbles[2 * i] = code & 0x0F;
        nibbles[2 * i + 1] = static_cast<std::uint8_t>(code >> 4);
    }
}

PackedPatch demoPatch(int slot) {
    PackedPatch patch{};
    char name[32];
    // Ten padded columns, a space and one digit make the 12 characters setName reads. This holds
    // while PatchVariations is at most 9; a two-digit number would lose its last digit.
    std::snprintf(name, sizeof name, "%-10s %d", PatchThemes[slot / PatchVariations],
                  slot % PatchVariations + 1);
    setName(patch.nibbles, name);
    setPatchCommonValue(patch, PatchCommonFields[ChorusFeedback], 32);
    setPatchCommonValue(patch, PatchCommonFields[ReverbTime], 10 + slot % 16);
    setPatchCommonValue(patch, PatchCommonFields[ReverbLevel], 20);
    for (int c = 0; c < 3; ++c)
        setPatchCommonValue(patch, PatchCommonFields[Controller1 + 2 * c], 63);
    setPatchCommonValue(patch, PatchCommonFields[RhythmSetup], static_cast<unsigned>(slot % 4));
    setPatchCommonValue(patch, PatchCommonFields[RhythmReserve], 6);
    setPatchCommonValue(patch, PatchCommonFields[RhythmChannel], 9);
    setPatchCommonValue(patch, PatchCommonFields[RhythmLevel], 100);
    // Parts count from 1, channels and PartReserves from 0. KeyLow and VelLow are left at 0, so
    // each part covers 0 to 127. Slot 3, part 2 gets timbre 3 * 2 + 8 = 14, before the wrap at
    // MemoryTimbreCount.
    for (int part = 1; part <= PartAreaCount; ++part) {
        auto set = [&](int field, unsigned value) {
            setPatchPartValue(patch, part, PatchPartFields[field], value);
        };
        set(Timbre, static_cast<unsigned>((slot * 2 + (part - 1) * 8) % MemoryTimbreCount));
        set(Reserve, PartReserves[part - 1]);
        set(Channel, static_cast<unsigned>(part - 1));
        set(KeyHigh, 127);
        set(VelHigh, 127);
        set(Level, 100);
        set(Pan, 7);
    }
    // Bits 6-10 of the fourth word vary in units' patches; the padding is every unit's.
    patch.nibbles[37] |= static_cast<std::uint8_t>((slot % 4) << 2);
    // Replaces the last four nibbles outright, where the line above only adds bits to what the
    // setters wrote.
    std::memcpy(patch.nibbles + PackedPatchSize - 4, PatchPadding, 4);
    return patch;
}

PackedRhythm demoRhythm(int setup) {
    PackedRhythm rhythm{};
    char name[32];
    std::snprintf(name, sizeof name, "RHYTHM SET %d", setup + 1);
    setName(rhythm.nibbles, name);
    setRhythmCommonValue(rhythm, RhythmCommonFields[0], 2);
    setRhythmCommonValue(rhythm, RhythmCommonFields[1], 2);
    for (int key = RhythmFirstKey; key < RhythmFirstKey + RhythmKeyCount; ++key) {
        // Each set-up starts 16 tones further on: in set-up 1 the first key gets tone 16, the
        // fourth 19, wrapping after 127.
        setRhythmKeyValue(rhythm, key, RhythmKeyFields[ToneNumber],
                          static_cast<unsigned>((key - RhythmFirstKey + 16 * setup) % 128));
        setRhythmKeyValue(rhythm, key, RhythmKeyFields[SourceKey], static_cast<unsigned>(key));
        setRhythmKeyValue(rhythm, key, RhythmKeyFields[KeyPan], static_cast<unsigned>(key % 15));
        setRhythmKeyValue(rhythm, key, RhythmKeyFields[KeyLevel], 24);
    }
    return rhythm;
}

} // namespace

VirtualInstrument::BulkArea VirtualInstrument::demoBulkArea(BulkKind kind) {
    BulkArea area(static_cast<std::size_t>(bulkAreaBytes(kind)), 0);
    switch (kind) {
    case BulkKind::Setup:
        // 5 and 16 share no factor, so any 16 bytes in a row hold every nibble value once: 1, 6,
        // 11, 0, 5 and so on.
        for (std::size_t i = 0; i < area.size(); ++i)
            area[i] = static_cast<std::uint8_t>((i * 5 + 1) & 0x0F);
        break;
    case BulkKind::PatchEdit:
    case BulkKind::PatchMemory:
        // The copies fit only while bulkAreaBytes gives at least units * PackedPatchSize for this
        // kind.
        for (int slot = 0; slot < bulkAreaInfo(kind).units; ++slot) {
            const PackedPatch patch = demoPatch(slot);
            std::memcpy(area.data() + slot * PackedPatchSize, patch.nibbles, PackedPatchSize);
        }
        break;
    case BulkKind::RhythmEdit:
    case BulkKind::RhythmMemory:
        for (int setup = 0; setup < bulkAreaInfo(kind).units; ++setup) {
            const PackedRhythm rhythm = demoRhythm(setup);
            std::memcpy(area.data() + setup * PackedRhythmSize, rhythm.nibbles, PackedRhythmSize);
        }
        break;
    case BulkKind::PatchParameters: area.clear(); break; // a view of the patch edit buffer
    case BulkKind::Unknown: {
        // What it means is not known; a pattern of our own, as varied as a unit's.
        constexpr std::uint8_t Pattern[] = {4, 0, 8, 0, 0, 4};
        // The XOR value steps through 0 to 3 every 256 bytes, so neighbouring stretches differ:
        // byte 256 is Pattern[4] ^ 1 = 1.
        for (std::size_t i = 0; i < area.size(); ++i)
            area[i] = static_cast<std::uint8_t>(Pattern[i % std::size(Pattern)] ^ ((i / 256) & 3));
        break;
    }
    }
    return area;
}
