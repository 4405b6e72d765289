// SPDX-License-Identifier: GPL-3.0-or-later
// The memory timbres over the simulated interface: what goes to the instrument, what
// comes back, cancels and damaged answers.
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "midi/memory_exchange.h"
#include "midi/mpu_port.h"
#include "model/roland_message.h"
#include "ports/sim/simulated_mpu.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "support/recorded_boxes.h"
#include "support/roland_bytes.h"
#include "support/sim_link.h"

namespace {

using Message = VirtualInstrument::Message;

Message exclusive(std::uint8_t command, const Message& address, const Message& payload) {
    return rolandExclusive(command, address, payload);
}

// A timbre takes 64 bytes and an address byte carries seven bits, so slot 36 starts at 2304 = 18 *
// 128, which is 02 12 00, and slot 127 at 8128 = 63 * 128 + 64, which is 02 3F 40.
Message slotAddress(int slot) {
    return memoryAddress(slot * 64);
}

// The tests compare two copies of the same area: the simulated instrument's memory and the
// caller's array of timbres. Requests are checked against the instrument's log, errors against the
// recorded boxes.
class MemoryExchange : public ::testing::Test {
  protected:
    // The i / 64 term is what tells slots apart: 64 * 7 is a multiple of 16, so without it every
    // slot would hold the same bytes. With it slot 0 starts with 0 and slot 1 with 1; the values
    // repeat after sixteen slots.
    void SetUp() override {
        resetEditState();
        setMpuPortIo(&mpu);
        // A pattern of nibbles unlike the demo contents.
        for (int i = 0; i < MemoryAreaSize; ++i)
            mpu.instrument().memoryArea()[i] = static_cast<std::uint8_t>((i * 7 + i / 64) & 0x0F);
    }
    // The port is a global pointer to a member of this fixture, so it is taken back before the
    // member is destroyed.
    void TearDown() override {
        setMpuPortIo(nullptr);
        resetEditState();
    }
    // Joins the timbres in slot order, so that a single comparison with instrumentArea() covers
    // both contents and placement.
    Message area(const PackedTimbre* read) const {
        Message bytes;
        for (int slot = 0; slot < MemoryTimbreCount; ++slot)
            bytes.insert(bytes.end(), std::begin(read[slot].bytes), std::end(read[slot].bytes));
        return bytes;
    }
    Message instrumentArea() {
        return Message(mpu.instrument().memoryArea().begin(), mpu.instrument().memoryArea().end());
    }
    SimulatedMpu mpu;
    RecordedBoxes boxes;
    PackedTimbre timbres[MemoryTimbreCount] = {};
};

TEST_F(MemoryExchange, TheWholeAreaComesWithOneRequest) {
    std::vector<int> progress;
    EXPECT_EQ(ExchangeEnd::Done, readMemoryTimbres(simLink(), timbres, MemoryRequest::WholeArea,
                                                   [&](int done, int total) {
                                                       EXPECT_EQ(128, total);
                                                       progress.push_back(done);
                                                       return true;
                                                   }));
    EXPECT_EQ(instrumentArea(), area(timbres));
    // The size is in seven-bit digits as well: 00 40 00 is 64 * 128 = 8192 bytes, the 128 timbres
    // of 64 bytes.
    const std::vector<Message> sent = {exclusive(0x11, {0x02, 0x00, 0x00}, {0x00, 0x40, 0x00})};
    EXPECT_EQ(sent, mpu.instrument().receivedMessages());
    ASSERT_EQ(64u, progress.size()); // one per answer of two timbres
    EXPECT_EQ(2, progress.front());
    EXPECT_EQ(128, progress.back());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(MemoryExchange, OneRequestPerTimbreAsksForEachInTurn) {
    mpu.faults().realTimeInReply = 0xF8; // clock bytes inside every answer
    EXPECT_EQ(ExchangeEnd::Done, readMemoryTimbres(simLink(), timbres, MemoryRequest::PerTimbre));
    EXPECT_EQ(instrumentArea(), area(timbres));
    const auto& sent = mpu.instrument().receivedMessages();
    ASSERT_EQ(128u, sent.size());
    EXPECT_EQ(exclusive(0x11, {0x02, 0x00, 0x00}, {0x00, 0x00, 0x40}), sent[0]);
    // Request 36 is for the slot at 36 * 64 = 2304, where the middle address byte has reached 0x12
    // and the low one is back at 0. The size 00 00 40 is one timbre.
    EXPECT_EQ(exclusive(0x11, {0x02, 0x12, 0x00}, {0x00, 0x00, 0x40}), sent[36]);
    EXPECT_EQ(exclusive(0x11, {0x02, 0x3F, 0x40}, {0x00, 0x00, 0x40}), sent[127]);
}

TEST_F(MemoryExchange, ACancelledWholeReadLetsTheAnswerEndFirst) {
    int calls = 0;
    EXPECT_EQ(ExchangeEnd::Cancelled,
              readMemoryTimbres(simLink(), timbres, MemoryRequest::WholeArea, [&](int, int) {
                  ++calls;
                  return false;
              }));
    EXPECT_EQ(1, calls);
    // The refusal comes after the first answer, while the instrument still has the rest of the
    // area to send. Those bytes are taken off the interface without further progress calls; left
    // waiting, they would be met by the next exchange.
    EXPECT_EQ(0u, mpu.bytesWaiting());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(MemoryExchange, ACancelledPerTimbreReadAsksNoFurther) {
    EXPECT_EQ(ExchangeEnd::Cancelled,
              readMemoryTimbres(simLink(), timbres, MemoryRequest::PerTimbre,
                                [](int done, int) { return done < 3; }));
    // The callback refuses at done = 3, after the third answer, so a fourth request never goes
    // out.
    EXPECT_EQ(3u, mpu.instrument().receivedMessages().size());
}

struct FaultRow {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*arrange)(SimulatedMpuFaults&);
    ErrorCode error;
};

class MemoryReadFaults : public MemoryExchange, public ::testing::WithParamInterface<FaultRow> {};

TEST_P(MemoryReadFaults, EndTheReadWithTheirError) {
    GetParam().arrange(mpu.faults());
    for (const MemoryRequest request : {MemoryRequest::WholeArea, MemoryRequest::PerTimbre}) {
        // The fault stays set for both kinds of request, but the boxes are emptied so that the
        // second pass is judged by its own report alone.
        boxes.clear();
        EXPECT_EQ(ExchangeEnd::Failed, readMemoryTimbres(simLink(), timbres, request));
        EXPECT_EQ(std::vector<std::string>{errorText(GetParam().error)}, boxes.texts());
    }
}

// A short answer counts as one that never came, not as a bad checksum. The row names become part
// of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Sim, MemoryReadFaults,
    ::testing::Values(
        FaultRow{"silent", [](SimulatedMpuFaults& f) { f.silentInstrument = true; },
                 ErrMpuNotResponding},
        FaultRow{"short", [](SimulatedMpuFaults& f) { f.replyDataBytes = 20; },
                 ErrMpuNotResponding},
        FaultRow{"checksum", [](SimulatedMpuFaults& f) { f.badChecksum = true; }, ErrMidiChecksum},
        FaultRow{"noReset", [](SimulatedMpuFaults& f) { f.noAcknowledge = true; }, ErrMidiInit}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(MemoryExchange, WritesGoOneTimbrePerMessageToTheirSlots) {
    // Three timbres are filled but two are written: written[0] goes to slot 126 and written[1] to
    // 127. The array is indexed from its start, not by slot, and the third must stay at home.
    PackedTimbre written[3];
    for (int i = 0; i < 3; ++i)
        std::fill(std::begin(written[i].bytes), std::end(written[i].bytes),
                  static_cast<std::uint8_t>(i + 1));
    std::vector<int> progress;
    EXPECT_EQ(ExchangeEnd::Done,
              writeMemoryTimbres(simLink(), written, 126, 2, [&](int done, int total) {
                  EXPECT_EQ(2, total);
                  progress.push_back(done);
                  return true;
              }));
    EXPECT_EQ((std::vector<int>{1, 2}), progress);
    const std::vector<Message> sent = {exclusive(0x12, slotAddress(126), Message(64, 1)),
                                       exclusive(0x12, slotAddress(127), Message(64, 2))};
    EXPECT_EQ(sent, mpu.instrument().receivedMessages());
    const Message after = instrumentArea();
    EXPECT_EQ(Message(64, 2), Message(after.end() - 64, after.end()));

    // Without this the two messages of the first write would be counted with those of the
    // cancelled one.
    mpu.instrument().clearLog();
    EXPECT_EQ(ExchangeEnd::Cancelled,
              writeMemoryTimbres(simLink(), written, 0, 3, [](int, int) { return false; }));
    // Progress is told after a timbre has gone out, so a refusal at the first call cannot take
    // that one back; it prevents the other two.
    EXPECT_EQ(1u, mpu.instrument().receivedMessages().size());
}

} // namespace
