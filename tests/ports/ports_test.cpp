#include <gtest/gtest.h>
#include <string>

#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/edit_state.h"
#include "model/timbre_block.h"
#include "ports/ports.h"
#include "ports/sim/virtual_instrument.h"

namespace {

TEST(MidiBackends, TheDefaultIsListed) {
    bool found = false;
    for (const MidiBackend& backend : midiBackends())
        found = found || std::string(backend.name) == DefaultMidiBackend;
    EXPECT_TRUE(found);
}

TEST(MidiBackends, SimReadsTheDemoTimbreOfAPart) {
    std::string error = "stale";
    const auto port = openMidiBackend("sim", error);
    ASSERT_NE(nullptr, port);
    EXPECT_EQ("", error);
    resetEditState();
    editState.modelId = VirtualInstrument::DefaultModelId;
    editState.deviceId = VirtualInstrument::DefaultDeviceId;
    setMpuPortIo(port.get());
    EXPECT_TRUE(readTimbre(4));
    setMpuPortIo(nullptr);
    const auto demo = VirtualInstrument::demoTimbre(4);
    EXPECT_TRUE(std::equal(demo.begin(), demo.end(), timbreBlock.bytes));
    resetEditState();
}

struct BadPortRow {
    const char* port;
    const char* error;
};

class BadPort : public ::testing::TestWithParam<BadPortRow> {};

TEST_P(BadPort, GivesNoPortAndSaysWhy) {
    std::string error;
    EXPECT_EQ(nullptr, openMidiBackend(GetParam().port, error));
    EXPECT_EQ(GetParam().error, error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPort,
    ::testing::Values(BadPortRow{"", "unknown MIDI port \"\" (available: sim)"},
                      BadPortRow{"simulator", "unknown MIDI port \"simulator\" (available: sim)"},
                      BadPortRow{"raw:/dev/midi1",
                                 "unknown MIDI port \"raw:/dev/midi1\" (available: sim)"},
                      BadPortRow{"sim:fast", "MIDI port \"sim\" takes no argument"}));

} // namespace
