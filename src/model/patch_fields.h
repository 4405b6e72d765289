// SPDX-License-Identifier: GPL-3.0-or-later
// A patch: the multi-timbral set-up of the six parts and the rhythm part, 160 nibbles
// packed (instrument_areas.h), and the table of its parameters: where each lies in the
// packed form, at which per-parameter address, its range and how it is shown. A patch
// keeps its 160 nibbles as they came; only the fields below are ever changed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/field_values.h"
#include "model/instrument_areas.h"

struct PackedPatch {
    std::uint8_t nibbles[PackedPatchSize];
};

constexpr int PatchNameLength = 12; // characters, in nibbles 0-23, low nibble first
constexpr int PatchWordsOffset = 2 * PatchNameLength;
constexpr int PatchPartsNibble = 60; // part p's four words at 60 + 16 (p - 1)
constexpr int PatchPartNibbles = 16;

using PatchShown = FieldShown;

struct PatchField {
    const char* name;
    std::uint8_t address; // cc of 10 04 cc; for a part, i of 10 05 (16 (p - 1) + i)
    std::uint8_t word;    // after the name (common) or of the part's four words
    std::uint8_t lowBit;
    std::uint8_t width;
    std::uint8_t min; // the editor's range; the instrument may hold values beyond it
    std::uint8_t max;
    PatchShown shown;
    const char* const* names; // for Choice
    std::uint8_t nameCount;
};

// The fields by name: the index of each in its table, in the order of the addresses.
enum class PatchCommon : std::uint8_t {
    ChorusType,
    ChorusOutMode,
    ChorusDelay,
    ChorusLevel,
    ChorusRate,
    ChorusDepth,
    ChorusFeedback,
    ReverbType,
    ReverbTime,
    ReverbLevel,
    DelayFeedback,
    Controller1,
    Controller1Param,
    Controller2,
    Controller2Param,
    Controller3,
    Controller3Param,
    RhythmSetup,
    RhythmVoiceReserve,
    RhythmChannel,
    RhythmLevel,
    RhythmLevelBoost,
    RhythmRxVolume,
    RhythmRxHold,
    Count
};
enum class PatchPart : std::uint8_t {
    Timbre,
    VoiceReserve,
    Channel,
    KeyLow,
    KeyHigh,
    VelocityLow,
    VelocityHigh,
    Level,
    OutputAssign,
    Pan,
    RxVolume,
    RxPan,
    RxHold,
    Count
};
constexpr int PatchCommonFieldCount = static_cast<int>(PatchCommon::Count);
constexpr int PatchPartFieldCount = static_cast<int>(PatchPart::Count);

namespace patch_names {
inline constexpr const char* ChorusTypes[] = {"Chorus 1", "Chorus 2", "FB-Chorus", "Flanger",
                                              "Short Delay"};
inline constexpr const char* ChorusOutModes[] = {"Pre-Reverb", "Post-Reverb"};
inline constexpr const char* ReverbTypes[] = {"Room 1", "Room 2", "Room 3", "Hall 1",
                                              "Hall 2", "Gate",   "Delay",  "Cross-Delay"};
inline constexpr const char* ControlledParameters[] = {
    "Timbre Level",    "Env Attack",      "Env Decay",     "Env Sustain",   "Env Release",
    "Auto Bend Depth", "Auto Bend Rate",  "Detune Depth",  "Vib Rate",      "Vib Waveform",
    "Vib Depth",       "Vib Delay",       "Vib Rise Time", "Vib Mod Depth", "Chorus Level",
    "Chorus Rate",     "Chorus Feedback", "Reverb Level",  "Delay Feedback"};
inline constexpr const char* VelocityLevels[] = {"Above", "Below"};
// U-220 names; factory patches also hold 5 and 6, shown as numbers.
inline constexpr const char* OutputAssigns[] = {"Dry", "Reverb", "Chorus", "Dir 1", "Dir 2"};
template <std::size_t N> constexpr std::uint8_t count(const char* const (&)[N]) {
    return static_cast<std::uint8_t>(N);
}
} // namespace patch_names

#define KORVA_CHOICE(names)                                                                        \
    PatchShown::Choice, patch_names::names, patch_names::count(patch_names::names)
