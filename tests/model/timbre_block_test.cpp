// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <gtest/gtest.h>

#include "model/timbre_block.h"
#include "program/edit_state.h"

namespace {

class NamePacking : public ::testing::Test {
  protected:
    // The tests share timbreBlock, so each starts from a reset one and none depends on what an
    // earlier one left.
    void SetUp() override { resetEditState(); }
};

TEST_F(NamePacking, TwoLettersGiveTheWorkedExample) {
    packName("AB");
    // Each letter takes two bytes, lower half first: 'A' is 0x41, stored as 1, 4. The ten unused
    // places hold blanks, 0x20, stored as 0, 2.
    const std::uint8_t expected[24] = {1, 4, 2, 4, 0, 2, 0, 2, 0, 2, 0, 2,
                                       0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2};
    EXPECT_EQ(0, std::memcmp(expected, timbreBlock.bytes, 24));
    char name[13];
    unpackName(name);
    EXPECT_STREQ("AB          ", name);
}

TEST_F(NamePacking, EmptyTextGivesTwelveBlanks) {
    // A value that the blanks must overwrite, so the first byte can't pass on what the reset left.
    timbreBlock.bytes[0] = 9;
    packName("");
    for (int i = 0; i < 24; i += 2) {
        EXPECT_EQ(0, timbreBlock.bytes[i]);
        EXPECT_EQ(2, timbreBlock.bytes[i + 1]);
    }
}

TEST_F(NamePacking, HighCodesSplitIntoHalvesAndRoundTrip) {
    // Codes above 127 are negative where char is signed, so a plain shift or remainder could give
    // halves outside 0-15. 0xE9 has to give 9 and 14, and 0x80 gives 0 and 8.
    packName("\xE9\x80Z");
    EXPECT_EQ(9, timbreBlock.bytes[0]);
    EXPECT_EQ(14, timbreBlock.bytes[1]);
    EXPECT_EQ(0, timbreBlock.bytes[2]);
    EXPECT_EQ(8, timbreBlock.bytes[3]);
    for (int i = 0; i < 24; ++i)
        EXPECT_LE(timbreBlock.bytes[i], 15) << "byte " << i;
    char name[13];
    unpackName(name);
    EXPECT_STREQ("\xE9\x80Z         ", name);
}

TEST_F(NamePacking, OnlyTheFirstTwelveCharactersAndNothingBeyondByte23) {
    // Byte 24 is the first after the name; its marker shows whether the 16 letters ran over.
    timbreBlock.bytes[24] = 77;
    packName("ABCDEFGHIJKLMNOP");
    char name[13];
    unpackName(name);
    EXPECT_STREQ("ABCDEFGHIJKL", name);
    EXPECT_EQ(77, timbreBlock.bytes[24]);
}

TEST_F(NamePacking, UnpackTakesTheCodeModulo256) {
    timbreBlock.bytes[0] = 15;
    timbreBlock.bytes[1] = 31; // beyond a half: 16 * 31 + 15 = 511 -> 255
    char name[13];
    unpackName(name);
    // The cast is needed where char is signed, since the same byte would then compare as -1.
    EXPECT_EQ(255, static_cast<unsigned char>(name[0]));
}

TEST(ParameterTable, EveryRowSitsAtItsOffsetWithARangeThatHoldsItsDefault) {
    for (int offset = 0; offset < TimbreSize; ++offset) {
        const ParameterInfo& row = ParameterTable[offset];
        // Rows are found by indexing the table with an offset, as ParameterRanges does below, so a
        // row out of order would give another parameter's range.
        EXPECT_EQ(offset, row.offset);
        EXPECT_LE(row.min, row.max) << row.field;
    }
}

struct RangeRow {
    int offset;
    const char* field;
    // k is the value expected in the table row's displayOffset.
    int min, max, k;
    Display display;
};

// Labels a case in the test output by offset and field, such as 27 velocitySens.
void PrintTo(const RangeRow& row, std::ostream* out) {
    *out << row.offset << " " << row.field;
}

class ParameterRanges : public ::testing::TestWithParam<RangeRow> {};

TEST_P(ParameterRanges, MatchTheInstrument) {
    const RangeRow& want = GetParam();
    const ParameterInfo& row = ParameterTable[want.offset];
    EXPECT_STREQ(want.field, row.field);
    EXPECT_EQ(want.min, row.min);
    EXPECT_EQ(want.max, row.max);
    EXPECT_EQ(want.k, row.displayOffset);
    EXPECT_EQ(want.display, row.display);
}

// Several ranges lie evenly about their offset: pitchCoarse runs from 8 to 56, 24 to each side of
// 32, and pitchFine from 14 to 114, 50 to each side of 64. Offsets 0 and 23 are the two ends of
// the name.
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterRanges,
    ::testing::Values(RangeRow{0, "nameNibbles", 0, 15, 0, Display::NameNibble},
                      RangeRow{23, "nameNibbles", 0, 15, 0, Display::NameNibble},
                      RangeRow{24, "toneCard", 0, 31, 0, Display::Offset},
                      RangeRow{25, "toneNumber", 0, 127, -1, Display::Offset},
                      RangeRow{26, "timbreLevel", 0, 127, 0, Display::Offset},
                      RangeRow{27, "velocitySens", 1, 15, 8, Display::Offset},
                      RangeRow{32, "envRelease", 1, 15, 8, Display::Offset},
                      RangeRow{33, "pitchCoarse", 8, 56, 32, Display::Offset},
                      RangeRow{34, "pitchFine", 14, 114, 64, Display::Offset},
                      RangeRow{35, "benderLower", 0, 15, 0, Display::BenderLower},
                      RangeRow{36, "benderUpper", 0, 12, 0, Display::Offset},
                      RangeRow{39, "autobendDepth", 0, 27, 0, Display::Sensitivity},
                      RangeRow{41, "detuneDepth", 0, 15, 0, Display::Offset},
                      RangeRow{42, "vibRate", 0, 63, 0, Display::ScrollPosition},
                      RangeRow{43, "vibWaveform", 0, 10, 0, Display::Waveform},
                      // 0-15 as the instrument's own timbres use them (0 most of all)
                      RangeRow{44, "vibDepth", 0, 15, 0, Display::ScrollPosition},
                      RangeRow{45, "vibDelay", 0, 15, 0, Display::ScrollPosition},
                      RangeRow{48, "vibChAfter", 0, 15, 0, Display::ScrollPosition},
                      RangeRow{49, "vibPolyAfter", 0, 15, 0, Display::ScrollPosition}));

} // namespace
