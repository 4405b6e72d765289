// SPDX-License-Identifier: GPL-3.0-or-later
// The raw backend against a pseudo-terminal made here: raw bytes both ways, and a far
// end that goes away.
#include <gtest/gtest.h>

#include <climits>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "ports/raw_midi.h"
#include "support/temp_directory.h"

namespace {

using namespace std::chrono_literals;

// The master of a new pseudo-terminal, and the name of its other end; -1 on failure.
int makePty(std::string& name) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    char buffer[PATH_MAX];
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 ||
        ptsname_r(master, buffer, sizeof buffer) != 0) {
        if (master >= 0) close(master);
        return -1;
    }
    name = buffer;
    return master;
}

// What arrives within a generous time; the bytes are there long before.
Bytes receiveAll(RawMidiStream& stream, std::size_t count) {
    Bytes bytes;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    std::uint8_t buffer[64];
    while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
        stream.waitForInput(std::chrono::steady_clock::now() + 100ms);
        const std::size_t got = stream.receive(buffer);
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

// The other end closes and the stream notices.
void loseFarEnd(int& master, RawMidiStream& stream) {
    close(master);
    master = -1;
    std::uint8_t buffer[16];
    stream.waitForInput(std::chrono::steady_clock::now() + 1s);
    EXPECT_EQ(0u, stream.receive(buffer));
    EXPECT_FALSE(stream.alive());
}

class RawMidi : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name;
        master = makePty(name);
        ASSERT_GE(master, 0);
        std::string error;
        stream = RawMidiStream::open(name, error);
        ASSERT_NE(nullptr, stream) << error;
    }
    void TearDown() override {
        stream.reset();
        if (master >= 0) close(master);
    }

    Bytes receiveAll(std::size_t count) { return ::receiveAll(*stream, count); }

    int master = -1;
    std::unique_ptr<RawMidiStream> stream;
};

// Every byte value, the terminal's control characters (CR, LF, ^C, ^D, ^S, DEL) included.
Bytes everyByte() {
    Bytes bytes;
    for (int value = 0; value < 256; ++value)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

TEST_F(RawMidi, PassesEveryByteUnchangedBothWaysWithoutEcho) {
    const Bytes bytes = everyByte();
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(master, bytes.data(), bytes.size()));
    EXPECT_EQ(bytes, receiveAll(bytes.size()));

    EXPECT_EQ(bytes.size(), stream->send(bytes));
    Bytes arrived(bytes.size() + 1);
    std::size_t got = 0;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (got < bytes.size() && std::chrono::steady_clock::now() < deadline) {
        const ssize_t count = read(master, arrived.data() + got, arrived.size() - got);
        if (count > 0) got += static_cast<std::size_t>(count);
    }
    arrived.resize(got);
    EXPECT_EQ(bytes, arrived);
    std::uint8_t buffer[16];
    EXPECT_EQ(0u, stream->receive(buffer)); // nothing came back: no echo
    EXPECT_TRUE(stream->alive());
}

TEST_F(RawMidi, AFarEndThatClosedIsLostAndNotFoundAgain) {
    ASSERT_NO_FATAL_FAILURE(loseFarEnd(master, *stream));
    const std::uint8_t byte = 0xF8;
    EXPECT_EQ(0u, stream->send({&byte, 1}));
    stream->recover(); // the pseudo-terminal is gone with its master
    EXPECT_FALSE(stream->alive());
}

// The number of a pseudo-terminal that went away goes to the next one made anywhere (a
// terminal window, another program): a link that still names it leads to a stranger.
TEST(RawMidiLink, APseudoTerminalThatWentAwayIsFoundAgainOnlyThroughALinkMadeAnew) {
    TempDirectory directory;
    const std::string link = directory.path() + "/midi";
    std::string first;
    int master = makePty(first);
    ASSERT_GE(master, 0);
    ASSERT_EQ(0, symlink(first.c_str(), link.c_str()));
    std::string error;
    const std::unique_ptr<RawMidiStream> stream = RawMidiStream::open(link, error);
    ASSERT_NE(nullptr, stream) << error;
    ASSERT_NO_FATAL_FAILURE(loseFarEnd(master, *stream));

    // The lowest free number is given out, so the stranger gets the first one's (unless
    // another program here was quicker: then that one holds it).
    std::vector<int> strangers;
    std::string name;
    while (name != first && strangers.size() < 16) {
        strangers.push_back(makePty(name));
        ASSERT_GE(strangers.back(), 0);
    }
    const std::uint8_t typed[] = {'l', 's', '\n'};
    ASSERT_EQ(3, write(strangers.back(), typed, sizeof typed));
    stream->recover();
    EXPECT_FALSE(stream->alive());

    // A new instrument renews the link: found again, with nothing of the stranger's.
    std::string renewed;
    master = makePty(renewed);
    ASSERT_GE(master, 0);
    ASSERT_EQ(0, unlink(link.c_str()));
    ASSERT_EQ(0, symlink(renewed.c_str(), link.c_str()));
    stream->recover();
    EXPECT_TRUE(stream->alive());
    const std::uint8_t answer[] = {0xF0, 0x41, 0xF7};
    ASSERT_EQ(3, write(master, answer, sizeof answer));
    EXPECT_EQ(Bytes(answer, answer + 3), receiveAll(*stream, 3));

    close(master);
    for (const int stranger : strangers)
        close(stranger);
}

TEST(RawMidiDevices, ListedAsMidiTakesThem) {
    std::vector<std::string> ports;
    listRawMidiDevices(ports);
    for (const std::string& port : ports) {
        EXPECT_EQ(0u, port.rfind("raw:/dev/", 0)) << port;
        EXPECT_EQ(0, access(port.c_str() + 4, F_OK)) << port;
    }
}

} // namespace
