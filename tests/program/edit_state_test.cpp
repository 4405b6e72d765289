// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "program/edit_state.h"

namespace {

// Covers the shared editState after a reset, the rule for when it has a current record, and the
// bounded text copy. editState outlives a single test, so the tests that use it call
// resetEditState first.
TEST(EditState, StartsWithNoLibraryNoRecordAndNoPart) {
    resetEditState();
    EXPECT_EQ(0, editState.timbreValid);
    EXPECT_STREQ("", editState.libraryName);
    EXPECT_STREQ("", editState.currentTimbreName);
    EXPECT_EQ(NoCurrentRecord, editState.currentIndex);
    EXPECT_FALSE(hasCurrentRecord());
    EXPECT_EQ(0, editState.selectedPart);
    EXPECT_EQ(0, editState.autoSend);
}

struct RecordRow {
    int currentIndex;
    int recordCount;
    bool has;
};

// GoogleTest finds this function by its name and prints a failing row as text instead of raw
// bytes.
void PrintTo(const RecordRow& row, std::ostream* out) {
    *out << "record " << row.currentIndex << " of " << row.recordCount;
}

class CurrentRecord : public ::testing::TestWithParam<RecordRow> {};

TEST_P(CurrentRecord, ExistsOnlyInsideTheOpenLibrary) {
    resetEditState();
    editState.currentIndex = static_cast<std::int16_t>(GetParam().currentIndex);
    editState.recordCount = static_cast<std::int16_t>(GetParam().recordCount);
    EXPECT_EQ(GetParam().has, hasCurrentRecord());
}

// Record 160 of 170 lies below the count and still does not exist: index 159 is the last one
// accepted, whatever recordCount says.
INSTANTIATE_TEST_SUITE_P(Cases, CurrentRecord,
                         ::testing::Values(RecordRow{0, 1, true}, RecordRow{159, 160, true},
                                           RecordRow{1, 1, false}, RecordRow{-1, 5, false},
                                           RecordRow{160, 170, false}));

TEST(CopyText, CutsAtTheBufferAndAlwaysTerminates) {
    char buffer[5];
    // Five bytes hold four characters and the terminator, so the last two letters are cut.
    copyText(buffer, sizeof buffer, "PIANOS");
    EXPECT_STREQ("PIAN", buffer);
    copyText(buffer, sizeof buffer, "AB");
    EXPECT_STREQ("AB", buffer);
}

} // namespace
