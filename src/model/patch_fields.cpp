// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/patch_fields.h"

#include <cstdio>
#include <cstring>

#include "model/packed_words.h"

namespace {

// Describes a patch's parameters in two tables and uses them for every access to the packed
// nibbles. A field row gives word, lowest bit and width, which commonBits and partBits turn into a
// nibble position for packedBits and setPackedBits. The per-parameter functions find the row from
// an offset first, with the name nibbles handled apart because no row covers them. patchValueText
// turns a value already read into panel text, using the row's display kind. Parts count from 1
// here, and part 0 means a common field.
const char* const ChorusTypes[] = {"Chorus 1", "Chorus 2", "FB-Chorus", "Flanger", "Short Delay"};
const char* const ChorusOutModes[] = {"Pre-Reverb", "Post-Reverb"};
const char* const ReverbTypes[] = {"Room 1", "Room 2", "Room 3", "Hall 1",
                                   "Hall 2", "Gate",   "Delay",  "Cross-Delay"};
// The position is the stored value, so the nineteen names answer to 0..18, the range of the three
// Controller Param fields. Inserting a name in the middle would relabel the values after it.
const char* const ControlledParameters[] = {
    "Timbre Level",    "Env Attack",      "Env Decay",     "Env Sustain",   "Env Release",
    "Auto Bend Depth", "Auto Bend Rate",  "Detune Depth",  "Vib Rate",      "Vib Waveform",
    "Vib Depth",       "Vib Delay",       "Vib Rise Time", "Vib Mod Depth", "Chorus Level",
    "Chorus Rate",     "Chorus Feedback", "Reverb Level",  "Delay Feedback"};
// U-220 names; factory patches also hold 5 and 6, shown as numbers.
const char* const OutputAssigns[] = {"Dry", "Reverb", "Chorus", "Dir 1", "Dir 2"};

// Taking the array by reference keeps its length; as a pointer, sizeof would give the pointer's
// size. Each count thus follows its list of names.
constexpr std::uint8_t count(const auto& names) {
    return static_cast<std::uint8_t>(sizeof names / sizeof names[0]);
}

constexpr std::uint8_t Nibble = 0x0F;
constexpr int NibbleBits = 4;
constexpr int CentrePan = 7;
constexpr int RandomPan = 15;
constexpr int ChannelOff = 16;
constexpr int ControllerOff = 63;
constexpr int FeedbackZero = 32;

// Fills the last three members of a row: shown, names and nameCount. Rows without names get a null
// pointer and 0, which patchValueText leaves alone because it reads them for Choice alone.
#define CHOICE(names) PatchShown::Choice, names, count(names)
#define PLAIN(shown) PatchShown::shown, nullptr, 0

} // namespace

// Name, address cc, word after the name (nibbles 24 + 4 word), lowest bit, width, range.
const PatchField PatchCommonFields[PatchCommonFieldCount] = {
    {"Chorus Type", 0x18, 1, 13, 3, 0, 4, CHOICE(ChorusTypes)},
    {"Chorus Out Mode", 0x19, 3, 15, 1, 0, 1, CHOICE(ChorusOutModes)},
    // The owner's manual swaps delay and level; these are the addresses the unit answers.
    {"Chorus Delay", 0x1A, 2, 0, 5, 0, 31, PLAIN(Number)},
    {"Chorus Level", 0x1B, 0, 6, 5, 0, 31, PLAIN(Number)},
    {"Chorus Rate", 0x1C, 0, 0, 5, 0, 31, PLAIN(Number)},
    {"Chorus Depth", 0x1D, 0, 11, 5, 0, 31, PLAIN(Number)},
    {"Chorus Feedback", 0x1E, 1, 7, 6, 1, 63, PLAIN(Feedback)},
    {"Reverb Type", 0x1F, 3, 12, 3, 0, 7, CHOICE(ReverbTypes)},
    {"Reverb Time", 0x20, 1, 0, 5, 0, 31, PLAIN(Number)},
    {"Reverb Level", 0x21, 3, 0, 5, 0, 31, PLAIN(Number)},
    {"Delay Feedback", 0x22, 2, 11, 5, 0, 31, PLAIN(Number)},
    {"Controller 1", 0x23, 4, 0, 7, 0, 63, PLAIN(Controller)},
    {"Controller 1 Param", 0x24, 4, 8, 5, 0, 18, CHOICE(ControlledParameters)},
    {"Controller 2", 0x25, 5, 0, 7, 0, 63, PLAIN(Controller)},
    {"Controller 2 Param", 0x26, 5, 8, 5, 0, 18, CHOICE(ControlledParameters)},
    {"Controller 3", 0x27, 6, 0, 7, 0, 63, PLAIN(Controller)},
    {"Controller 3 Param", 0x28, 6, 8, 5, 0, 18, CHOICE(ControlledParameters)},
    {"Rhythm Set-up", 0x60, 7, 5, 2, 0, 3, PLAIN(OneBased)},
    {"Rhythm Voice Reserve", 0x61, 7, 0, 5, 0, 30, PLAIN(Number)},
    {"Rhythm Channel", 0x62, 7, 8, 5, 0, 16, PLAIN(Channel)},
    {"Rhythm Level", 0x63, 8, 0, 7, 0, 127, PLAIN(Number)},
    {"Rhythm Level Boost", 0x64, 8, 7, 1, 0, 1, PLAIN(OnOff)},
    {"Rhythm Rx Volume", 0x65, 7, 14, 1, 0, 1, PLAIN(OnOff)},
    {"Rhythm Rx Hold", 0x66, 7, 13, 1, 0, 1, PLAIN(OnOff)},
};

