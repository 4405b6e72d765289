// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/keyboard_config.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "support/faulty_file_system.h"
#include "support/recorded_boxes.h"
#include "support/temp_directory.h"

namespace {

// Returns a std::string because the local buffer ends with the call, and so that a row's C string
// is compared by content and not by address.
std::string shownModelId() {
    char text[ConfigFieldTextSize];
    formatModelIdField(editState.modelId, text);
    return text;
}

std::string shownDeviceId() {
    char text[ConfigFieldTextSize];
    formatDeviceIdField(editState.deviceId, text);
    return text;
}

// Each test plants bytes in krv.cfg, calls readKeyboardConfig or writeKeyboardConfig on the ids in
// the global editState, then checks the ids, the bytes on disk and the texts of the message boxes
// shown.
class KeyboardConfig : public ::testing::Test {
  protected:
    // editState is global and outlives a test, so ids left by one test would otherwise reach the
    // next.
    void SetUp() override { resetEditState(); }
    TempDirectory directory;
    RecordedBoxes boxes;
};

struct ReadRow {
    Bytes file;
    // The ids are compared as unsigned bytes, 0 to 255, while the shown texts can be negative.
    int modelId;
    int deviceId;
    const char* shownModel;
    const char* shownDevice;
};

class ConfigRead : public KeyboardConfig, public ::testing::WithParamInterface<ReadRow> {};

TEST_P(ConfigRead, TakesTheFirstTwoBytesAndReadsMissingOnesAs255) {
    writeFileBytes("krv.cfg", GetParam().file);
    ASSERT_TRUE(readKeyboardConfig(editState.modelId, editState.deviceId));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(GetParam().modelId, editState.modelId);
    EXPECT_EQ(GetParam().deviceId, editState.deviceId);
    EXPECT_EQ(GetParam().shownModel, shownModelId());
    EXPECT_EQ(GetParam().shownDevice, shownDeviceId());
    // Reading a short file must not pad it on disk; the 255s stand in memory alone.
    EXPECT_EQ(GetParam().file, readFileBytes("krv.cfg"));
}

// The model is shown as a signed byte, the device as a signed byte plus one. So device 0x10 gives
// 16 + 1 = "17", 0xFF gives -1 + 1 = "0" and 0x7F gives 127 + 1 = "128", while model 0x80 gives
// "-128".
INSTANTIATE_TEST_SUITE_P(Cases, ConfigRead,
                         ::testing::Values(ReadRow{{0x2B, 0x10}, 43, 16, "43", "17"},
                                           ReadRow{{}, 255, 255, "-1", "0"},
                                           ReadRow{{0x05}, 5, 255, "5", "0"},
                                           ReadRow{{0x2B, 0x10, 0x77}, 43, 16, "43", "17"},
                                           ReadRow{{0x80, 0x7F}, 128, 127, "-128", "128"}));

TEST_F(KeyboardConfig, AnEmptyFileGrowsToTwoBytesOnWrite) {
    writeFileBytes("krv.cfg", {});
    ASSERT_TRUE(readKeyboardConfig(editState.modelId, editState.deviceId));
    // Both missing bytes were read as 255, so writing the ids back unchanged stores FF FF.
    ASSERT_TRUE(writeKeyboardConfig(editState.modelId, editState.deviceId));
    EXPECT_EQ((Bytes{0xFF, 0xFF}), readFileBytes("krv.cfg"));
    editState.modelId = 0x2B;
    editState.deviceId = 0x10;
    // This write must replace the two bytes at the start of the file; an append would leave four.
    ASSERT_TRUE(writeKeyboardConfig(editState.modelId, editState.deviceId));
    EXPECT_EQ((Bytes{0x2B, 0x10}), readFileBytes("krv.cfg"));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(KeyboardConfig, BytesAfterTheSecondSurviveEveryWrite) {
    writeFileBytes("krv.cfg", {0x01, 0x02, 0xAA, 0xBB});
    // Pairs of model and device id; 0 and 255 are the ends of a byte's range.
    const int ids[][2] = {{43, 16}, {0, 255}, {127, 0}};
    for (const auto& id : ids) {
        editState.modelId = static_cast<std::uint8_t>(id[0]);
        editState.deviceId = static_cast<std::uint8_t>(id[1]);
        ASSERT_TRUE(writeKeyboardConfig(editState.modelId, editState.deviceId));
        EXPECT_EQ(
            (Bytes{static_cast<std::uint8_t>(id[0]), static_cast<std::uint8_t>(id[1]), 0xAA, 0xBB}),
            readFileBytes("krv.cfg"));
    }
    // Without the reset the ids would still hold 127 and 0 from the last pass, and the checks
    // below would pass even if nothing was read.
    resetEditState();
    ASSERT_TRUE(readKeyboardConfig(editState.modelId, editState.deviceId));
    EXPECT_EQ(127, editState.modelId);
    EXPECT_EQ(0, editState.deviceId);
}

enum class Unavailable { Missing, ReadOnly, Unopenable, Fifo }; // a FIFO would block a plain open

class UnavailableConfig : public KeyboardConfig,
                          public ::testing::WithParamInterface<Unavailable> {};

// The read and the write must each fail with one box of their own, leave the ids alone and leave
// the path as it was: absent, still a FIFO, or with its old bytes.
TEST_P(UnavailableConfig, ReportsError12OnReadAndOnWriteAndIsNeverCreated) {
    const Bytes file = {0x2B, 0x10};
    FaultyFileSystem faults;
    if (GetParam() != Unavailable::Missing) writeFileBytes("krv.cfg", file);
    if (GetParam() == Unavailable::ReadOnly) faults.makeReadOnly("krv.cfg");
    if (GetParam() == Unavailable::Unopenable) faults.makeUnopenable("krv.cfg");
    if (GetParam() == Unavailable::Fifo) {
        // mkfifo fails if the name exists, so the plain file written above has to go first.
        std::filesystem::remove("krv.cfg");
        ASSERT_EQ(0, ::mkfifo("krv.cfg", 0666));
    }
    // 7 and 9 differ from the file's 43 and 16 and from the 255 of a missing byte, so any id set
    // by the failing read would show.
    editState.modelId = 7;
    editState.deviceId = 9;

    EXPECT_FALSE(readKeyboardConfig(editState.modelId, editState.deviceId));
    EXPECT_EQ(7, editState.modelId);
    EXPECT_EQ(9, editState.deviceId);
    EXPECT_FALSE(writeKeyboardConfig(editState.modelId, editState.deviceId));
    EXPECT_EQ((std::vector<std::string>{errorText(ErrConfigFile), errorText(ErrConfigFile)}),
              boxes.texts());
    // The FIFO is checked by its type alone, since reading its contents could wait for a writer.
    if (GetParam() == Unavailable::Missing)
        EXPECT_FALSE(fileExists("krv.cfg"));
    else if (GetParam() == Unavailable::Fifo)
        EXPECT_TRUE(std::filesystem::is_fifo("krv.cfg"));
    else
        EXPECT_EQ(file, readFileBytes("krv.cfg"));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnavailableConfig,
                         ::testing::Values(Unavailable::Missing, Unavailable::ReadOnly,
                                           Unavailable::Unopenable, Unavailable::Fifo));

class FailedConfigWrite : public KeyboardConfig, public ::testing::WithParamInterface<bool> {};

// With true the first write is refused; with false the writes go through and the close reports the
// failure, which must count as a failed write too.
TEST_P(FailedConfigWrite, IsReportedAsError16) {
    const bool diskFull = GetParam();
    const Bytes file = {0x2B, 0x10};
    writeFileBytes("krv.cfg", file);
    FaultyFileSystem faults;
    if (diskFull)
        faults.failWritesFrom(1);
    else
        faults.failCloses();
    // A model id other than the file's 0x2B makes a byte that got through visible.
    editState.modelId = 1;
    EXPECT_FALSE(writeKeyboardConfig(editState.modelId, editState.deviceId));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrFileWrite)}, boxes.texts());
    // After a failed close the bytes may already be in the file, so its contents are checked for
    // the full disk only.
    if (diskFull) {
        EXPECT_EQ(file, readFileBytes("krv.cfg"));
    }
}

