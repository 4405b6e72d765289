// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "program/edit_state.h"
#include "support/recorded_boxes.h"
#include "support/sim_link.h"
#include "support/temp_directory.h"
#include "ui/app/midi_setup.h"

namespace {

ProgramOptions optionsFor(const char* port, const char* log) {
    ProgramOptions options;
    options.midiPort = port;
    options.midiLog = log;
    options.midiGapMs = 20;
    return options;
}

// Sends one timbre through a port opened with a log and looks for the traffic in the log file. The
// edit state is reset on both sides of the sending, so that nothing passes between this test and
// others.
TEST(MidiSetup, OpensThePortBehindTheLogWhenOneIsAskedFor) {
    TempDirectory directory;
    RecordedBoxes boxes;
    std::string error;
    auto port = openProgramMidi(optionsFor("sim", "midi.log"), error);
    ASSERT_NE(nullptr, port) << error;
    resetEditState();
    setMpuPortIo(port.get());
    sendTimbre(simLink(), 1);
    // The port is handed over as a plain pointer, so it is taken back before the object is
    // destroyed. The log is read only once the port is gone.
    setMpuPortIo(nullptr);
    port.reset();
    resetEditState();
    EXPECT_TRUE(boxes.boxes().empty());
    const Bytes log = readFileBytes("midi.log");
    EXPECT_NE(std::string::npos, std::string(log.begin(), log.end()).find(" out F0\n"));
}

struct SetupErrorRow {
    const char* port;
    const char* log;
    const char* error;
};

class SetupError : public ::testing::TestWithParam<SetupErrorRow> {};

// Each row fails at one place only: a good port with a log that cannot be created, then no log and
// a device that cannot be opened. The whole message must match, path and system error included.
TEST_P(SetupError, GivesNoPortAndSaysWhy) {
    std::string error;
    EXPECT_EQ(nullptr, openProgramMidi(optionsFor(GetParam().port, GetParam().log), error));
    EXPECT_EQ(GetParam().error, error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupError,
    ::testing::Values(
        SetupErrorRow{
            "sim", "/nonexistent/midi.log",
            "cannot create the MIDI log /nonexistent/midi.log: No such file or directory"},
        SetupErrorRow{"raw:/nonexistent/midi", "",
                      "cannot open the MIDI device /nonexistent/midi: No such file or directory"}));

TEST(MidiSetup, ListsOnePortALine) {
    TempDirectory directory;
    std::FILE* out = std::fopen("list", "w");
    ASSERT_NE(nullptr, out);
    printMidiPorts(out);
    // Closed before the file is read, since the text may still be in the stream's buffer.
    std::fclose(out);
    const Bytes text = readFileBytes("list");
    const std::string listing(text.begin(), text.end());
    // Searching backwards from position 0 can match only at the start, so sim must be the first
    // line.
    EXPECT_EQ(0u, listing.rfind("sim\n", 0)) << listing;
    EXPECT_EQ('\n', listing.back());
}

} // namespace
