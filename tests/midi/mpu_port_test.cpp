// SPDX-License-Identifier: GPL-3.0-or-later
#include <deque>
#include <gtest/gtest.h>
#include <vector>

#include "midi/mpu_port.h"

namespace {

// An interface scripted poll by poll: each waiting byte shows only after
// pollsBeforeByte status reads have shown nothing since the last data read or
// command; the interface is busy for its first busyPolls status reads (-1: for
// ever); every command brings answer in behind what is already waiting.
class ScriptedPort final : public MpuPortIo {
  public:
    // The front is the next byte to be read. A test may fill it beforehand to have bytes waiting
    // ahead of an acknowledge.
    std::deque<std::uint8_t> waiting;
    std::vector<std::uint8_t> answer;
    int pollsBeforeByte = 0;
    long busyPolls = 0;

    // The two counters let a test check how long the driver waited and that it read data only when
    // a byte was there.
    long statusReads = 0;
    long dataReads = 0;
    // Data and commands are kept apart, so a byte sent to the wrong port shows.
    std::vector<std::uint8_t> dataWritten;
    std::vector<std::uint8_t> commandsWritten;

    // Both status bits have the inverted sense: set means not ready, or no byte waiting.
    std::uint8_t readStatus() override {
        ++statusReads;
        std::uint8_t status = 0x3F; // bits without meaning, set to catch a driver that looks
        // The current read is already counted, so busyPolls = 9999 makes the 10000th read the
        // first that shows the interface ready.
        if (busyPolls < 0 || statusReads <= busyPolls) status |= MpuStatusNotReady;
        // Each read that shows nothing moves the count on: with pollsBeforeByte = 9999 a waiting
        // byte shows on the 10000th read. Reads made while waiting for readiness count too.
        if (waiting.empty() || emptyPolls_ < pollsBeforeByte) {
            ++emptyPolls_;
            status |= MpuStatusNoByte;
        }
        return status;
    }
    // Starts the empty polls again, so the next byte has its own delay. A read with nothing
    // waiting gives 0 but is still counted, which exposes a driver that does not look at the
    // status first.
    std::uint8_t readData() override {
        ++dataReads;
        emptyPolls_ = 0;
        if (waiting.empty()) return 0;
        const std::uint8_t byte = waiting.front();
        waiting.pop_front();
        return byte;
    }
    void writeData(std::uint8_t byte) override { dataWritten.push_back(byte); }
    void writeCommand(std::uint8_t command) override {
        commandsWritten.push_back(command);
        emptyPolls_ = 0;
        // The answer goes behind the bytes already waiting, so a driver has to get past those to
        // find its acknowledge.
        waiting.insert(waiting.end(), answer.begin(), answer.end());
    }

