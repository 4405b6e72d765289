// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <vector>

#include "midi/mpu_port.h"
#include "midi/test_note.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "support/recorded_boxes.h"
#include "support/sim_link.h"

namespace {

// Ready always; answers every command with an acknowledge; keeps what it was sent.
class RecordingMpu final : public MpuPortIo {
  public:
    // The status shows a byte to read only while an acknowledge is owed, so a caller that polls
    // before it reads never finds one that no command asked for.
    std::uint8_t readStatus() override { return acknowledges_ > 0 ? 0x00 : MpuStatusNoByte; }
    std::uint8_t readData() override {
        if (acknowledges_ > 0) --acknowledges_;
        return MpuAcknowledge;
    }
    void writeData(std::uint8_t byte) override { data.push_back(byte); }
    void writeCommand(std::uint8_t command) override {
        commands.push_back(command);
        // One command owes one acknowledge, and readData takes one off. Commands sent back to back
        // therefore leave several to read.
        ++acknowledges_;
    }
    std::vector<std::uint8_t> data;
    std::vector<std::uint8_t> commands;

  private:
    int acknowledges_ = 0;
};

TEST(TestNote, GoesOnAndOffOnItsChannelInUartMode) {
    resetEditState();
    RecordingMpu mpu;
    setMpuPortIo(&mpu);
    EXPECT_TRUE(playTestNote(simLink(), 3, 60, 100, 10));
    // The port holds a pointer to a local object, so it has to be let go before the test returns.
    setMpuPortIo(nullptr);
    // Channel 3 travels as 2 in the low nibble: 0x90 + 2 for note on, 0x80 + 2 for note off.
    EXPECT_EQ((std::vector<std::uint8_t>{0x92, 60, 100, 0x82, 60, 0}), mpu.data);
    EXPECT_EQ((std::vector<std::uint8_t>{MpuCommandReset, MpuCommandUart, MpuCommandReset}),
              mpu.commands);
}

TEST(TestNote, AnAbsentInterfaceIsError10) {
    resetEditState();
    RecordedBoxes boxes;
    EXPECT_FALSE(playTestNote(simLink(), 1, 60, 100, 10));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMidiInit)}, boxes.texts());
}

} // namespace
