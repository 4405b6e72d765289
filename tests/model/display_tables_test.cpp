// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "model/display_tables.h"

namespace {

struct ShownRow {
    int offset;
    int stored;
    int shown;
};

void PrintTo(const ShownRow& row, std::ostream* out) {
    *out << "byte " << row.offset << " = " << row.stored;
}

class ShownValues : public ::testing::TestWithParam<ShownRow> {};

TEST_P(ShownValues, FollowTheDisplayOfEachByte) {
    const ShownRow& row = GetParam();
    EXPECT_EQ(row.shown, shownValue(row.offset, static_cast<std::uint8_t>(row.stored)));
}

INSTANTIATE_TEST_SUITE_P(Conversion, ShownValues,
                         ::testing::Values(ShownRow{24, 3, 3},     // tone card: the value
                                           ShownRow{25, 0, 1},     // tone number shown 1-128
                                           ShownRow{25, 127, 128}, //
                                           ShownRow{27, 1, -7},    // sensitivity shown -7..+7
                                           ShownRow{27, 15, 7},    //
                                           ShownRow{33, 8, -24},   // coarse pitch -24..+24
                                           ShownRow{34, 114, 50},  // fine pitch -50..+50
                                           ShownRow{35, 0, -36},   // bender lower through its table
                                           ShownRow{35, 14, 0},    //
                                           ShownRow{35, 15, 0},    // last two entries both 0
                                           ShownRow{35, 16, 16},   // beyond the table: the number
                                           ShownRow{35, 31, 31},   //
                                           ShownRow{37, 26, 12},   // sensitivity table ends 12, 12
                                           ShownRow{38, 27, 12},   //
                                           ShownRow{39, 28, 28},   // beyond the table: the number
                                           ShownRow{39, 31, 31},   //
                                           ShownRow{42, 63, 63},   // scroll position = value
                                           ShownRow{26, 200, 200})); // out of range stays as stored

TEST(WaveformNames, AreTheElevenNamesInTheirSlots) {
    const char* expected[] = {"Triangular", "Sine",    "Square",  "Saw Up",  "Saw Down", "Trill 1",
                              "Trill 2",    "Random1", "Random2", "Random3", "Random4"};
    char text[WaveformNameSize];
    for (int i = 0; i < WaveformCount; ++i) {
        waveformText(static_cast<std::uint8_t>(i), text);
        EXPECT_STREQ(expected[i], text);
    }
    waveformText(11, text); // beyond the names, as the instrument's four bits allow
    EXPECT_STREQ("11", text);
    waveformText(15, text);
    EXPECT_STREQ("15", text);
}

} // namespace
