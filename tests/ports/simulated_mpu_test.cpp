// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <vector>

#include "ports/sim/simulated_mpu.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Drives a simulated MIDI interface through its command, data and status ports, and compares what
// comes back and what reaches the instrument behind it. Data bytes get through only in UART mode,
// so the request tests call enterUart first; it also discards the acknowledge, which would
// otherwise stand in front of the reply that drain returns. Each test builds its own SimulatedMpu,
// faults included, so no state passes between tests. The request below asks part 1 for 0x32 = 50
// bytes; its checksum is 0x80 - (0x10 + 0x10 + 0x32) = 0x2E.
const Bytes Rq1Part1 = {0xF0, 0x41, 0x10, 0x2B, 0x11, 0x10, 0x10,
                        0x00, 0x00, 0x00, 0x32, 0x2E, 0xF7};

// Bounded, so that an input that never empties fails a test instead of holding it.
Bytes drain(SimulatedMpu& mpu) {
    constexpr std::size_t Enough = 10000;
    Bytes out;
    // The bit is set when nothing waits, so there is a byte to read while it is zero.
    while ((mpu.readStatus() & MpuStatusNoByte) == 0 && out.size() < Enough)
        out.push_back(mpu.readData());
    return out;
}

void writeAll(SimulatedMpu& mpu, const Bytes& bytes) {
    for (const std::uint8_t byte : bytes)
        mpu.writeData(byte);
}

void enterUart(SimulatedMpu& mpu) {
    mpu.writeCommand(MpuCommandUart);
    drain(mpu);
}

struct CommandRow {
    const char* name;
    bool strict;
    bool fromUart;
    std::uint8_t command;
    bool acknowledged;
    MpuMode after;
};

class Commands : public ::testing::TestWithParam<CommandRow> {};

// Acknowledge and mode are compared separately because they can part ways: with strict set, a
// reset sent in UART mode gives no byte and still leads back to Default.
TEST_P(Commands, AreAcknowledgedAndChangeTheModeLikeTheInterface) {
    const CommandRow& row = GetParam();
    SimulatedMpu mpu;
    mpu.faults().strictUart = row.strict;
    if (row.fromUart) enterUart(mpu);
    mpu.writeCommand(row.command);
    EXPECT_EQ(row.acknowledged ? Bytes{MpuAcknowledge} : Bytes{}, drain(mpu));
    EXPECT_EQ(row.after, mpu.mode());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Commands,
    ::testing::Values(
        CommandRow{"reset", false, false, MpuCommandReset, true, MpuMode::Default},
        CommandRow{"uart", false, false, MpuCommandUart, true, MpuMode::Uart},
        CommandRow{"resetFromUart", false, true, MpuCommandReset, true, MpuMode::Default},
        CommandRow{"strictReset", true, false, MpuCommandReset, true, MpuMode::Default},
        CommandRow{"strictUart", true, false, MpuCommandUart, true, MpuMode::Uart},
        CommandRow{"strictResetFromUart", true, true, MpuCommandReset, false, MpuMode::Default},
        CommandRow{"strictUartFromUart", true, true, MpuCommandUart, false, MpuMode::Uart}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SimulatedMpu, StatusShowsReadinessAndAWaitingByte) {
    SimulatedMpu mpu;
    EXPECT_EQ(MpuStatusNoByte, mpu.readStatus() & (MpuStatusNoByte | MpuStatusNotReady));
    mpu.injectInput(0x90);
    EXPECT_EQ(0, mpu.readStatus() & (MpuStatusNoByte | MpuStatusNotReady));
    mpu.faults().neverReady = true;
    EXPECT_EQ(MpuStatusNotReady, mpu.readStatus() & (MpuStatusNoByte | MpuStatusNotReady));
}

TEST(SimulatedMpu, BytesWaitingBeforeAResetComeBeforeItsAcknowledge) {
    SimulatedMpu mpu;
    mpu.injectInput(0xF8);
    mpu.injectInput(0xF7);
    mpu.writeCommand(MpuCommandReset);
    EXPECT_EQ((Bytes{0xF8, 0xF7, MpuAcknowledge}), drain(mpu));
}

TEST(SimulatedMpu, OnlyInUartModeDoDataBytesReachTheInstrument) {
    SimulatedMpu mpu;
    writeAll(mpu, Rq1Part1);
    // Bytes written before UART mode are lost, not held back: after the switch the log has the
    // request once, not twice.
    EXPECT_TRUE(mpu.instrument().receivedMessages().empty());
    EXPECT_TRUE(drain(mpu).empty());
    enterUart(mpu);
    writeAll(mpu, Rq1Part1);
    EXPECT_EQ(std::vector<Bytes>{Rq1Part1}, mpu.instrument().receivedMessages());
    EXPECT_EQ(60u, drain(mpu).size());
}

TEST(SimulatedMpu, TheFirstResetsGoUnacknowledged) {
    SimulatedMpu mpu;
    mpu.faults().unacknowledgedResets = 2;
    Bytes answers;
    for (int reset = 0; reset < 3; ++reset) {
        mpu.writeCommand(MpuCommandReset);
        const Bytes answer = drain(mpu);
        answers.insert(answers.end(), answer.begin(), answer.end());
    }
    EXPECT_EQ(Bytes{MpuAcknowledge}, answers);
    EXPECT_EQ((Bytes{MpuCommandReset, MpuCommandReset, MpuCommandReset}), mpu.counters().commands);
}

TEST(SimulatedMpu, StopsBeingReadyAfterTheDataBytesItWasAllowed) {
    SimulatedMpu mpu;
    // The UART command does not use up this allowance: both 0xF8 are taken before the interface
    // turns busy.
    mpu.faults().readyForDataBytes = 2;
    enterUart(mpu);
    writeAll(mpu, {0xF8, 0xF8});
    EXPECT_NE(0, mpu.readStatus() & MpuStatusNotReady);
    mpu.writeData(0xF8);
    mpu.writeCommand(MpuCommandReset);
    // The third data byte and the reset both count as written while busy, and the reset has no
    // effect, so the mode stays Uart.
    EXPECT_EQ(2, mpu.counters().writesWhileBusy);
    EXPECT_EQ(MpuMode::Uart, mpu.mode());
}

TEST(SimulatedMpu, ActiveSensingFloodsOnlyInUartMode) {
    SimulatedMpu mpu;
    mpu.faults().activeSensingFlood = true;
    EXPECT_NE(0, mpu.readStatus() & MpuStatusNoByte);
    // enterUart would not do here: its drain would find a byte at every look and run to its bound.
    // One direct read takes the acknowledge, which comes ahead of the first 0xFE.
    mpu.writeCommand(MpuCommandUart);
    ASSERT_EQ(MpuAcknowledge, mpu.readData());
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(0, mpu.readStatus() & MpuStatusNoByte);
        ASSERT_EQ(0xFE, mpu.readData());
    }
}

