// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program, twice, through its message loop with real input: read
// part 1 from the simulated instrument, edit a value, save the timbre into a new
// library; start again, open that library, load the timbre and find the value.

#include <cstdio>

#include "midi/mpu_port_io.h"
#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/app/program_state.h"
#include "ui/command_fixture.h"

namespace {

// Puts ten tone files, for cards 0 to 9, in place before the program runs, so that whichever of
// these cards the timbre read from the instrument names, its file can be opened.
class EndToEndTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (int card = 0; card <= 9; ++card)
            writeToneFile(card);
    }
};

TEST_F(EndToEndTest, ATimbreReadEditedAndSavedIsFoundAgainAfterARestart) {
    // A copy of part 1 as it stands before the run, with one byte then set to the value the test
    // will type. The saved file and the reloaded timbre are both held against it, so a change to
    // any other byte shows too.
    VirtualInstrument::Memory expected = sim_.instrument().part(1);
    // If the level were 88 from the start, the test could pass without the edit having reached the
    // file.
    ASSERT_NE(expected[LevelOffset], 88);
    expected[LevelOffset] = 88;

    runProgram({[] {
                    // The dialog's answers are queued before the command that opens it, and what
                    // the command did is looked at in the next step.
                    expectModal([](HWND) {
                        typeText("1");
                        pressKey(Key::Enter);
                    });
                    command(CmdMidiRead);
                },
                [this] {
                    char shown[8];
                    // The box shows the level right-aligned in three places, so 88 appears as "
                    // 88" with a leading space.
                    std::snprintf(shown, sizeof shown, "%3d",
                                  sim_.instrument().part(1)[LevelOffset]);
                    EXPECT_EQ(fieldText(editState.panels.levelBox, LevelTimbreLevelField), shown);
                    typeLevel("88");
                },
                [] {
                    expectModal([](HWND) {
                        typeText("mylib");
                        pressKey(Key::Enter);
                    });
                    command(CmdNewLibrary);
                },
                [] {
                    expectModal([](HWND) {
                        typeText("mysound");
                        pressKey(Key::Enter);
                    });
                    command(CmdSave);
                },
                [] { EXPECT_EQ(mainTitle(), titleWith("MYLIB.TMB", "MYSOUND")); }});

    const Bytes file = readFileBytes("MYLIB.TMB");
    // The one record is 12 bytes followed by the 50 bytes of the timbre.
    ASSERT_EQ(file.size(), 62u);
    // The length 8 is given so that the closing zero byte is part of the comparison; built from
    // the literal alone, the string would end after seven letters.
    EXPECT_EQ(std::string(file.begin(), file.begin() + 8), std::string("MYSOUND\0", 8));
    EXPECT_EQ(Bytes(file.begin() + 12, file.end()), Bytes(expected.begin(), expected.end()));

    resetProgramState(); // a new run starts from nothing
    setMpuPortIo(&sim_);
    runProgram({[] {
                    EXPECT_EQ(mainTitle(), titleWith("<untitled>", ""));
                    // Shows that the 88 found below comes from the library file and not from the
                    // first run's memory.
                    EXPECT_EQ(byteAt(LevelOffset), 0);
                    expectModal(chooseFile("MYLIB.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    expectModal(
                        [](HWND dialog) { doubleClickLine(GetDlgItem(dialog, TimbreBoxList), 0); });
                    command(CmdLoadTimbre);
                },
                [expected] {
                    EXPECT_EQ(mainTitle(), titleWith("MYLIB.TMB", "MYSOUND"));
                    EXPECT_EQ(fieldText(editState.panels.levelBox, LevelTimbreLevelField), " 88");
                    EXPECT_EQ(Bytes(timbreBlock.bytes, timbreBlock.bytes + TimbreSize),
                              Bytes(expected.begin(), expected.end()));
                    EXPECT_TRUE(shownBoxes().empty());
                }});
}

} // namespace
