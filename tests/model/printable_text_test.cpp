// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <string>

#include "model/printable_text.h"

namespace {

// Checks which bytes count as printable, with rows on both sides of each edge (0x1F and 0x20, 0x7E
// and 0x7F, 0x9F and 0xA0), and how text is copied with the others replaced.
TEST(PrintableText, MarksEveryByteOutsideTheShownRanges) {
    struct Row {
        unsigned char code;
        bool printable;
    };
    const Row rows[] = {{0x01, false}, {0x0A, false}, {0x1F, false}, {0x20, true},
                        {0x41, true},  {0x7E, true},  {0x7F, false}, {0x80, false},
                        {0x9F, false}, {0xA0, true},  {0xC9, true},  {0xFF, true}};
    for (const Row& row : rows)
        EXPECT_EQ(row.printable, isPrintable(static_cast<char>(row.code))) << int{row.code};
}

TEST(PrintableText, CopiesUpToTheTargetsSizeAndTerminates) {
    // Room for five characters and the terminator, so XYZ is cut off.
    char target[6];
    copyPrintable(target, sizeof target, "AB\nC\x7F\x01XYZ");
    EXPECT_EQ(std::string("AB?C?"), target);
    copyPrintable(target, sizeof target, "");
    EXPECT_EQ(std::string(""), target);
}

} // namespace