// Works the ports directly, because the drain inside enterUart would add its own status and data
// reads to the counts.
TEST(SimulatedMpu, CountsEveryPortAccess) {
    SimulatedMpu mpu;
    mpu.readStatus();
    mpu.readStatus();
    mpu.writeCommand(MpuCommandUart);
    mpu.readData();
    writeAll(mpu, {0xF8, 0xF8, 0xF8});
    const SimulatedMpuCounters& counters = mpu.counters();
    EXPECT_EQ(2, counters.statusReads);
    EXPECT_EQ(1, counters.dataReads);
    EXPECT_EQ(3, counters.dataWrites);
    EXPECT_EQ(1, counters.commandWrites);
    mpu.clearCounters();
    EXPECT_EQ(0, mpu.counters().statusReads);
    EXPECT_TRUE(mpu.counters().commands.empty());
}

// What the instrument sends, as it arrives at the data port with a fault on the way.

Bytes cleanReply() {
    // A second simulator without faults gives the reference, which relies on two new instruments
    // holding the same part 1.
    SimulatedMpu mpu;
    enterUart(mpu);
    writeAll(mpu, Rq1Part1);
    return drain(mpu);
}

// arrange sets the fault before any traffic; expected turns the clean reply into what that fault
// should leave of it.
struct ReplyFaultRow {
    const char* name;
    void (*arrange)(SimulatedMpuFaults&);
    Bytes (*expected)(const Bytes& clean);
};

class ReplyFaults : public ::testing::TestWithParam<ReplyFaultRow> {};

TEST_P(ReplyFaults, ChangeTheReplyOnItsWayIn) {
    SimulatedMpu mpu;
    GetParam().arrange(mpu.faults());
    enterUart(mpu);
    writeAll(mpu, Rq1Part1);
    EXPECT_EQ(GetParam().expected(cleanReply()), drain(mpu));
}

// The clean reply has 60 bytes: 0 to 7 are the header, 8 to 57 the data, 58 the checksum and 59
// the closing 0xF7. The short row keeps 8 + 3 = 11 of them, so it has neither checksum nor end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyFaults,
    ::testing::Values(
        ReplyFaultRow{"silent", [](SimulatedMpuFaults& f) { f.silentInstrument = true; },
                      [](const Bytes&) { return Bytes{}; }},
        ReplyFaultRow{"noise",
                      [](SimulatedMpuFaults& f) {
                          f.noiseBeforeReply = 3;
                          f.noiseByte = 0xF8;
                      },
                      [](const Bytes& clean) {
                          Bytes out = {0xF8, 0xF8, 0xF8};
                          out.insert(out.end(), clean.begin(), clean.end());
                          return out;
                      }},
        ReplyFaultRow{"realTimeInside", [](SimulatedMpuFaults& f) { f.realTimeInReply = 0xFE; },
                      [](const Bytes& clean) {
                          // 0xFE goes between neighbours only, not before the first byte or after
                          // the last: 60 bytes become 119.
                          Bytes out = {clean[0]};
                          for (std::size_t i = 1; i < clean.size(); ++i)
                              out.insert(out.end(), {0xFE, clean[i]});
                          return out;
                      }},
        ReplyFaultRow{"short", [](SimulatedMpuFaults& f) { f.replyDataBytes = 3; },
                      [](const Bytes& clean) { return Bytes(clean.begin(), clean.begin() + 11); }},
        ReplyFaultRow{"oneByteShort", [](SimulatedMpuFaults& f) { f.oneByteShort = 0; },
                      [](const Bytes& clean) {
                          Bytes out = clean;
                          // Without the last data byte the sum is smaller, so the checksum grows
                          // by that byte, modulo 128: 0x7E and a lost 0x05 give 0x03. The reply
                          // still sums correctly and only its length is wrong. out[57] must be
                          // read before the erase.
                          out[58] = static_cast<std::uint8_t>((out[58] + out[57]) & 0x7F);
                          out.erase(out.begin() + 57);
                          return out;
                      }},
        ReplyFaultRow{"badChecksum", [](SimulatedMpuFaults& f) { f.badChecksum = true; },
                      [](const Bytes& clean) {
                          Bytes out = clean;
                          // The mask keeps the wrong checksum a data byte: 0x7F turns into 0x00,
                          // not into the status byte 0x80.
                          out[58] = static_cast<std::uint8_t>((out[58] + 1) & 0x7F);
                          return out;
                      }}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
