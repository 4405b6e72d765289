// SPDX-License-Identifier: GPL-3.0-or-later
// The Configure dialog as a user fills it in: what it shows for the IDs read at
// start, and what krv.cfg holds after OK.

#include "files/keyboard_config.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "support/recorded_boxes.h"
#include "ui/command_fixture.h"

namespace {

// A row runs the program once with the given krv.cfg. The dialog must show the file's IDs, takes
// at most one typed change and is closed with OK; then the file and the edit state are compared
// with the expected bytes, and the dialog is opened again to see the device number come back. The
// model number is shown as stored and the device number one higher, so 0x2B shows as 43 and 0x10
// as 17. The second fixture drives the same dialog with no file there.
struct ConfigRow {
    const char* name;
    Bytes file; // krv.cfg at start
    const char* shownModel;
    const char* shownDevice;
    int field; // typed into, 0: nothing typed
    const char* typed;
    bool byEnter; // OK by Enter with the focus still in the field, else clicked
    Bytes written;
    const char* shownDeviceAfter; // when the dialog opens again
};

// A typed device number is stored less one in a byte: 17 gives 0x10, 1 gives 0x00, and 0 wraps to
// 0xFF, which shows as 0 again. Two characters of the model number are taken, so 127 becomes 12,
// 0x0C. An empty file counts as two 0xFF bytes, shown as model -1 and device -1 + 1 = 0.
const ConfigRow ConfigRows[] = {
    {"Shows2B10As43And17", {0x2B, 0x10}, "43", "17", 0, "", false, {0x2B, 0x10}, "17"},
    {"Device17Writes10Hex",
     {0x2B, 0x00},
     "43",
     "1",
     ConfigDeviceField,
     "17",
     false,
     {0x2B, 0x10},
     "17"},
    {"Device1Writes00", {0x2B, 0x10}, "43", "17", ConfigDeviceField, "1", false, {0x2B, 0x00}, "1"},
    {"Device0WritesFFAndShows0Again",
     {0x2B, 0x10},
     "43",
     "17",
     ConfigDeviceField,
     "0",
     false,
     {0x2B, 0xFF},
     "0"},
    {"Model127IsTakenAs12",
     {0x2B, 0x10},
     "43",
     "17",
     ConfigModelField,
     "127",
     false,
     {0x0C, 0x10},
     "17"},
    {"NotANumberIsTakenAs0",
     {0x2B, 0x10},
     "43",
     "17",
     ConfigModelField,
     "X",
     false,
     {0x00, 0x10},
     "17"},
    {"BytesAfterTheIdsAreKept",
     {0x2B, 0x10, 0x77, 0x01},
     "43",
     "17",
     ConfigModelField,
     "44",
     false,
     {0x2C, 0x10, 0x77, 0x01},
     "17"},
    {"EmptyFileShowsMinus1And0AndGrowsToTwoBytes", {}, "-1", "0", 0, "", false, {0xFF, 0xFF}, "0"},
    {"EnterTakesTheFieldBeingTypedIn",
     {0x2B, 0x10},
     "43",
     "17",
     ConfigDeviceField,
     "5",
     true,
     {0x2B, 0x04},
     "5"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConfigRow.
void PrintTo(const ConfigRow& row, std::ostream* out) {
    *out << row.name;
}

class ConfigTest : public PanelTest, public ::testing::WithParamInterface<ConfigRow> {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        writeToneFile(0);
        // Comes after the base SetUp so that the row's bytes are the ones the program starts with.
        writeFileBytes(KeyboardConfigName, GetParam().file);
    }
};

TEST_P(ConfigTest, ShowsTheIdsAndWritesWhatWasTyped) {
    const ConfigRow& row = GetParam();
    runProgram({[&row] {
                    expectModal([&row](HWND dialog) {
                        EXPECT_EQ(itemText(dialog, ConfigModelField), row.shownModel);
                        EXPECT_EQ(itemText(dialog, ConfigDeviceField), row.shownDevice);
                        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, ConfigModelField));
                        if (row.field) typeInto(dialog, row.field, row.typed);
                        // With Enter the focus has not left the field, so OK itself has to take
                        // the text typed so far.
                        if (row.byEnter)
                            pressKey(Key::Enter);
                        else
                            click(dialog, OkButton);
                    });
                    command(CmdConfigure);
                },
                [&row] {
                    EXPECT_EQ(readFileBytes(KeyboardConfigName), row.written);
                    // Compared as unsigned bytes: after the empty file both IDs must be 255,
                    // although the dialog shows -1 and 0.
                    EXPECT_EQ(editState.modelId, row.written[0]);
                    EXPECT_EQ(editState.deviceId, row.written[1]);
                    expectModal([&row](HWND dialog) {
                        EXPECT_EQ(itemText(dialog, ConfigDeviceField), row.shownDeviceAfter);
                        click(dialog, OkButton);
                    });
                    command(CmdConfigure);
                },
                [] { EXPECT_TRUE(shownBoxes().empty()); }});
}

INSTANTIATE_TEST_SUITE_P(Rows, ConfigTest, ::testing::ValuesIn(ConfigRows),
                         [](const ::testing::TestParamInfo<ConfigRow>& row) {
                             return std::string(row.param.name);
                         });

class ConfigWithoutFileTest : public PanelTest {
  protected:
    void SetUp() override {
        // The base SetUp reads this flag, so it has to be cleared first.
        withConfig_ = false;
        PanelTest::SetUp();
        writeToneFile(0);
        // This box comes up before the first step could queue an answer for it.
        startBoxes_.push_back(closeBox()); // error 12 at start
    }
};

// Escape does nothing; OK reports error 12, closes, and makes no file.
TEST_F(ConfigWithoutFileTest, OkReportsError12AndTheFileIsNeverCreated) {
    runProgram({[] {
                    EXPECT_EQ(errorTexts(), std::vector<std::string>{errorText(ErrConfigFile)});
                    expectModal([](HWND dialog) {
                        // Without a file both IDs are 0, shown as 0 and 0 + 1 = 1, unlike the -1
                        // and 0 of an empty file.
                        EXPECT_EQ(itemText(dialog, ConfigModelField), "0");
                        EXPECT_EQ(itemText(dialog, ConfigDeviceField), "1");
                        pressKey(Key::Escape);
                        EXPECT_TRUE(IsWindowVisible(dialog));
                        typeInto(dialog, ConfigDeviceField, "17");
                        // The box opens inside the click on OK, so its answer has to be queued
                        // before that click.
                        expectModal(closeBox());
                        click(dialog, OkButton);
                        EXPECT_EQ(shownBoxes().back().owner, editState.mainWindow);
                    });
                    command(CmdConfigure);
                },
                [] {
                    // One report from the start and one from OK.
                    EXPECT_EQ(errorTexts(), std::vector<std::string>(2, errorText(ErrConfigFile)));
                    EXPECT_FALSE(fileExists(KeyboardConfigName));
                    EXPECT_EQ(editState.deviceId, 0x10); // held for the rest of the run
                }});
}

} // namespace