#define KORVA_PLAIN(shown) PatchShown::shown, nullptr, 0

// Name, address cc, word after the name (nibbles 24 + 4 word), lowest bit, width, range.
inline constexpr PatchField PatchCommonFields[PatchCommonFieldCount] = {
    {"Chorus Type", 0x18, 1, 13, 3, 0, 4, KORVA_CHOICE(ChorusTypes)},
    {"Chorus Out Mode", 0x19, 3, 15, 1, 0, 1, KORVA_CHOICE(ChorusOutModes)},
    // The owner's manual swaps delay and level; these are the addresses the unit answers.
    {"Chorus Delay", 0x1A, 2, 0, 5, 0, 31, KORVA_PLAIN(Number)},
    {"Chorus Level", 0x1B, 0, 6, 5, 0, 31, KORVA_PLAIN(Number)},
    {"Chorus Rate", 0x1C, 0, 0, 5, 0, 31, KORVA_PLAIN(Number)},
    {"Chorus Depth", 0x1D, 0, 11, 5, 0, 31, KORVA_PLAIN(Number)},
    {"Chorus Feedback", 0x1E, 1, 7, 6, 1, 63, KORVA_PLAIN(Feedback)},
    {"Reverb Type", 0x1F, 3, 12, 3, 0, 7, KORVA_CHOICE(ReverbTypes)},
    {"Reverb Time", 0x20, 1, 0, 5, 0, 31, KORVA_PLAIN(Number)},
    {"Reverb Level", 0x21, 3, 0, 5, 0, 31, KORVA_PLAIN(Number)},
    {"Delay Feedback", 0x22, 2, 11, 5, 0, 31, KORVA_PLAIN(Number)},
    {"Controller 1", 0x23, 4, 0, 7, 0, 63, KORVA_PLAIN(Controller)},
    {"Controller 1 Param", 0x24, 4, 8, 5, 0, 18, KORVA_CHOICE(ControlledParameters)},
    {"Controller 2", 0x25, 5, 0, 7, 0, 63, KORVA_PLAIN(Controller)},
    {"Controller 2 Param", 0x26, 5, 8, 5, 0, 18, KORVA_CHOICE(ControlledParameters)},
    {"Controller 3", 0x27, 6, 0, 7, 0, 63, KORVA_PLAIN(Controller)},
    {"Controller 3 Param", 0x28, 6, 8, 5, 0, 18, KORVA_CHOICE(ControlledParameters)},
    {"Rhythm Set-up", 0x60, 7, 5, 2, 0, 3, KORVA_PLAIN(OneBased)},
    {"Rhythm Voice Reserve", 0x61, 7, 0, 5, 0, 30, KORVA_PLAIN(Number)},
    {"Rhythm Channel", 0x62, 7, 8, 5, 0, 16, KORVA_PLAIN(Channel)},
    {"Rhythm Level", 0x63, 8, 0, 7, 0, 127, KORVA_PLAIN(Number)},
    {"Rhythm Level Boost", 0x64, 8, 7, 1, 0, 1, KORVA_PLAIN(OnOff)},
    {"Rhythm Rx Volume", 0x65, 7, 14, 1, 0, 1, KORVA_PLAIN(OnOff)},
    {"Rhythm Rx Hold", 0x66, 7, 13, 1, 0, 1, KORVA_PLAIN(OnOff)},
};

// Name, i of 10 05 (16 (p - 1) + i), word of the part's four, lowest bit, width, range.
inline constexpr PatchField PatchPartFields[PatchPartFieldCount] = {
    {"Timbre", 0x0, 0, 0, 7, 0, 127, KORVA_PLAIN(OneBased)},
    {"Voice Reserve", 0x1, 0, 8, 5, 0, 30, KORVA_PLAIN(Number)},
    {"Channel", 0x2, 1, 0, 5, 0, 16, KORVA_PLAIN(Channel)},
    {"Key Low", 0x3, 2, 0, 7, 0, 127, KORVA_PLAIN(Note)},
    {"Key High", 0x4, 2, 8, 7, 0, 127, KORVA_PLAIN(Note)},
    // U-220: velocity level and threshold; U-20: velocity low and high.
    {"Velocity Level", 0x5, 3, 0, 7, 0, 127, KORVA_PLAIN(Number)},
    {"Velocity Threshold", 0x6, 3, 8, 7, 0, 127, KORVA_PLAIN(Number)},
    // The owner's manual swaps level and output assign.
    {"Level", 0x7, 1, 5, 7, 0, 127, KORVA_PLAIN(Number)},
    {"Output Assign", 0x8, 0, 13, 3, 0, 4, KORVA_CHOICE(OutputAssigns)},
    {"Pan", 0x9, 1, 12, 4, 0, 15, KORVA_PLAIN(Pan)},
    {"Rx Volume", 0xA, 0, 7, 1, 0, 1, KORVA_PLAIN(OnOff)},
    {"Rx Pan", 0xB, 2, 15, 1, 0, 1, KORVA_PLAIN(OnOff)},
    {"Rx Hold", 0xC, 2, 7, 1, 0, 1, KORVA_PLAIN(OnOff)},
};