// Name, i of 10 05 (16 (p - 1) + i), word of the part's four, lowest bit, width, range.
const PatchField PatchPartFields[PatchPartFieldCount] = {
    {"Timbre", 0x0, 0, 0, 7, 0, 127, PLAIN(OneBased)},
    {"Voice Reserve", 0x1, 0, 8, 5, 0, 30, PLAIN(Number)},
    {"Channel", 0x2, 1, 0, 5, 0, 16, PLAIN(Channel)},
    {"Key Low", 0x3, 2, 0, 7, 0, 127, PLAIN(Note)},
    {"Key High", 0x4, 2, 8, 7, 0, 127, PLAIN(Note)},
    // U-220: velocity level and threshold; U-20: velocity low and high.
    {"Velocity Level", 0x5, 3, 0, 7, 0, 127, PLAIN(Number)},
    {"Velocity Threshold", 0x6, 3, 8, 7, 0, 127, PLAIN(Number)},
    // The owner's manual swaps level and output assign.
    {"Level", 0x7, 1, 5, 7, 0, 127, PLAIN(Number)},
    {"Output Assign", 0x8, 0, 13, 3, 0, 4, CHOICE(OutputAssigns)},
    {"Pan", 0x9, 1, 12, 4, 0, 15, PLAIN(Pan)},
    {"Rx Volume", 0xA, 0, 7, 1, 0, 1, PLAIN(OnOff)},
    {"Rx Pan", 0xB, 2, 15, 1, 0, 1, PLAIN(OnOff)},
    {"Rx Hold", 0xC, 2, 7, 1, 0, 1, PLAIN(OnOff)},
};

#undef CHOICE
#undef PLAIN

namespace {

// Word 7 starts at nibble 24 + 28 = 52. Word 8, the last common one, ends at nibble 59, just
// before part 1.
PackedBits commonBits(const PatchField& field) {
    return {PatchWordsOffset + 4 * field.word, field.lowBit, field.width};
}

// Part 2, word 1 starts at nibble 60 + 16 + 4 = 80. The part must be 1..6 and is not checked: 0
// would land at nibble 44, among the common words.
PackedBits partBits(int part, const PatchField& field) {
    return {PatchPartsNibble + PatchPartNibbles * (part - 1) + 4 * field.word, field.lowBit,
            field.width};
}

} // namespace

unsigned patchCommonValue(const PackedPatch& patch, const PatchField& field) {
    return packedBits(patch.nibbles, commonBits(field));
}

// The row's min and max are not applied, only its width: Chorus Type has a range of 0..4 but its
// three bits take up to 7. A caller that wants the editor's range must limit the value first.
void setPatchCommonValue(PackedPatch& patch, const PatchField& field, unsigned value) {
    setPackedBits(patch.nibbles, commonBits(field), value);
}

unsigned patchPartValue(const PackedPatch& patch, int part, const PatchField& field) {
    return packedBits(patch.nibbles, partBits(part, field));
}

void setPatchPartValue(PackedPatch& patch, int part, const PatchField& field, unsigned value) {
    setPackedBits(patch.nibbles, partBits(part, field), value);
}

// Gives null for the name offsets 0..23 as well as for gaps, so callers that accept name bytes
// must test for them first. A null result can still leave part set to 1..6, when the offset lies
// in a part's unused bytes; the pointer decides, not the part.
const PatchField* patchFieldAt(int offset, int& part) {
    part = 0;
    if (offset < 0 || offset >= PatchParametersSize) return nullptr;
    if (offset < PatchPartsOffset) {
        for (const PatchField& field : PatchCommonFields)
            if (field.address == offset) return &field;
        return nullptr;
    }
    // Offset 147 lies 19 past the first part, giving part 2 and index 3, Key Low. The index goes
    // straight into PatchPartFields, so row i must keep address i; indices 13..15 hold no
    // parameter.
    part = (offset - PatchPartsOffset) / PatchPartStride + 1;
    const int index = (offset - PatchPartsOffset) % PatchPartStride;
    return index < PatchPartFieldCount ? &PatchPartFields[index] : nullptr;
}

// The reverse of patchFieldAt: Key Low (address 3) of part 2 gives 128 + 16 + 3 = 147. The field
// must come from the table that fits the part, as both tables' addresses share one type.
int patchFieldOffset(const PatchField& field, int part) {
    return part == 0 ? field.address
                     : PatchPartsOffset + PatchPartStride * (part - 1) + field.address;
}

