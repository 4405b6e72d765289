// SPDX-License-Identifier: GPL-3.0-or-later
// korva-instrument as a program on a pseudo-terminal: what it refuses before serving,
// and a soak of bad and excessive input after which it still answers and has not grown.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "instrument_messages.h"
#include "ports/raw_midi.h"
#include "support/peer_process.h"
#include "support/temp_directory.h"

namespace {

using namespace instrument_messages;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto StartTimeout = 10s;
constexpr int FloodRequests = 300000; // about 4 MB; unbounded, its answers took 300 MB
constexpr long GrowthBoundKb = 64 * 1024;

long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// The whole of bytes, as fast as the instrument takes them; what it answers meanwhile
// is read and dropped, so that its side never waits for us.
bool writeAll(int fd, const Bytes& bytes) {
    std::size_t done = 0;
    const auto deadline = Clock::now() + 60s;
    std::uint8_t sink[4096];
    while (done < bytes.size() && Clock::now() < deadline) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put > 0) done += static_cast<std::size_t>(put);
        if (put < 0 && errno != EAGAIN && errno != EINTR) return false;
        while (read(fd, sink, sizeof sink) > 0) {}
        if (put <= 0) {
            pollfd entry{fd, POLLOUT, 0};
            poll(&entry, 1, 10);
        }
    }
    return done == bytes.size();
}

// What arrives until nothing has come for quiet, or count bytes have come.
Bytes readUntilQuiet(int fd, std::chrono::milliseconds quiet, std::size_t count = SIZE_MAX) {
    Bytes bytes;
    const auto deadline = Clock::now() + 20s;
    while (bytes.size() < count && Clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, static_cast<int>(quiet.count())) <= 0) break;
        std::uint8_t chunk[4096];
        const ssize_t got = read(fd, chunk, std::min(sizeof chunk, count - bytes.size()));
        if (got > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

class InstrumentProgram : public ::testing::Test {
  protected:
    void start(const std::vector<std::string>& extra) {
        std::vector<std::string> arguments = {KORVA_INSTRUMENT, "--pty", link()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::string error;
        ASSERT_TRUE(instrument.start(arguments, error, true)) << error;
    }
    std::string link() const { return directory.path() + "/midi"; }

    TempDirectory directory;
    PeerProcess instrument;
};

TEST_F(InstrumentProgram, AMemoryFifoIsRefusedAtOnceNotWaitedOn) {
    const std::string fifo = directory.path() + "/memory";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    ASSERT_NO_FATAL_FAILURE(start({"--memory", fifo}));
    EXPECT_EQ("", instrument.waitForLine("ready ", StartTimeout)); // it ended without serving
    EXPECT_EQ(2, instrument.stop());
}

TEST_F(InstrumentProgram, HelpAnswersBesideOtherOptions) {
    std::string error;
    ASSERT_TRUE(instrument.start({KORVA_INSTRUMENT, "--pty", link(), "--help"}, error, true))
        << error;
    EXPECT_NE("", instrument.waitForLine("Usage: korva-instrument", StartTimeout));
    EXPECT_EQ("", instrument.waitForLine("ready ", StartTimeout)); // it ended without serving
    EXPECT_EQ(0, instrument.stop());
    EXPECT_FALSE(fileExists(link()));
}

// A device it cannot serve leaves no memory file made of its demo timbres.
TEST_F(InstrumentProgram, NoMemoryFileIsWrittenWhenItCannotServe) {
    const std::string memory = directory.path() + "/memory";
    std::string error;
    ASSERT_TRUE(instrument.start(
        {KORVA_INSTRUMENT, "--raw", directory.path() + "/absent", "--memory", memory}, error, true))
        << error;
    EXPECT_EQ("", instrument.waitForLine("ready ", StartTimeout));
    EXPECT_EQ(1, instrument.stop());
    EXPECT_FALSE(fileExists(memory));
}

TEST_F(InstrumentProgram, AfterGarbageTruncatedOverlongAndAFloodItAnswersAndStaysSmall) {
    // Freed memory is held back by AddressSanitizer, which would hide what is kept.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(asan ? asan : "") + ":quarantine_size_mb=4";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    ASSERT_NO_FATAL_FAILURE(start({}));
    ASSERT_NE("", instrument.waitForLine("ready ", StartTimeout));
    std::string error;
    const int fd = openRawMidiDevice(link(), error);
    ASSERT_GE(fd, 0) << error;
    const long before = residentKb(instrument.pid());
    ASSERT_GT(before, 0);

    Bytes garbage;
    for (std::uint32_t i = 0, x = 12345; i < 65536; ++i, x = x * 1103515245 + 12345)
        garbage.push_back(static_cast<std::uint8_t>(x >> 16));
    Bytes truncated;
    for (int cut = 1; cut < 13; ++cut) {
        const Bytes request = rq1(cut % 6 + 1);
        truncated.insert(truncated.end(), request.begin(), request.begin() + cut);
    }
    Bytes overlong = {0xF0, 0x41, Device, Model, 0x12, 0x10, 0x10, 0x00};
    overlong.resize(100 * 1024, 0x01);
    overlong.push_back(0xF7);
    Bytes flood;
    for (int i = 0; i < FloodRequests; ++i) {
        const Bytes request = rq1(i % 6 + 1);
        flood.insert(flood.end(), request.begin(), request.end());
    }
    for (const Bytes* part : {&garbage, &truncated, &overlong, &flood})
        ASSERT_TRUE(writeAll(fd, *part));

    // Every byte written has been read once the answers stop coming.
    readUntilQuiet(fd, 500ms);
    const long after = residentKb(instrument.pid());
    EXPECT_LT(after - before, GrowthBoundKb) << "resident " << before << " kB, then " << after;

    const Bytes request = rq1(3);
    ASSERT_TRUE(writeAll(fd, request));
    EXPECT_EQ(dt1OfPart(3), readUntilQuiet(fd, 2000ms, dt1OfPart(3).size()));
    close(fd);
    EXPECT_EQ(0, instrument.stop());
}

} // namespace
