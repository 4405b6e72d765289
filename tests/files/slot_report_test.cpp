// SPDX-License-Identifier: GPL-3.0-or-later
// Slots as a box or a terminal names them: one, two, a list, runs of three or more.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "files/slot_library.h"
#include "files/slot_report.h"

namespace {

// Gives slotsText an area and 0-based units and compares the wording, which counts slots from 1.
struct SlotsRow {
    int area;
    std::vector<int> units; // 0-based
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SlotsRow.
void PrintTo(const SlotsRow& row, std::ostream* out) {
    *out << row.text;
}

class SlotsText : public ::testing::TestWithParam<SlotsRow> {};

TEST_P(SlotsText, NamesTheSlotsAsTheUserCountsThem) {
    EXPECT_EQ(GetParam().text, slotsText(GetParam().area, GetParam().units));
}

// Units 0, 1, 2 become "1 to 3" and 39 to 42 become "40 to 43", while the pair 1, 2 is written "2
// and 3". Area 0 is named without a number.
INSTANTIATE_TEST_SUITE_P(Cases, SlotsText,
                         ::testing::Values(SlotsRow{PatchArea, {63}, "patch 64"},
                                           SlotsRow{RhythmArea, {1, 2}, "rhythm set-ups 2 and 3"},
                                           SlotsRow{PatchArea, {0, 4, 8}, "patches 1, 5 and 9"},
                                           SlotsRow{PatchArea,
                                                    {0, 1, 2, 5, 39, 40, 41, 42},
                                                    "patches 1 to 3, 6 and 40 to 43"},
                                           SlotsRow{1, {127}, "memory timbre 128"},
                                           SlotsRow{0, {0}, "set-up area"}));

} // namespace
