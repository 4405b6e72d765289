// SPDX-License-Identifier: GPL-3.0-or-later
// Instrument > MIDI port... and the test note, through the program.
#include <cstdlib>
#include <string>

#include "platform/qt/test_seam.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "support/recorded_boxes.h"
#include "ui/app/midi_port_command.h"
#include "ui/command_fixture.h"

namespace {

// Checks, against the simulated instrument, that a chosen MIDI port is saved and put to use, that
// a cancelled choice does neither, and that the test note is sent. Each test hands runProgram a
// list of steps, and a later step checks what the one before it caused. The settings folder is
// redirected into the test's temporary directory, so the choice is written there and not among the
// user's own settings.
class MidiPortCommand : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        const char* config = std::getenv("XDG_CONFIG_HOME");
        savedConfig_ = config ? config : "";
        // An unset variable and an empty one both leave savedConfig_ empty, so this flag tells
        // TearDown which to restore.
        hadConfig_ = config != nullptr;
        setenv("XDG_CONFIG_HOME", (directory_.path() + "/config").c_str(), 1);
    }
    void TearDown() override {
        hadConfig_ ? setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1)
                   : unsetenv("XDG_CONFIG_HOME");
        releaseProgramMidi(); // the port a choice made
        PanelTest::TearDown();
    }
    std::string savedConfig_;
    bool hadConfig_ = false;
};

TEST_F(MidiPortCommand, TheChosenPortIsUsedAtOnceAndRemembered) {
    runProgram({[] {
                    expectModal([](HWND dialog) {
                        const HWND list = GetDlgItem(dialog, PortList);
                        const std::vector<std::string> lines = listLines(list);
                        // A failed ASSERT leaves only this lambda, which is enough to keep
                        // lines[0] from being read on an empty list.
                        ASSERT_FALSE(lines.empty());
                        EXPECT_EQ("sim", lines[0]);
                        chooseLine(list, 0);
                        click(dialog, OkButton);
                    });
                    command(CmdMidiPort);
                },
                [this] {
                    const Bytes saved = readFileBytes("config/korva/korva.conf");
                    const std::string text(saved.begin(), saved.end());
                    // Position 0 means the file starts with this line; a later place or none
                    // (npos) fails.
                    EXPECT_EQ(0u, text.find("midi = sim\n")) << text;
                    EXPECT_NE(&mpuPortIo(), static_cast<MpuPortIo*>(&sim_)); // a port of its own
                    EXPECT_TRUE(boxTexts().empty());
                }});
}

TEST_F(MidiPortCommand, ACancelledChoiceChangesNothing) {
    runProgram({[] {
                    expectModal(clickButton(CancelButton));
                    command(CmdMidiPort);
                },
                [this] {
                    EXPECT_FALSE(fileExists("config/korva/korva.conf"));
                    EXPECT_EQ(&mpuPortIo(), static_cast<MpuPortIo*>(&sim_));
                }});
}

TEST_F(MidiPortCommand, TheTestNoteSoundsFromTheMenuAndFromItsKey) {
    runProgram({[this] {
                    // Earlier writes are dropped, so the counts below are the test note's alone.
                    sim_.clearCounters();
                    command(CmdTestNote);
                },
                [this] {
                    EXPECT_EQ(6, sim_.counters().dataWrites); // note on and note off
                    // The counter runs on: two messages of three bytes make 6, and the key's 6
                    // more make 12.
                    pressKey(Key::F9);
                },
                [this] { EXPECT_EQ(12, sim_.counters().dataWrites); }});
}

} // namespace