  private:
    int emptyPolls_ = 0;
};

// Stands for any byte that is not the acknowledge.
constexpr std::uint8_t Clock = 0xF8;

class Driver : public ::testing::Test {
  protected:
    void SetUp() override { setMpuPortIo(&port); }
    void TearDown() override { setMpuPortIo(nullptr); }
    ScriptedPort port;
};

// A result of -1 means that no byte came; it lies outside 0 to 0xFF, so it cannot be mistaken for
// one.
struct ReceiveRow {
    bool byteComes;
    int pollsBeforeByte;
    int result;
    long statusReads;
    long dataReads;
};

class Receive : public Driver, public ::testing::WithParamInterface<ReceiveRow> {};

TEST_P(Receive, WaitsAtMostTenThousandPollsAndReadsOnlyAWaitingByte) {
    const ReceiveRow& row = GetParam();
    if (row.byteComes) port.waiting.push_back(0x42);
    port.pollsBeforeByte = row.pollsBeforeByte;
    EXPECT_EQ(row.result, mpuReceive());
    EXPECT_EQ(row.statusReads, port.statusReads);
    EXPECT_EQ(row.dataReads, port.dataReads);
}

// The last two rows sit on either side of the limit: after 9999 empty polls the 10000th shows the
// byte, while after 10000 the wait is already over and the data port is left alone.
INSTANTIATE_TEST_SUITE_P(Cases, Receive,
                         ::testing::Values(ReceiveRow{false, 0, -1, 10000, 0},
                                           ReceiveRow{true, 0, 0x42, 1, 1},
                                           ReceiveRow{true, 9999, 0x42, 10000, 1},
                                           ReceiveRow{true, 10000, -1, 10000, 0}));

// 0xFF must come back as 255. If it were widened as a signed byte it would be -1, the same as a
// wait that ran out.
TEST_F(Driver, ReceiveGivesEveryByteValueAsItIs) {
    for (int value = 0; value <= 0xFF; ++value)
        port.waiting.push_back(static_cast<std::uint8_t>(value));
    for (int value = 0; value <= 0xFF; ++value)
        EXPECT_EQ(value, mpuReceive());
}

enum class Operation { SendData, Command, Reset };

bool perform(Operation operation) {
    switch (operation) {
    case Operation::SendData: return mpuSendData(0x55);
    case Operation::Command: return mpuCommand(MpuCommandUart);
    case Operation::Reset: return mpuReset();
    }
    // Not reached for the enumerators, since each case returns; it gives the function a value on
    // every path.
    return false;
}

struct AcknowledgeRow {
    Operation operation;
    int waitingBefore; // clock bytes waiting before the operation
    int foreignAfter;  // clock bytes the interface sends before its acknowledge
    bool result;
};

class Acknowledge : public Driver, public ::testing::WithParamInterface<AcknowledgeRow> {};

// A wait for the acknowledge reads at most ten bytes, so nine foreign ones may come before it but
// not ten. Bytes waiting beforehand use up attempts as well, except for the one that the reset
// drops.
TEST_P(Acknowledge, TakesTenAttemptsAndTheResetDropsOneWaitingByteFirst) {
    const AcknowledgeRow& row = GetParam();
    port.waiting.assign(static_cast<std::size_t>(row.waitingBefore), Clock);
    port.answer.assign(static_cast<std::size_t>(row.foreignAfter), Clock);
    port.answer.push_back(MpuAcknowledge);
    EXPECT_EQ(row.result, perform(row.operation));
    const std::uint8_t command =
        row.operation == Operation::Reset ? MpuCommandReset : MpuCommandUart;
    // Exactly one command goes out even when the wait fails: trying again is left to the caller.
    EXPECT_EQ(std::vector<std::uint8_t>{command}, port.commandsWritten);
    // A failed wait leaves the late acknowledge unread.
    EXPECT_EQ(row.result ? 0u : 1u, port.waiting.size());
}

// Command with 1 waiting and 9 after has ten foreign bytes and fails; Reset with the same numbers
// drops one, meets nine and succeeds. Each failing row has exactly ten foreign bytes left to read,
// so the acknowledge alone remains.
INSTANTIATE_TEST_SUITE_P(Cases, Acknowledge,
                         ::testing::Values(AcknowledgeRow{Operation::Command, 0, 0, true},
                                           AcknowledgeRow{Operation::Command, 0, 9, true},
                                           AcknowledgeRow{Operation::Command, 0, 10, false},
                                           AcknowledgeRow{Operation::Command, 1, 9, false},
                                           AcknowledgeRow{Operation::Reset, 0, 9, true},
                                           AcknowledgeRow{Operation::Reset, 0, 10, false},
                                           AcknowledgeRow{Operation::Reset, 1, 9, true},
                                           AcknowledgeRow{Operation::Reset, 2, 0, true},
                                           AcknowledgeRow{Operation::Reset, 2, 8, true},
                                           AcknowledgeRow{Operation::Reset, 2, 9, false}));

struct SilenceRow {
    Operation operation;
    long statusReads; // readiness, then ten byte waits; the reset also looks once first
};

class NoAcknowledge : public Driver, public ::testing::WithParamInterface<SilenceRow> {};

// Nothing ever waits here, so each of the ten attempts runs through its full 10000 polls and the
// data port is not read once.
TEST_P(NoAcknowledge, EndsAfterTenFullByteWaits) {
    EXPECT_FALSE(perform(GetParam().operation));
    EXPECT_EQ(GetParam().statusReads, port.statusReads);
    EXPECT_EQ(0, port.dataReads);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoAcknowledge,
                         ::testing::Values(SilenceRow{Operation::Command, 1 + 10 * 10000},
                                           SilenceRow{Operation::Reset, 2 + 10 * 10000}));

struct BusyRow {
    Operation operation;
    long busyPolls;
    bool result;
    long statusReads; // up to the end of the readiness wait, or of the whole call
};

class Readiness : public Driver, public ::testing::WithParamInterface<BusyRow> {};

// When the interface stays busy the driver must give up without writing to either port.
TEST_P(Readiness, WaitsAtMostTenThousandPollsAndWritesNothingWhenNeverReady) {
    const BusyRow& row = GetParam();
    port.busyPolls = row.busyPolls;
    // Lets the reset that does become ready finish at once with its acknowledge.
    port.answer = {MpuAcknowledge};
    EXPECT_EQ(row.result, perform(row.operation));
    EXPECT_EQ(row.statusReads, port.statusReads);
    const std::size_t written = port.dataWritten.size() + port.commandsWritten.size();
    EXPECT_EQ(row.result ? 1u : 0u, written);
}

// The reset's look for a waiting byte is a status read too. With 9999 busy polls that look is read
// 1, readiness comes at read 10000, and one more read finds the acknowledge: 10001 in all.
INSTANTIATE_TEST_SUITE_P(Cases, Readiness,
                         ::testing::Values(BusyRow{Operation::SendData, -1, false, 10000},
                                           BusyRow{Operation::Command, -1, false, 10000},
                                           BusyRow{Operation::Reset, -1, false, 1 + 10000},
                                           BusyRow{Operation::SendData, 9999, true, 10000},
                                           BusyRow{Operation::SendData, 10000, false, 10000},
                                           BusyRow{Operation::Reset, 9999, true, 10000 + 1}));

// No answer is scripted, so the call also shows that a data byte is sent without waiting for an
// acknowledge.
TEST_F(Driver, SendDataWritesTheByteToTheDataPort) {
    EXPECT_TRUE(mpuSendData(0xF0));
    EXPECT_EQ(std::vector<std::uint8_t>{0xF0}, port.dataWritten);
    EXPECT_TRUE(port.commandsWritten.empty());
}

// With no interface set, each call must end with its failure value instead of using the null
// pointer.
TEST(AbsentInterface, NeverBecomesReady) {
    setMpuPortIo(nullptr);
    EXPECT_FALSE(mpuReset());
    EXPECT_FALSE(mpuSendData(0x00));
    EXPECT_EQ(-1, mpuReceive());
}

} // namespace
