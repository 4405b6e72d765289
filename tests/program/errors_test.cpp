// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include "program/edit_state.h"
#include "program/errors.h"
#include "support/recorded_boxes.h"

namespace {

// One call of errorText and its exact result. The two IDs go into editState first, because message
// 14 prints them: 43 and 16 give "43 17", the device shown one higher than stored. Stored bytes of
// 255 count as -1, which gives "-1 0".
struct MessageRow {
    int number;
    int modelId;
    int deviceId;
    const char* text;
};

// GoogleTest finds this overload by argument lookup and uses it to describe a failing row; without
// it the row would be printed as raw bytes.
void PrintTo(const MessageRow& row, std::ostream* out) {
    *out << "error " << row.number;
}

class ErrorMessages : public ::testing::TestWithParam<MessageRow> {};

TEST_P(ErrorMessages, AreFormattedExactly) {
    resetEditState();
    editState.modelId = static_cast<std::uint8_t>(GetParam().modelId);
    editState.deviceId = static_cast<std::uint8_t>(GetParam().deviceId);
    EXPECT_EQ(GetParam().text, errorText(GetParam().number));
}

// Serves both as the parameters of the test above and as the list that the completeness test below
// searches. The rows for 3, 0, -5 and -32768 pin the fallback text for numbers that have no
// message, down to the lowest 16-bit value.
const MessageRow MessageRows[] = {
    MessageRow{1, 0, 0, "FILE NOT FOUND!"},
    MessageRow{2, 0, 0, "You MUST open a library first!"},
    MessageRow{4, 0, 0, "File already exists!"},
    MessageRow{5, 0, 0, "Tone file not found. No tone type and name."},
    MessageRow{7, 0, 0, "LIBRARY FULL! Open another library."},
    MessageRow{9, 0, 0, "Part must be in the range <1-6>."},
    MessageRow{10, 0, 0, "Midi initialization error. Check your MPU card."},
    MessageRow{12, 0, 0, "Problems on .cfg file. Application will not run properly!"},
    MessageRow{14, 43, 16, "MPU not responding. Verify configuration. 43 17"},
    MessageRow{14, 255, 255, "MPU not responding. Verify configuration. -1 0"},
    MessageRow{14, 0, 0, "MPU not responding. Verify configuration. 0 1"},
    MessageRow{15, 0, 0, "Not a valid KORVA file!"},
    MessageRow{16, 0, 0, "WRITE ERROR! Disk full or file read-only."},
    MessageRow{17, 0, 0, "Midi data error. Timbre not received."},
    MessageRow{18, 0, 0, "Backup would overwrite the library. Not sorted."},
    MessageRow{19, 255, 255,
               "Model ID must be 0-127, device ID 1-128. Set them in Options "
               "> Configure."},
    MessageRow{20, 0, 0, "This file does not look like a timbre library."},
    MessageRow{22, 0, 0, "Timbre holds bytes of 128 or more. Not sent."},
    MessageRow{30, 0, 0, "Timbre values out of range. Nothing was done."},
    MessageRow{31, 0, 0, "Slot must be in the range <1-128>."},
    MessageRow{32, 0, 0, "Cannot read or write the .syx file!"},
    MessageRow{3, 0, 0, "Internal error nr.3"},
    MessageRow{0, 0, 0, "Internal error nr.0"},
    MessageRow{-5, 0, 0, "Internal error nr.-5"},
    MessageRow{-32768, 0, 0, "Internal error nr.-32768"}};

INSTANTIATE_TEST_SUITE_P(Rows, ErrorMessages, ::testing::ValuesIn(MessageRows));

// A number with a message of its own has its row above, the ones added later too.
TEST(ErrorMessages, EveryNumberWithAMessageHasItsRowHere) {
    resetEditState();
    // Walks the non-negative 16-bit numbers and -1, so a message added under any of them without a
    // row in MessageRows fails here.
    for (int number = -1; number <= 32767; ++number) {
        const std::string text = errorText(number);
        // rfind with position 0 can match only at the start, so this skips exactly the texts that
        // begin with the fallback wording.
        if (text.rfind("Internal error nr.", 0) == 0) continue;
        const bool listed =
            std::any_of(std::begin(MessageRows), std::end(MessageRows),
                        [number](const MessageRow& row) { return row.number == number; });
        EXPECT_TRUE(listed) << "error " << number << ": " << text;
    }
}

TEST(ErrorMessages, TheLongestFitsItsBuffer) {
    EXPECT_EQ(57u, errorText(ErrConfigFile).size());
    // Strictly less, because the buffer also has to hold the terminating zero.
    EXPECT_LT(errorText(ErrMpuNotResponding).size(), static_cast<size_t>(ErrorMessageSize));
}

TEST(ReportError, ShowsAStopBoxWithOkAndNoCaptionOwnedByTheMainWindow) {
    resetEditState();
    // Has to exist before the first report, since the test reads both boxes back from it.
    RecordedBoxes boxes;
    reportError(ErrConfigFile); // while the main window is being created
    // A made-up handle that is only compared, never used as a window.
    auto* const mainWindow = reinterpret_cast<HWND>(0x1234);
    editState.mainWindow = mainWindow;
    reportError(ErrNoLibrary);
    ASSERT_EQ(2u, boxes.boxes().size());
    EXPECT_EQ(nullptr, boxes.boxes()[0].owner);
    EXPECT_EQ(mainWindow, boxes.boxes()[1].owner);
    for (const RecordedBox& box : boxes.boxes()) {
        EXPECT_EQ(MB_OK | MB_ICONSTOP, box.style);
        EXPECT_EQ("", box.caption);
    }
    EXPECT_EQ("You MUST open a library first!", boxes.boxes()[1].text);
    // Takes the made-up handle out of the shared state again, so that no later test finds it
    // there.
    resetEditState();
}

} // namespace