INSTANTIATE_TEST_SUITE_P(DiskFullOrCloseFails, FailedConfigWrite, ::testing::Bool());

struct NumberRow {
    const char* text;
    int number;
};

// Needs no file, box or edit state, hence no KeyboardConfig base.
class ConfigFieldNumber : public ::testing::TestWithParam<NumberRow> {};

TEST_P(ConfigFieldNumber, ReadsAtMostTheFirstTwoCharacters) {
    EXPECT_EQ(GetParam().number, configFieldNumber(GetParam().text));
}

// The text is cut to two characters before it is read: "127" becomes "12", and "  7" becomes two
// blanks and gives 0. One leading blank or sign is accepted, reading stops at the first character
// that is no digit, and a text without digits gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigFieldNumber,
                         ::testing::Values(NumberRow{"17", 17}, NumberRow{"1", 1},
                                           NumberRow{"0", 0}, NumberRow{"127", 12},
                                           NumberRow{" 5", 5}, NumberRow{"-1", -1},
                                           NumberRow{"x", 0}, NumberRow{"+9", 9}, NumberRow{"", 0},
                                           NumberRow{"  7", 0}, NumberRow{"-", 0},
                                           NumberRow{"5x", 5}, NumberRow{"99", 99}));

enum class Field { Model, Device };

