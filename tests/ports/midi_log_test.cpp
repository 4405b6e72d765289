// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "ports/midi_log.h"
#include "ports/sim/simulated_mpu.h"
#include "program/edit_state.h"
#include "support/sim_link.h"
#include "support/temp_directory.h"

namespace {

// Runs one parameter message through a MIDI log wrapped around a simulated interface, then reads
// the file back and compares direction, byte and time order with the expected traffic. The log
// takes ownership of the interface and is itself the port in use until it is detached and
// destroyed, before the file is read.
struct Line {
    double time;
    std::string direction;
    std::string byte;
};

std::vector<Line> readLog(const std::string& path) {
    const Bytes text = readFileBytes(path);
    std::istringstream in(std::string(text.begin(), text.end()));
    std::vector<Line> lines;
    // Reading stops at the first entry that does not parse, so a malformed line shows up as
    // missing entries.
    for (Line line; in >> line.time >> line.direction >> line.byte;)
        lines.push_back(line);
    return lines;
}

TEST(MidiLog, WritesEveryByteWithItsDirectionAndTime) {
    TempDirectory directory;
    std::string error;
    auto log = MidiLog::open(std::make_unique<SimulatedMpu>(), "midi.log", error);
    ASSERT_NE(nullptr, log) << error;
    resetEditState();
    setMpuPortIo(log.get());
    sendParameter(simLink(), 1, 29);
    setMpuPortIo(nullptr);
    log.reset();
    resetEditState();

    std::vector<std::string> seen;
    double previous = 0;
    for (const Line& line : readLog("midi.log")) {
        seen.push_back(line.direction + " " + line.byte);
        EXPECT_GE(line.time, previous);
        previous = line.time;
    }
    // Reset and its acknowledge, UART mode and its acknowledge, the message, the closing reset.
    std::vector<std::string> expected = {"cmd FF", "in FE", "cmd 3F", "in FE"};
    // Offset 29 appears as 1D. The 43 is the Roland checksum over address and data: 10 + 10 + 1D +
    // 00 is 3D, and 80 - 3D gives 43.
    for (const char* byte : {"F0", "41", "10", "2B", "12", "10", "10", "1D", "00", "43", "F7"})
        expected.push_back(std::string("out ") + byte);
    expected.insert(expected.end(), {"cmd FF", "in FE"});
    EXPECT_EQ(expected, seen);
}

TEST(MidiLog, SaysWhenItCannotBeCreated) {
    std::string error;
    EXPECT_EQ(nullptr,
              MidiLog::open(std::make_unique<SimulatedMpu>(), "/nonexistent/dir/midi.log", error));
    EXPECT_EQ("cannot create the MIDI log /nonexistent/dir/midi.log: No such file or directory",
              error);
}

} // namespace
