// SPDX-License-Identifier: GPL-3.0-or-later
// The patch and rhythm set-up packed forms written down a second time, from the
// instrument's published layout and not from the program's tables: every field of the
// tables sets exactly the bits the layout gives it. Then three patches as an instrument
// holds them (unknown bits and padding set), read field by field.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/patch_fields.h"
#include "model/rhythm_fields.h"

namespace {

// Bits count from 0 at the least significant of a 16-bit word, both ends included, so 6-10 is five
// bits wide.
struct LayoutRow {
    const char* name; // as the program's table names the field
    int nibble;       // of the word's first nibble (part 1, or key 35)
    int firstBit;
    int lastBit;
};

// Nibbles 24-59 after the name, then part 1's words at 60: "chorus rate 0-4, chorus level
// 6-10, chorus depth 11-15" and so on.
const LayoutRow PatchCommonLayout[] = {
    {"Chorus Rate", 24, 0, 4},         {"Chorus Level", 24, 6, 10},
    {"Chorus Depth", 24, 11, 15},      {"Reverb Time", 28, 0, 4},
    {"Chorus Feedback", 28, 7, 12},    {"Chorus Type", 28, 13, 15},
    {"Chorus Delay", 32, 0, 4},        {"Delay Feedback", 32, 11, 15},
    {"Reverb Level", 36, 0, 4},        {"Reverb Type", 36, 12, 14},
    {"Chorus Out Mode", 36, 15, 15},   {"Controller 1", 40, 0, 6},
    {"Controller 1 Param", 40, 8, 12}, {"Controller 2", 44, 0, 6},
    {"Controller 2 Param", 44, 8, 12}, {"Controller 3", 48, 0, 6},
    {"Controller 3 Param", 48, 8, 12}, {"Rhythm Voice Reserve", 52, 0, 4},
    {"Rhythm Set-up", 52, 5, 6},       {"Rhythm Channel", 52, 8, 12},
    {"Rhythm Rx Hold", 52, 13, 13},    {"Rhythm Rx Volume", 52, 14, 14},
    {"Rhythm Level", 56, 0, 6},        {"Rhythm Level Boost", 56, 7, 7},
};

// Positions for part 1; the test moves them on by 16 nibbles, four words, for each later part.
const LayoutRow PatchPartLayout[] = {
    {"Timbre", 60, 0, 6},
    {"Rx Volume", 60, 7, 7},
    {"Voice Reserve", 60, 8, 12},
    {"Output Assign", 60, 13, 15},
    {"Channel", 64, 0, 4},
    {"Level", 64, 5, 11},
    {"Pan", 64, 12, 15},
    {"Key Low", 68, 0, 6},
    {"Rx Hold", 68, 7, 7},
    {"Key High", 68, 8, 14},
    {"Rx Pan", 68, 15, 15},
    {"Velocity Level", 72, 0, 6},
    {"Velocity Threshold", 72, 8, 14},
};

// Bender Upper runs over a nibble edge: bits 5-8 are the upper three bits of nibble 25 and the
// lowest of nibble 26.
const LayoutRow RhythmCommonLayout[] = {{"Bender Lower", 24, 0, 4}, {"Bender Upper", 24, 5, 8}};

const LayoutRow RhythmKeyLayout[] = {
    {"Tone Number", 28, 0, 6},     {"Tone Medium", 28, 7, 11},  {"Detune", 28, 12, 15},
    {"Pitch Fine", 32, 0, 6},      {"Pitch Coarse", 32, 7, 11}, {"Auto Bend Rate", 32, 12, 15},
    {"Auto Bend Depth", 36, 0, 4}, {"Poly-AT Pitch", 36, 5, 9}, {"Ch.-AT Pitch", 36, 10, 14},
    {"Envelope Mode", 36, 15, 15}, {"Velocity Sens", 40, 0, 3}, {"Attack", 40, 4, 7},
    {"Decay", 40, 8, 11},          {"Release", 40, 12, 15},     {"Source Key", 44, 0, 6},
    {"Mute Note", 44, 8, 14},      {"Pan", 48, 0, 3},           {"Level", 48, 4, 8},
    {"Output", 48, 9, 10},         {"Random", 48, 11, 14},
};

// The nibbles with every bit of the row's field set, by the layout's own arithmetic: a
// 16-bit word as four nibbles, the least significant first.
template <std::size_t Size> std::vector<int> onesAt(const LayoutRow& row, int shift) {
    // Starting from zeros makes the comparison cover the whole block: a setter that sets a bit
    // outside the row's field fails it.
    std::vector<int> nibbles(Size, 0);
    // Chorus Level, bits 6-10, gives 31 << 6 = 0x07C0, which the loop spreads over nibbles 24-27
    // as 0, C, 7, 0.
    const unsigned word = ((1u << (row.lastBit - row.firstBit + 1)) - 1) << row.firstBit;
    for (int k = 0; k < 4; ++k)
        nibbles[static_cast<std::size_t>(row.nibble + shift + k)] =
            static_cast<int>((word >> (4 * k)) & 0x0F);
    return nibbles;
}

// Taking the array by reference keeps its size in the type, so no length can be passed wrongly.
// Ints rather than bytes let a failed comparison print plain numbers.
template <std::size_t Size> std::vector<int> asInts(const std::uint8_t (&nibbles)[Size]) {
    return std::vector<int>(nibbles, nibbles + Size);
}

template <typename Field, std::size_t Count>
const Field* named(const Field (&fields)[Count], const char* name) {
    // Compares the text, since equal literals need not share an address. The pointer leads into
    // the table itself; nullptr means that no field has that name.
    for (const Field& field : fields)
        if (std::string(field.name) == name) return &field;
    return nullptr;
}

unsigned widest(const LayoutRow& row) {
    // Bits 0-4 give 31. The value is not shifted, because the setter moves it into place.
    return (1u << (row.lastBit - row.firstBit + 1)) - 1;
}

TEST(PatchLayout, EachCommonFieldSetsTheBitsThePublishedLayoutGivesIt) {
    // Equal counts, together with the lookup of each differently named row, mean that no field of
    // the table goes unchecked. A field added to the table needs its row here too.
    ASSERT_EQ(std::size(PatchCommonLayout), std::size(PatchCommonFields));
    for (const LayoutRow& row : PatchCommonLayout) {
        const PatchField* field = named(PatchCommonFields, row.name);
        // Has to stop the test, as the setter below goes through the pointer.
        ASSERT_NE(nullptr, field) << row.name;
        PackedPatch patch{};
        setPatchCommonValue(patch, *field, widest(row));
        EXPECT_EQ(onesAt<PackedPatchSize>(row, 0), asInts(patch.nibbles)) << row.name;
    }
}

TEST(PatchLayout, EachPartFieldSetsTheBitsThePublishedLayoutGivesIt) {
    ASSERT_EQ(std::size(PatchPartLayout), std::size(PatchPartFields));
    // The first part, the next one and the last: shifts of 0, 16 and 80 nibbles, which show a
    // wrong step between parts.
    for (const int part : {1, 2, 6})
        for (const LayoutRow& row : PatchPartLayout) {
            const PatchField* field = named(PatchPartFields, row.name);
            ASSERT_NE(nullptr, field) << row.name;
            PackedPatch patch{};
            setPatchPartValue(patch, part, *field, widest(row));
            EXPECT_EQ(onesAt<PackedPatchSize>(row, 16 * (part - 1)), asInts(patch.nibbles))
                << row.name << " of part " << part;
        }
}

TEST(RhythmLayout, EachFieldSetsTheBitsThePublishedLayoutGivesIt) {
    ASSERT_EQ(std::size(RhythmCommonLayout), std::size(RhythmCommonFields));
    ASSERT_EQ(std::size(RhythmKeyLayout), std::size(RhythmKeyFields));
    for (const LayoutRow& row : RhythmCommonLayout) {
        const RhythmField* field = named(RhythmCommonFields, row.name);
        ASSERT_NE(nullptr, field) << row.name;
        PackedRhythm setup{};
        setRhythmCommonValue(setup, *field, widest(row));
        EXPECT_EQ(onesAt<PackedRhythmSize>(row, 0), asInts(setup.nibbles)) << row.name;
    }
    // Keys are numbered from 35, so 60 is 25 keys on, a shift of 600 nibbles, and 98 a shift of
    // 1512.
    for (const int key : {35, 60, 98})
        for (const LayoutRow& row : RhythmKeyLayout) {
            const RhythmField* field = named(RhythmKeyFields, row.name);
            ASSERT_NE(nullptr, field) << row.name;
            PackedRhythm setup{};
            setRhythmKeyValue(setup, key, *field, widest(row));
            EXPECT_EQ(onesAt<PackedRhythmSize>(row, 24 * (key - 35)), asInts(setup.nibbles))
                << row.name << " of key " << key;
        }
}

// --- three patches as the instrument holds them, with their known values

struct PartValues {
    // Raw stored numbers. Level comes after the two key limits here, although its bits lie before
    // theirs in the patch, so keep to this order in the rows below.
    unsigned timbre, channel, keyLow, keyHigh, level, pan;
};

struct KnownPatch {
    // The lower half of each letter comes first: the first patch opens with 05, which is 0x50,
    // 'P'. Words likewise start with their least significant digit.
    const char* nibbles; // 160 hexadecimal digits, one a nibble
    const char* name;
    unsigned chorusType, chorusLevel, reverbType, reverbLevel, rhythmSetup, rhythmChannel;
    PartValues parts[6];
};

// Bit 5 of word 24, bits 6-10 of word 36 and the top of word 56 set as in factory data,
// the padding 6 5 3 3.
const KnownPatch KnownPatches[] = {
    {"059616e6f6023507c69647023245c001500045530000000000006094465a08a208c708b300f70a8414b3cbf700f7"
     "5840010708f700f76840010708f700f77840010708f700f78840010708f700f76533",
     "Piano Split ",
     0,
     16,
     3,
     20,
     0,
     9,
     {{0, 0, 0, 59, 100, 7},
      {32, 1, 60, 127, 90, 3},
      {5, 16, 0, 127, 0, 7},
      {6, 16, 0, 127, 0, 7},
      {7, 16, 0, 127, 0, 7},
      {8, 16, 0, 127, 0, 7}}},
    {"35472796e6763702051646027e7a81452005955c0000000000000601005a0c600ef04a0600f71c600cde4a0600f7"
     "2c6400a70bc600f73c68008f08f700f74e402ef789c300f7ff20f87708f700f76533",
     "Strings Pad ",
     2,
     31,
     4,
     25,
     3,
     16,
     {{64, 0, 36, 96, 127, 0},
      {65, 0, 36, 96, 110, 14},
      {66, 0, 48, 108, 80, 7},
      {67, 0, 0, 127, 64, 15},
      {100, 2, 24, 60, 127, 7},
      {127, 15, 0, 127, 60, 7}}},
    {"442757d6b2241637370202020200f108008ff557000000000000c292ff5a8a8010f708f700f79a4028c5c97300f7"
     "2840010708f700f73840010708f700f74840010708f700f79840010708f700f76533",
     "Drum+Bass   ",
     4,
     0,
     7,
     31,
     1,
     9,
     {{40, 1, 0, 127, 120, 7},
      {41, 2, 28, 55, 100, 5},
      {2, 16, 0, 127, 0, 7},
      {3, 16, 0, 127, 0, 7},
      {4, 16, 0, 127, 0, 7},
      {9, 16, 0, 127, 0, 7}}},
};

// GoogleTest finds this by the argument's type when it prints a parameter; without it the struct
// would appear as a dump of its bytes.
void PrintTo(const KnownPatch& patch, std::ostream* out) {
    *out << patch.name;
}

// Reads PackedPatchSize digits without looking for the end of the text, so the caller has to check
// the length first.
PackedPatch fromHex(const char* digits) {
    PackedPatch patch{};
    // Each digit becomes a string of its own, because stoi would otherwise run on over the digits
    // that follow.
    for (int i = 0; i < PackedPatchSize; ++i)
        patch.nibbles[i] =
            static_cast<std::uint8_t>(std::stoi(std::string(1, digits[i]), nullptr, 16));
    return patch;
}

class KnownPatchValues : public ::testing::TestWithParam<KnownPatch> {};

TEST_P(KnownPatchValues, ReadFieldByFieldAndKeptWhenWrittenBack) {
    const KnownPatch& known = GetParam();
    ASSERT_EQ(static_cast<std::size_t>(PackedPatchSize), std::string(known.nibbles).size());
    const PackedPatch patch = fromHex(known.nibbles);
    char name[PatchNameLength + 1];
    patchName(patch, name);
    EXPECT_STREQ(known.name, name);
    // The names must match the table's letter for letter, since the pointer from named is used at
    // once.
    const struct {
        const char* field;
        unsigned value;
    } common[] = {{"Chorus Type", known.chorusType},    {"Chorus Level", known.chorusLevel},
                  {"Reverb Type", known.reverbType},    {"Reverb Level", known.reverbLevel},
                  {"Rhythm Set-up", known.rhythmSetup}, {"Rhythm Channel", known.rhythmChannel}};
    // In the first patch word 24 is stored as 3245 and so is 0x5423; shifted right by 6 and cut to
    // five bits it gives chorus level 16. Bit 5 is set there too and must not leak in.
    for (const auto& row : common)
        EXPECT_EQ(row.value, patchCommonValue(patch, *named(PatchCommonFields, row.field)))
            << row.field;
    for (int part = 1; part <= 6; ++part) {
        // Part 1 of the first patch has 08c7 as its second word, so 0x7C80: bits 0-4 give channel
        // 0, bits 5-11 level 100 and bits 12-15 pan 7.
        const PartValues& values = known.parts[part - 1];
        const struct {
            const char* field;
            unsigned value;
        } fields[] = {{"Timbre", values.timbre},  {"Channel", values.channel},
                      {"Key Low", values.keyLow}, {"Key High", values.keyHigh},
                      {"Level", values.level},    {"Pan", values.pan}};
        for (const auto& row : fields)
            EXPECT_EQ(row.value, patchPartValue(patch, part, *named(PatchPartFields, row.field)))
                << row.field << " of part " << part;
    }
    // Every field written back with its own value: the same 160 nibbles, unknown bits too.
    PackedPatch again = patch;
    for (const PatchField& field : PatchCommonFields)
        setPatchCommonValue(again, field, patchCommonValue(patch, field));
    for (int part = 1; part <= 6; ++part)
        for (const PatchField& field : PatchPartFields)
            setPatchPartValue(again, part, field, patchPartValue(patch, part, field));
    // Setters that rebuilt a word from its known fields alone would fail here, because they would
    // drop the bits that no field names.
    EXPECT_EQ(asInts(patch.nibbles), asInts(again.nibbles));
}

// Makes one test per patch, so a patch added to the array is run without further code.
INSTANTIATE_TEST_SUITE_P(Patches, KnownPatchValues, ::testing::ValuesIn(KnownPatches));

} // namespace
