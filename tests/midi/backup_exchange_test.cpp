// SPDX-License-Identifier: GPL-3.0-or-later
// The whole instrument over the simulated interface: a backup is the instrument's
// answers byte for byte, a restore sends them back as they came and verifies each slot.
#include <algorithm>
#include <gtest/gtest.h>

#include "files/backup_file.h"
#include "midi/backup_exchange.h"
#include "midi/mpu_port.h"
#include "ports/sim/simulated_mpu.h"
#include "program/edit_state.h"
#include "support/recorded_boxes.h"
#include "support/roland_bytes.h"
#include "support/sim_link.h"

namespace {

using Message = VirtualInstrument::Message;

// The four areas as the maker's map gives them: address, RQ1 size, the instrument's bytes.
struct Area {
    Bytes address;
    Bytes size;
    Bytes (*bytes)(const VirtualInstrument&);
};

Bytes setupOf(const VirtualInstrument& i) {
    return i.bulkArea(BulkKind::Setup);
}
Bytes timbresOf(const VirtualInstrument& i) {
    return Bytes(i.memoryArea().begin(), i.memoryArea().end());
}
Bytes patchesOf(const VirtualInstrument& i) {
    return i.bulkArea(BulkKind::PatchMemory);
}
Bytes rhythmsOf(const VirtualInstrument& i) {
    return i.bulkArea(BulkKind::RhythmMemory);
}

// The order is that of the requests and of the areas in a backup's image, so index 2 is the
// patches in both. Sizes are in 7-bit bytes: 0x00, 0x40, 0x00 is 64 * 128 = 8192 bytes, 0x50 gives
// 10240 and 0x31 gives 6272.
const Area Areas[] = {
    {{0x00, 0x00, 0x00}, {0x00, 0x00, 0x10}, setupOf},
    {{0x02, 0x00, 0x00}, {0x00, 0x40, 0x00}, timbresOf},
    {{0x03, 0x00, 0x00}, {0x00, 0x50, 0x00}, patchesOf},
    {{0x05, 0x00, 0x00}, {0x00, 0x31, 0x00}, rhythmsOf},
};

// What the instrument's own bulk dump holds: each area in messages of 128 from its start.
Bytes expectedDump(const VirtualInstrument& instrument, std::uint8_t device = 0x10) {
    Bytes dump;
    for (const Area& area : Areas) {
        const Bytes sets = dataSets(area.address, area.bytes(instrument), 128, device);
        dump.insert(dump.end(), sets.begin(), sets.end());
    }
    return dump;
}

std::vector<Message> requests() {
    std::vector<Message> sent;
    for (const Area& area : Areas)
        sent.push_back(rolandExclusive(0x11, area.address, area.size));
    return sent;
}

// The F0 and F7 of each message stay in, so a comparison of joined bytes also shows where the
// messages were cut.
Bytes joined(const std::vector<Message>& messages) {
    Bytes bytes;
    for (const Message& message : messages)
        bytes.insert(bytes.end(), message.begin(), message.end());
    return bytes;
}

// A pattern of nibbles unlike the demo contents.
void scramble(VirtualInstrument& instrument, int seed) {
    // The term i / 64 is the timbre's slot. Without it i * seed would repeat every 16 bytes and
    // all the 64-byte timbres would be alike; with seed 7, byte 0 is 0 and byte 64 is 1.
    for (int i = 0; i < MemoryAreaSize; ++i)
        instrument.memoryArea()[i] = static_cast<std::uint8_t>((i * seed + i / 64) & 0x0F);
    for (const BulkKind kind : {BulkKind::Setup, BulkKind::PatchMemory, BulkKind::RhythmMemory}) {
        // A reference, so that the loop writes into the instrument and not into a copy.
        auto& bytes = instrument.bulkArea(kind);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>((i * seed + 3) & 0x0F);
    }
}

class BackupExchange : public ::testing::Test {
  protected:
    void SetUp() override {
        resetEditState();
        setMpuPortIo(&mpu);
    }
    void TearDown() override {
        setMpuPortIo(nullptr);
        resetEditState();
    }
    VirtualInstrument& instrument() { return mpu.instrument(); }
    RestorePacing noPause() const { return RestorePacing{}; }
    SimulatedMpu mpu;
    RecordedBoxes boxes;
};

TEST_F(BackupExchange, IsTheInstrumentsAnswersByteForByteWithOneRequestAnArea) {
    scramble(instrument(), 7);
    mpu.faults().realTimeInReply = 0xF8; // clock bytes inside every answer are not kept
    MidiBytes dump;
    int lastDone = 0;
    EXPECT_EQ(ExchangeEnd::Done, backUpInstrument(simLink(), dump, [&](int done, int total) {
                  EXPECT_EQ(16 + 8192 + 10240 + 6272, total);
                  EXPECT_GT(done, lastDone);
                  lastDone = done;
                  return true;
              }));
    EXPECT_EQ(expectedDump(instrument()), dump);
    EXPECT_EQ(16 + 8192 + 10240 + 6272, lastDone);
    EXPECT_EQ(1 + 64 + 80 + 49, std::count(dump.begin(), dump.end(), 0xF7));
    EXPECT_EQ(requests(), instrument().receivedMessages());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(BackupExchange, BackupRestoreBackupIsByteIdenticalAndTheRestoreSendsTheBackup) {
    scramble(instrument(), 11);
    MidiBytes first;
    ASSERT_EQ(ExchangeEnd::Done, backUpInstrument(simLink(), first));
    scramble(instrument(), 5); // another instrument's contents
    instrument().clearLog();
    const BackupContents contents = readBackup(first, 0x2B);
    const RestoreReport report = restoreInstrument(simLink(), contents.image, noPause());
    EXPECT_EQ(ExchangeEnd::Done, report.end);
    EXPECT_EQ(1 + 128 + 64 + 4, report.unitsSent);
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_TRUE(report.mismatched.empty());
    // Sent as it was received, then each area read back with one request.
    const std::vector<Message>& heard = instrument().receivedMessages();
    ASSERT_EQ(194u + 4u, heard.size());
    EXPECT_EQ(first, joined(std::vector<Message>(heard.begin(), heard.end() - 4)));
    EXPECT_EQ(requests(), std::vector<Message>(heard.end() - 4, heard.end()));
    MidiBytes second;
    ASSERT_EQ(ExchangeEnd::Done, backUpInstrument(simLink(), second));
    EXPECT_EQ(first, second);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(BackupExchange, AFactoryDumpOfAnotherOriginRestoresWithOurDeviceIdAndCutsAtOddPlaces) {
    VirtualInstrument factory;
    scramble(factory, 13);
    // Device 0x00, the timbres two a message, patches and set-ups cut at 100 and 77, the
    // last message cut off: rhythm set-up 4 is not whole and is not sent.
    Bytes file = dataSets(Areas[1].address, timbresOf(factory), 128, 0x00);
    const Bytes patches = dataSets(Areas[2].address, patchesOf(factory), 100, 0x00);
    const Bytes setup = dataSets(Areas[0].address, setupOf(factory), 7, 0x00);
    Bytes rhythms = dataSets(Areas[3].address, rhythmsOf(factory), 77, 0x00);
    rhythms.erase(rhythms.begin() + static_cast<long>(rhythms.size()) - 40, rhythms.end());
    file.insert(file.end(), patches.begin(), patches.end());
    file.insert(file.end(), setup.begin(), setup.end());
    file.insert(file.end(), rhythms.begin(), rhythms.end());
    const BackupContents contents = readBackup(file, 0x2B);
    EXPECT_EQ(1, contents.unfinished);
    EXPECT_EQ(3, contents.wholeSlots[3]);
    EXPECT_EQ(1, contents.partSlots[3]);

    const Bytes rhythmsBefore = rhythmsOf(instrument());
    const RestoreReport report = restoreInstrument(simLink(), contents.image, noPause());
    EXPECT_EQ(ExchangeEnd::Done, report.end);
    EXPECT_EQ(std::vector<std::string>{"rhythm set-up 4"}, report.skipped);
    EXPECT_TRUE(report.mismatched.empty());
    EXPECT_EQ(setupOf(factory), setupOf(instrument()));
    EXPECT_EQ(timbresOf(factory), timbresOf(instrument()));
    EXPECT_EQ(patchesOf(factory), patchesOf(instrument()));
    const Bytes wanted = rhythmsOf(factory);
    const Bytes got = rhythmsOf(instrument());
    EXPECT_TRUE(std::equal(wanted.begin(), wanted.begin() + 3 * 1568, got.begin()));
    EXPECT_TRUE(
        std::equal(rhythmsBefore.begin() + 3 * 1568, rhythmsBefore.end(), got.begin() + 3 * 1568));
    // Sent with our device ID, in 128-byte messages from the start of each run.
    const std::vector<Message>& heard = instrument().receivedMessages();
    for (const Message& message : heard)
        EXPECT_EQ(0x10, message[2]);
    const Bytes patchRun = dataSets(Areas[2].address, patchesOf(factory));
    const Bytes sent = joined(heard);
    EXPECT_NE(std::search(sent.begin(), sent.end(), patchRun.begin(), patchRun.end()), sent.end());
}

TEST_F(BackupExchange, ASlotTheInstrumentDidNotTakeIsNamed) {
    MidiBytes dump;
    ASSERT_EQ(ExchangeEnd::Done, backUpInstrument(simLink(), dump));
    BackupContents contents = readBackup(dump, 0x2B);
    // A status byte in patch 5's data ends that message on the wire: the instrument drops it.
    contents.image.areas[2].bytes[4 * 160 + 10] = 0x80;
    contents.image.areas[2].bytes[4 * 160 + 11] ^= 0x01;
    const RestoreReport report = restoreInstrument(simLink(), contents.image, noPause());
    EXPECT_EQ(ExchangeEnd::Done, report.end);
    EXPECT_NE(report.mismatched.end(),
              std::find(report.mismatched.begin(), report.mismatched.end(), "patch 5"));
    for (const std::string& slot : report.mismatched)
        EXPECT_EQ(0u, slot.rfind("patch ", 0)) << slot;
}

TEST_F(BackupExchange, ACancelledBackupLeavesNothingAndTheNextExchangeWorks) {
    MidiBytes dump = {0x01};
    EXPECT_EQ(ExchangeEnd::Cancelled,
              backUpInstrument(simLink(), dump, [](int done, int) { return done < 1000; }));
    EXPECT_TRUE(dump.empty());
    EXPECT_EQ(2u, instrument().receivedMessages().size()); // no request after the cancel
    ASSERT_EQ(ExchangeEnd::Done, backUpInstrument(simLink(), dump));
    EXPECT_EQ(expectedDump(instrument()), dump);
}

TEST_F(BackupExchange, ASilentOrDamagedInstrumentFailsTheBackupWithItsError) {
    MidiBytes dump;
    mpu.faults().silentInstrument = true;
    EXPECT_EQ(ExchangeEnd::Failed, backUpInstrument(simLink(), dump));
    EXPECT_TRUE(dump.empty());
    mpu.faults().silentInstrument = false;
    mpu.faults().badChecksum = true;
    EXPECT_EQ(ExchangeEnd::Failed, backUpInstrument(simLink(), dump));
    EXPECT_TRUE(dump.empty());
    EXPECT_EQ(2u, boxes.boxes().size());
}

} // namespace
