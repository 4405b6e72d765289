// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/timbre_block.h"
#include "ports/ports.h"
#include "ports/sim/virtual_instrument.h"
#include "program/edit_state.h"
#include "support/sim_link.h"

namespace {

// Checks how a MIDI port is chosen by name: the list of backends holds the default, a good name
// opens a working port, and a bad one gives a null port with a message. The expected texts and the
// check of listed ports are built from the same backend list, so they follow whatever optional
// backends are compiled in.
TEST(MidiBackends, TheDefaultIsListed) {
    bool found = false;
    for (const MidiBackend& backend : midiBackends())
        found = found || std::string(backend.name) == DefaultMidiBackend;
    EXPECT_TRUE(found);
}

TEST(MidiBackends, SimReadsTheDemoTimbreOfAPart) {
    // Filled beforehand, so the test also shows that a successful open clears the message.
    std::string error = "stale";
    const auto port = openMidiBackend("sim", error);
    ASSERT_NE(nullptr, port);
    EXPECT_EQ("", error);
    resetEditState();
    setMpuPortIo(port.get());
    EXPECT_TRUE(readTimbre(simLink(), 4));
    // Detached while the port still exists; the timbre read stays in timbreBlock for the
    // comparison below.
    setMpuPortIo(nullptr);
    const auto demo = VirtualInstrument::demoTimbre(4);
    EXPECT_TRUE(std::equal(demo.begin(), demo.end(), timbreBlock.bytes));
    resetEditState();
}

// What an unknown name is told, whichever optional backends this build has.
std::string available() {
    std::string names;
    for (const MidiBackend& backend : midiBackends()) {
        // A backend without an argument followed by one that takes it gives, for example, "sim,
        // raw:...".
        names += (names.empty() ? "" : ", ") + std::string(backend.name);
        if (backend.takesArgument) names += ":...";
    }
    return "(available: " + names + ")";
}

struct BadPortRow {
    const char* port;
    std::string error; // the message, or its start when it ends in "..."
};

class BadPort : public ::testing::TestWithParam<BadPortRow> {};

TEST_P(BadPort, GivesNoPortAndSaysWhy) {
    std::string error;
    EXPECT_EQ(nullptr, openMidiBackend(GetParam().port, error));
    // With a trailing "..." only the text before the dots is compared, as the rest depends on the
    // machine. The rows for raw without a device end that way too, so they are matched up to
    // "raw:".
    const std::string& expected = GetParam().error;
    if (expected.ends_with("..."))
        EXPECT_EQ(expected.substr(0, expected.size() - 3), error.substr(0, expected.size() - 3));
    else
        EXPECT_EQ(expected, error);
}

// A function and not a constant table, because two of the messages come from available() at run
// time. An empty argument, as in "raw:", counts as none.
std::vector<BadPortRow> badPorts() {
    std::vector<BadPortRow> rows = {
        {"", "unknown MIDI port \"\" " + available()},
        {"simulator", "unknown MIDI port \"simulator\" " + available()},
        {"sim:fast", "MIDI port \"sim\" takes no argument"},
        {"raw", "MIDI port \"raw\" needs an argument: raw:..."},
        {"raw:", "MIDI port \"raw\" needs an argument: raw:..."},
        {"raw:/nonexistent/midi1",
         "cannot open the MIDI device /nonexistent/midi1: No such file or directory"},
    };
#ifdef KORVA_HAVE_RTMIDI
    rows.push_back({"rtmidi:no such port anywhere",
                    "no MIDI port matches \"no such port anywhere\"; JACK: ..."});
#endif
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadPort, ::testing::ValuesIn(badPorts()));

TEST(MidiBackends, ListEveryPortInTheFormMidiTakes) {
    const std::vector<std::string> ports = listMidiPorts();
    ASSERT_FALSE(ports.empty());
    EXPECT_EQ(DefaultMidiBackend, ports.front());
    for (const std::string& port : ports) {
        // Without a colon find gives npos and substr keeps the whole text, so "sim" stays "sim"
        // while "raw:/dev/midi1" becomes "raw".
        const std::string name = port.substr(0, port.find(':'));
        bool known = false;
        for (const MidiBackend& backend : midiBackends())
            known = known || (name == backend.name &&
                              backend.takesArgument == (port.find(':') != std::string::npos));
        EXPECT_TRUE(known) << port;
    }
}

#ifdef KORVA_HAVE_IOPORT
// Either the ports can be had (root) or the user is told what is missing; no byte is
// sent to them, as nothing says an interface is there.
TEST(MidiBackends, IoPortOpensOrSaysWhichPrivilegeItNeeds) {
    std::string error;
    // Either outcome passes, but port and message must agree.
    const auto port = openMidiBackend("ioport", error);
    if (port)
        EXPECT_EQ("", error);
    else
        EXPECT_NE(std::string::npos, error.find("CAP_SYS_RAWIO")) << error;
}
#endif

} // namespace
