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

class RawMidi : public ::testing::Test {
  protected:
    void SetUp() override {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(master, 0);
        ASSERT_EQ(0, grantpt(master));
        ASSERT_EQ(0, unlockpt(master));
        char name[PATH_MAX];
        ASSERT_EQ(0, ptsname_r(master, name, sizeof name));
        std::string error;
        stream = RawMidiStream::open(name, error);
        ASSERT_NE(nullptr, stream) << error;
    }
    void TearDown() override {
        stream.reset();
        if (master >= 0) close(master);
    }

    // What arrives within a generous time; the bytes are there long before.
    Bytes receiveAll(std::size_t count) {
        Bytes bytes;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        std::uint8_t buffer[64];
        while (bytes.size() < count && std::chrono::steady_clock::now() < deadline) {
            stream->waitForInput(std::chrono::steady_clock::now() + 100ms);
            const std::size_t got = stream->receive(buffer);
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        return bytes;
    }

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
    close(master);
    master = -1;
    std::uint8_t buffer[16];
    stream->waitForInput(std::chrono::steady_clock::now() + 1s);
    EXPECT_EQ(0u, stream->receive(buffer));
    EXPECT_FALSE(stream->alive());
    const std::uint8_t byte = 0xF8;
    EXPECT_EQ(0u, stream->send({&byte, 1}));
    stream->recover(); // the pseudo-terminal is gone with its master
    EXPECT_FALSE(stream->alive());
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
