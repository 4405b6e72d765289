// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the user types and reads: a slot typed whole, a count in the singular for one.
#include <gtest/gtest.h>
#include <string>

#include "model/count_text.h"
#include "model/decimal_text.h"

namespace {

// Pins down two text helpers: wholeDecimal, which reads a number only if the whole text is digits
// within the given bounds, and counted, which puts a number before the singular or plural word it
// is handed.
TEST(TypedText, ASlotIsTakenOnlyAsAWholeDecimalNumberInRange) {
    struct Row {
        const char* text;
        bool taken;
        int value;
    };
    const Row rows[] = {{"1", true, 1},     {"64", true, 64},         {"007", true, 7},
                        {"0", false, 0},    {"65", false, 0},         {"1e3", false, 0},
                        {"3x", false, 0},   {"", false, 0},           {" 3", false, 0},
                        {"3 ", false, 0},   {"+3", false, 0},         {"-1", false, 0},
                        {"0x10", false, 0}, {"99999999999", false, 0}};
    for (const Row& row : rows) {
        // The start value lies outside 1 to 64, so a refused text that still wrote its result
        // would show: "65" must return false and leave -5.
        int value = -5;
        EXPECT_EQ(row.taken, wholeDecimal(row.text, 1, 64, value)) << '"' << row.text << '"';
        EXPECT_EQ(row.taken ? row.value : -5, value) << '"' << row.text << '"';
    }
}

// Zero takes the plural, so only 1 selects the first word.
TEST(TypedText, OneIsCountedInTheSingular) {
    EXPECT_EQ("1 patch", counted(1, "patch", "patches"));
    EXPECT_EQ("0 patches", counted(0, "patch", "patches"));
    EXPECT_EQ("2 part timbres", counted(2, "part timbre", "part timbres"));
    EXPECT_EQ("1 message", counted(1, "message", "messages"));
}

} // namespace
