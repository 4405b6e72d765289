// SPDX-License-Identifier: GPL-3.0-or-later
// Every memory exchange complete or failed: a read that is not whole is no read, an
// answer for another slot fails, progress stays within its total, and what is written
// is read back, written once more where it differs, and what still differs is named.
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

#include "fuzz/scripted_mpu.h"
#include "midi/memory_exchange.h"
#include "midi/mpu_port.h"
#include "ports/sim/simulated_mpu.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "support/recorded_boxes.h"
#include "support/roland_bytes.h"
#include "support/sim_link.h"

namespace {

using Message = VirtualInstrument::Message;

// The instrument's answer at byte `at` of the area, count bytes of a pattern.
Message answerAt(int at, int count) {
    Message data;
    for (int i = at; i < at + count; ++i)
        data.push_back(static_cast<std::uint8_t>((i * 5 + i / 64) & 0x0F));
    return rolandExclusive(0x12, memoryAddress(at), data);
}

Message joined(const std::vector<Message>& messages) {
    Message all;
    for (const Message& message : messages)
        all.insert(all.end(), message.begin(), message.end());
    return all;
}

class MemoryComplete : public ::testing::Test {
  protected:
    void SetUp() override { resetEditState(); }
    void TearDown() override {
        setMpuPortIo(nullptr);
        resetEditState();
    }
    // The whole-area read against a scripted answer; the progress it gave.
    ExchangeEnd readAgainst(const Message& answer, std::vector<int>& progress) {
        ScriptedMpu mpu(answer);
        setMpuPortIo(&mpu);
        const ExchangeEnd end = readMemoryTimbres(simLink(), timbres, MemoryRequest::WholeArea,
                                                  [&](int done, int total) {
                                                      EXPECT_EQ(128, total);
                                                      progress.push_back(done);
                                                      return true;
                                                  });
        setMpuPortIo(nullptr);
        return end;
    }
    RecordedBoxes boxes;
    PackedTimbre timbres[MemoryTimbreCount] = {};
};

TEST_F(MemoryComplete, SixtyFourCopiesOfTheFirstAnswerAreNoWholeRead) {
    std::vector<int> progress;
    EXPECT_EQ(ExchangeEnd::Failed,
              readAgainst(joined(std::vector<Message>(64, answerAt(0, 128))), progress));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMpuNotResponding)}, boxes.texts());
    EXPECT_EQ(2, *std::max_element(progress.begin(), progress.end()));
}

TEST_F(MemoryComplete, AnInstrumentRepeatingItselfWithoutEndFails) {
    std::vector<int> progress;
    EXPECT_EQ(ExchangeEnd::Failed,
              readAgainst(joined(std::vector<Message>(1000, answerAt(128, 128))), progress));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMidiChecksum)}, boxes.texts());
}

// Answers repeated, overlapping and out of order still make one whole read, and the
// progress counts timbres complete, never more than 128.
TEST_F(MemoryComplete, RepeatedAndOverlappingAnswersCountEachAddressOnce) {
    std::vector<Message> answers;
    for (int at = MemoryAreaSize - 128; at >= 0; at -= 128) {
        answers.push_back(answerAt(at, 128));
        if (at % 1024 == 0) answers.push_back(answerAt(at + 64, 100)); // across two timbres
    }
    std::vector<int> progress;
    EXPECT_EQ(ExchangeEnd::Done, readAgainst(joined(answers), progress));
    EXPECT_TRUE(boxes.texts().empty());
    EXPECT_EQ(128, progress.back());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        const Message answer = answerAt(slot * 64, 64);
        EXPECT_EQ(Message(answer.begin() + 8, answer.end() - 2),
                  Message(timbres[slot].bytes, timbres[slot].bytes + 64))
            << "slot " << slot + 1;
    }
}

TEST_F(MemoryComplete, APerTimbreAnswerForAnotherSlotFailsTheRead) {
    ScriptedMpu mpu(answerAt(5 * 64, 64)); // slot 6 answers the request for slot 1
    setMpuPortIo(&mpu);
    EXPECT_EQ(ExchangeEnd::Failed, readMemoryTimbres(simLink(), timbres, MemoryRequest::PerTimbre));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMidiChecksum)}, boxes.texts());
}

// In front of the simulated instrument: the DT1s to some slots arrive damaged (the
// instrument drops them at their checksum), always or only the first time.
class DamagingMpu final : public MpuPortIo {
  public:
    std::uint8_t readStatus() override { return mpu.readStatus(); }
    std::uint8_t readData() override { return mpu.readData(); }
    void writeCommand(std::uint8_t command) override { mpu.writeCommand(command); }
    void writeData(std::uint8_t byte) override {
        if (byte == 0xF0) message.clear();
        message.push_back(byte);
        // F0 41 dev model 12 a1 a2 a3: the first data byte is the ninth.
        if (message.size() == 9 && message[4] == 0x12) {
            const int slot = ((message[6] << 7) | message[7]) / 64;
            if (alwaysDamaged.count(slot) || onceDamaged.erase(slot)) byte ^= 0x01;
        }
        mpu.writeData(byte);
    }
    SimulatedMpu mpu;
    std::set<int> alwaysDamaged;
    std::set<int> onceDamaged;
    Message message;
};