// On false, byte is left as it was.
bool patchParameterByte(const PackedPatch& patch, int offset, std::uint8_t& byte) {
    if (offset >= 0 && offset < PatchWordsOffset) {
        byte = patch.nibbles[offset] & Nibble;
        return true;
    }
    int part = 0;
    const PatchField* field = patchFieldAt(offset, part);
    if (!field) return false;
    byte = static_cast<std::uint8_t>(part == 0 ? patchCommonValue(patch, *field)
                                               : patchPartValue(patch, part, *field));
    return true;
}

// A byte too large for its field is cut, not refused: 130 written to the 7-bit Timbre field stores
// 2 and still returns true. False means just that the offset holds no parameter.
bool setPatchParameterByte(PackedPatch& patch, int offset, std::uint8_t byte) {
    if (offset >= 0 && offset < PatchWordsOffset) {
        // Only the low four bits change; whatever the upper four held stays, as setPackedBits does
        // for the other fields.
        patch.nibbles[offset] =
            static_cast<std::uint8_t>((patch.nibbles[offset] & ~Nibble) | (byte & Nibble));
        return true;
    }
    int part = 0;
    const PatchField* field = patchFieldAt(offset, part);
    if (!field) return false;
    if (part == 0)
        setPatchCommonValue(patch, *field, byte);
    else
        setPatchPartValue(patch, part, *field, byte);
    return true;
}

void patchName(const PackedPatch& patch, char out[PatchNameLength + 1]) {
    packedName(patch.nibbles, PatchNameLength, out);
}

// Text beyond 12 characters is dropped, and shorter text is filled with blanks so that nothing of
// the old name remains.
void setPatchName(PackedPatch& patch, const char* text) {
    const std::size_t length = std::strlen(text);
    for (int i = 0; i < PatchNameLength; ++i) {
        // Going through unsigned char keeps a character above 0x7F from turning negative before
        // the shift. 'A' (0x41) then writes 1 to nibble 2i and 4 to nibble 2i + 1.
        const auto code =
            static_cast<unsigned char>(static_cast<std::size_t>(i) < length ? text[i] : ' ');
        // The result can be ignored, since offsets 0..23 are all name nibbles and the write is
        // accepted.
        setPatchParameterByte(patch, 2 * i, code & Nibble);
        setPatchParameterByte(patch, 2 * i + 1, static_cast<std::uint8_t>(code >> NibbleBits));
    }
}

// size is the whole buffer, closing zero included; longer text is cut to fit. Values beyond a
// field's editor range can arrive here, because its bits may hold more than its max.
void patchValueText(const PatchField& field, unsigned value, char* out, int size) {
    static const char* const Notes[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                        "F#", "G",  "G#", "A",  "A#", "B"};
    const auto n = static_cast<std::size_t>(size);
    const int v = static_cast<int>(value);
    switch (field.shown) {
    case PatchShown::Number: std::snprintf(out, n, "%d", v); return;
    case PatchShown::OneBased: std::snprintf(out, n, "%d", v + 1); return;
    case PatchShown::Channel:
        // Stored 0..15 show as 1..16 and 16 as OFF. The five bits can also hold 17..31, which
        // appear unchanged.
        if (v == ChannelOff)
            std::snprintf(out, n, "OFF");
        else
            std::snprintf(out, n, "%d", v < ChannelOff ? v + 1 : v);
        return;
    // 60 gives C and 60 / 12 - 1 = 4, so C4; the ends of the range, 0 and 127, give C-1 and G9.
    case PatchShown::Note: std::snprintf(out, n, "%s%d", Notes[v % 12], v / 12 - 1); return;
    case PatchShown::Choice:
        // This test keeps the read inside names: Output Assign has three bits but five names, so
        // 5..7 are printed as numbers.
        if (v < field.nameCount)
            std::snprintf(out, n, "%s", field.names[v]);
        else
            std::snprintf(out, n, "%d", v);
        return;
    // The sign is printed for zero too: 1 shows as -31, 32 as +0 and 63 as +31.
    case PatchShown::Feedback: std::snprintf(out, n, "%+d", v - FeedbackZero); return;
    case PatchShown::Controller:
        // The field is seven bits wide, so 64..127 can occur and also read as Off.
        if (v >= ControllerOff)
            std::snprintf(out, n, "Off");
        else
            std::snprintf(out, n, "CC %d", v <= 5 ? v : v <= 30 ? v + 1 : v + 33);
        // The steps leave out CC 6 and CC 32-63: 5 stays 5, 6 becomes 7, 30 becomes 31, 31 becomes
        // 64 and 62 becomes 95.
        return;
    case PatchShown::Pan:
        if (v == CentrePan)
            std::snprintf(out, n, "Centre");
        else if (v == RandomPan)
            std::snprintf(out, n, "Random");
        else
            std::snprintf(out, n, "%d", v);
        return;
    case PatchShown::OnOff: std::snprintf(out, n, "%s", v ? "On" : "Off"); return;
    }
}