// The two velocity fields as each model holds them in the same places: the U-220 a
// velocity level (above or below) and its threshold, the U-20 the velocity range.
enum class InstrumentModel : std::uint8_t { U220, U20 };
inline constexpr PatchField U220VelocityFields[2] = {
    {"Velocity Level", 0x5, 3, 0, 7, 0, 1, KORVA_CHOICE(VelocityLevels)},
    {"Velocity Threshold", 0x6, 3, 8, 7, 1, 127, KORVA_PLAIN(Number)},
};
inline constexpr PatchField U20VelocityFields[2] = {
    {"Velocity Low", 0x5, 3, 0, 7, 0, 127, KORVA_PLAIN(Number)},
    {"Velocity High", 0x6, 3, 8, 7, 0, 127, KORVA_PLAIN(Number)},
};

#undef KORVA_CHOICE
#undef KORVA_PLAIN

constexpr const PatchField& patchField(PatchCommon id) {
    return PatchCommonFields[static_cast<int>(id)];
}
constexpr const PatchField& patchField(PatchPart id) {
    return PatchPartFields[static_cast<int>(id)];
}
// A part field as the model shows it: the velocity fields in its terms.
constexpr const PatchField& patchField(PatchPart id, InstrumentModel model) {
    const PatchField* velocity =
        model == InstrumentModel::U20 ? U20VelocityFields : U220VelocityFields;
    if (id == PatchPart::VelocityLow) return velocity[0];
    if (id == PatchPart::VelocityHigh) return velocity[1];
    return patchField(id);
}
// "U-220" or "U-20", as the settings name them; anything else is a U-220.
constexpr InstrumentModel instrumentModelNamed(const char* name) {
    return name[0] == 'U' && name[1] == '-' && name[2] == '2' && name[3] == '0' && !name[4]
               ? InstrumentModel::U20
               : InstrumentModel::U220;
}

// The part fields lie in the order of their addresses, so that i is the index.
static_assert([] {
    for (int i = 0; i < PatchPartFieldCount; ++i)
        if (PatchPartFields[i].address != i) return false;
    return true;
}());

// Common fields and part fields (part 1..6) read from and written into the packed form.
unsigned patchCommonValue(const PackedPatch& patch, const PatchField& field);
void setPatchCommonValue(PackedPatch& patch, const PatchField& field, unsigned value);
unsigned patchPartValue(const PackedPatch& patch, int part, const PatchField& field);
void setPatchPartValue(PackedPatch& patch, int part, const PatchField& field, unsigned value);

// The per-parameter area (10 04 00 on, offset as in instrument_areas.h) as a view of the
// packed form: name nibbles at cc 00-17, then one byte per field. An offset that holds
// no parameter reads as false and takes no write.
bool patchParameterByte(const PackedPatch& patch, int offset, std::uint8_t& byte);
bool setPatchParameterByte(PackedPatch& patch, int offset, std::uint8_t byte);

// The field at a per-parameter offset, and which part (0 for the common ones).
const PatchField* patchFieldAt(int offset, int& part);
int patchFieldOffset(const PatchField& field, int part); // part 0 for a common field

// The 12 characters of the name, trailing blanks kept; bytes outside 0x20..0x7E as '?'.
void patchName(const PackedPatch& patch, char out[PatchNameLength + 1]);
void setPatchName(PackedPatch& patch, const char* text); // padded with blanks