std::vector<SlotTimbre> writesTo(std::initializer_list<int> slots) {
    std::vector<SlotTimbre> writes;
    for (const int slot : slots) {
        SlotTimbre write{slot, {}};
        std::fill(std::begin(write.timbre.bytes), std::end(write.timbre.bytes),
                  static_cast<std::uint8_t>(slot % 16));
        write.timbre.bytes[62] = 0x0A; // padding: kept and compared by a restore
        writes.push_back(write);
    }
    return writes;
}

// The instrument's log: command byte and slot of each message, in order.
std::vector<std::pair<int, int>> logOf(const VirtualInstrument& instrument) {
    std::vector<std::pair<int, int>> log;
    for (const Message& message : instrument.receivedMessages())
        log.push_back({message[4], ((message[6] << 7) | message[7]) / 64});
    return log;
}

TEST_F(MemoryComplete, WhatIsWrittenIsReadBackAndADifferenceWrittenOnceMore) {
    DamagingMpu port;
    port.onceDamaged = {3};
    setMpuPortIo(&port);
    const std::vector<SlotTimbre> writes = writesTo({2, 3});
    ASSERT_EQ(ExchangeEnd::Done, writeMemorySlots(simLink(), writes));
    std::vector<int> notTaken = {99};
    std::vector<int> progress;
    ExchangeTally tally;
    Link link = simLink();
    link.tally = &tally;
    EXPECT_EQ(ExchangeEnd::Done, verifyMemorySlots(link, writes, VerifyCompare::EveryBit, notTaken,
                                                   [&](int done, int total) {
                                                       EXPECT_LE(done, total);
                                                       progress.push_back(done);
                                                       return true;
                                                   }));
    EXPECT_TRUE(notTaken.empty());
    const std::vector<std::pair<int, int>> expected = {{0x12, 2}, {0x12, 3}, {0x11, 2},
                                                       {0x11, 3}, {0x12, 3}, {0x11, 3}};
    EXPECT_EQ(expected, logOf(port.mpu.instrument()));
    EXPECT_EQ((std::vector<int>{1, 2, 1}), progress);
    EXPECT_EQ(1, tally.writtenAgain);
    EXPECT_EQ(0, tally.askedAgain);
    const auto& area = port.mpu.instrument().memoryArea();
    EXPECT_TRUE(
        std::equal(writes[1].timbre.bytes, writes[1].timbre.bytes + 64, area.begin() + 3 * 64));
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_F(MemoryComplete, SlotsThatStillDifferAreNamedInOneLine) {
    DamagingMpu port;
    port.alwaysDamaged = {11, 39};
    setMpuPortIo(&port);
    const std::vector<SlotTimbre> writes = writesTo({10, 11, 39});
    ASSERT_EQ(ExchangeEnd::Done, writeMemorySlots(simLink(), writes));
    std::vector<int> notTaken;
    EXPECT_EQ(ExchangeEnd::Done,
              verifyMemorySlots(simLink(), writes, VerifyCompare::Fields, notTaken));
    EXPECT_EQ((std::vector<int>{11, 39}), notTaken);
    EXPECT_EQ("Slots 12 and 40 did not take the data.", notTakenText(notTaken));
    EXPECT_EQ("Slot 5 did not take the data.", notTakenText({4}));
    EXPECT_EQ("Slots 1, 2 and 3 did not take the data.", notTakenText({0, 1, 2}));
    EXPECT_EQ("", notTakenText({}));
    // Written, read, written once more, read again: never a third time.
    const std::vector<std::pair<int, int>> log = logOf(port.mpu.instrument());
    EXPECT_EQ(2, std::count(log.begin(), log.end(), std::make_pair(0x12, 39)));
    EXPECT_EQ(2, std::count(log.begin(), log.end(), std::make_pair(0x11, 39)));
    EXPECT_EQ(1, std::count(log.begin(), log.end(), std::make_pair(0x12, 10)));
}

// A library holds no bits but the fields: bits the instrument sets of its own accord
// are no difference for a library's write, and every difference for a restore.
TEST_F(MemoryComplete, AFieldsCompareLooksAtTheFieldsAndAnEveryBitCompareAtAll) {
    SimulatedMpu mpu;
    setMpuPortIo(&mpu);
    std::vector<SlotTimbre> writes = writesTo({7});
    ASSERT_EQ(ExchangeEnd::Done, writeMemorySlots(simLink(), writes));
    mpu.instrument().memoryArea()[7 * 64 + 62] = 0x05; // padding changed behind our back
    std::vector<int> notTaken;
    EXPECT_EQ(ExchangeEnd::Done,
              verifyMemorySlots(simLink(), writes, VerifyCompare::Fields, notTaken));
    EXPECT_TRUE(notTaken.empty());
    mpu.instrument().memoryArea()[7 * 64 + 62] = 0x05;
    mpu.instrument().clearLog();
    EXPECT_EQ(ExchangeEnd::Done,
              verifyMemorySlots(simLink(), writes, VerifyCompare::EveryBit, notTaken));
    EXPECT_TRUE(notTaken.empty()); // the second write put it right
    EXPECT_EQ(3u, mpu.instrument().receivedMessages().size());
}

TEST_F(MemoryComplete, ASilentReadBackFailsTheVerification) {
    SimulatedMpu mpu;
    setMpuPortIo(&mpu);
    mpu.faults().silentInstrument = true;
    std::vector<int> notTaken;
    EXPECT_EQ(ExchangeEnd::Failed,
              verifyMemorySlots(simLink(), writesTo({1}), VerifyCompare::EveryBit, notTaken));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMpuNotResponding)}, boxes.texts());
}

} // namespace