struct FieldRow {
    Field field;
    const char* text;
    int stored; // the byte written at the field's offset
    const char* shownAgain;
};

class ConfigField : public KeyboardConfig, public ::testing::WithParamInterface<FieldRow> {};

// Follows a typed text all the way round: field text to id, id to file, file back to id, id to
// shown text.
TEST_P(ConfigField, CommitsTheStoredByteThatReachesTheFile) {
    writeFileBytes("krv.cfg", {0x2B, 0x10});
    const bool model = GetParam().field == Field::Model;
    if (model)
        editState.modelId = modelIdOfField(GetParam().text);
    else
        editState.deviceId = deviceIdOfField(GetParam().text);
    ASSERT_TRUE(writeKeyboardConfig(editState.modelId, editState.deviceId));
    const Bytes file = readFileBytes("krv.cfg");
    ASSERT_EQ(2u, file.size());
    EXPECT_EQ(GetParam().stored, file[model ? ModelIdOffset : DeviceIdOffset]);

    // Makes the shown text depend on the byte read from the file and not on the id still in
    // memory.
    resetEditState();
    ASSERT_TRUE(readKeyboardConfig(editState.modelId, editState.deviceId));
    EXPECT_EQ(GetParam().shownAgain, model ? shownModelId() : shownDeviceId());
}

// A device text is stored less one: "17" gives 0x10, "0" gives -1, stored as 0xFF, and "-1" gives
// -2, stored as 0xFE. A model text is stored as it is, so "-1" gives 0xFF. "127" comes back as
// "12" because of the cut to two characters.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigField,
                         ::testing::Values(FieldRow{Field::Device, "17", 0x10, "17"},
                                           FieldRow{Field::Device, "1", 0x00, "1"},
                                           FieldRow{Field::Device, "0", 0xFF, "0"},
                                           FieldRow{Field::Device, "-1", 0xFE, "-1"},
                                           FieldRow{Field::Device, "x", 0xFF, "0"},
                                           FieldRow{Field::Model, "127", 12, "12"},
                                           FieldRow{Field::Model, " 5", 5, "5"},
                                           FieldRow{Field::Model, "-1", 0xFF, "-1"},
                                           FieldRow{Field::Model, "x", 0, "0"},
                                           FieldRow{Field::Model, "+9", 9, "9"}));

} // namespace
