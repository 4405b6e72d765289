// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument looked for over the simulated interface: the IDs asked in order, the
// first answer taken, silence, a unit of another model, cancel and a dead interface.
#include <gtest/gtest.h>

#include <vector>

#include "midi/instrument_search.h"
#include "model/roland_message.h"
#include "ports/sim/simulated_mpu.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "support/recorded_boxes.h"

namespace {

class InstrumentSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        resetEditState();
        setMpuPortIo(&mpu);
    }
    void TearDown() override {
        setMpuPortIo(nullptr);
        resetEditState();
    }
    // The device bytes of the requests the instrument heard.
    std::vector<int> askedDevices() {
        std::vector<int> devices;
        for (const VirtualInstrument::Message& message : mpu.instrument().receivedMessages())
            devices.push_back(message.at(2));
        return devices;
    }
    SimulatedMpu mpu;
    RecordedBoxes boxes;
    const Link Unusable{0xFF, 0xFF, true}; // the configured IDs play no part
};

TEST_F(InstrumentSearch, AsksEachIdInTurnUntilOneAnswers) {
    mpu.instrument().setDeviceId(24); // set to device 25 on the unit
    std::uint8_t device = 0;
    std::vector<int> steps;
    EXPECT_EQ(SearchEnd::Found, searchInstrument(Unusable, device, [&](int done, int total) {
                  steps.push_back(done);
                  EXPECT_EQ(16, total);
                  return true;
              }));
    EXPECT_EQ(24, device);
    EXPECT_EQ((std::vector<int>{16, 17, 18, 19, 20, 21, 22, 23, 24}), askedDevices());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}), steps);
    const VirtualInstrument::Message& request = mpu.instrument().receivedMessages().back();
    EXPECT_EQ((VirtualInstrument::Message{0xF0, 0x41, 24, 0x2B, 0x11, 0x10, 0x10, 0x00, 0x00, 0x00,
                                          0x32, 0x2E, 0xF7}),
              request);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(MpuCommandReset, mpu.counters().commands.back()) << "closed as a read closes";
}

struct SilentRow {
    const char* what;
    std::uint8_t model;
    std::uint8_t device;
    bool silent;
};

class NoAnswer : public InstrumentSearch, public ::testing::WithParamInterface<SilentRow> {};

TEST_P(NoAnswer, AllSixteenIdsAreAskedAndNothingIsSaid) {
    const SilentRow& row = GetParam();
    mpu.instrument().setModelId(row.model);
    mpu.instrument().setDeviceId(row.device);
    mpu.faults().silentInstrument = row.silent;
    std::uint8_t device = 0xEE;
    EXPECT_EQ(SearchEnd::NoAnswer, searchInstrument(Unusable, device));
    EXPECT_EQ(0xEE, device);
    EXPECT_EQ(16u, askedDevices().size());
    EXPECT_EQ(31, askedDevices().back());
    EXPECT_TRUE(boxes.boxes().empty()) << "silence is no error here";
}

// Devices 0 and 32 lie outside the IDs asked; the third row has an ID that is asked but another
// model. Tests are named by index because GoogleTest takes no spaces in such names.
INSTANTIATE_TEST_SUITE_P(Rows, NoAnswer,
                         ::testing::Values(SilentRow{"device 1", 0x2B, 0, false},
                                           SilentRow{"device 33", 0x2B, 32, false},
                                           SilentRow{"another model", 0x16, 16, false},
                                           SilentRow{"cable unplugged", 0x2B, 16, true}),
                         [](const auto& row) { return std::to_string(row.index); });

TEST_F(InstrumentSearch, CancelStopsAfterTheIdShown) {
    mpu.instrument().setDeviceId(40);
    std::uint8_t device = 0;
    EXPECT_EQ(SearchEnd::Cancelled,
              searchInstrument(Unusable, device, [](int done, int) { return done < 3; }));
    EXPECT_EQ(3u, askedDevices().size());
}

TEST_F(InstrumentSearch, ADeadInterfaceIsErrorTen) {
    mpu.faults().neverReady = true;
    std::uint8_t device = 0;
    EXPECT_EQ(SearchEnd::Failed, searchInstrument(Unusable, device));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMidiInit)}, boxes.texts());
}

} // namespace
