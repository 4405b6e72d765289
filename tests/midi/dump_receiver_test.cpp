// SPDX-License-Identifier: GPL-3.0-or-later
// A dump sent from the instrument's panel, unasked: kept exactly as it came (cut short,
// with bad checksums, of other makers), counted as it comes, ended by its silence or Done.
#include <gtest/gtest.h>

#include "files/backup_file.h"
#include "files/backup_missing.h"
#include "midi/backup_exchange.h"
#include "midi/dump_receiver.h"
#include "midi/mpu_port.h"
#include "ports/sim/simulated_mpu.h"
#include "program/edit_state.h"
#include "support/factory_dump.h"
#include "support/recorded_boxes.h"
#include "support/roland_bytes.h"
#include "support/sim_link.h"

namespace {

constexpr int QuietMs = 40;
constexpr int AllSlots = 1 + 128 + 64 + 4 + 1 + 1 + 1 + 6;

// The factory-like dump of another unit (device 0x00), its messages cut at odd sizes.
Bytes oddlyCutDump() {
    VirtualInstrument factory;
    fillFactoryLike(factory, 19);
    return oddlyCutDump(factory);
}

struct ReceiveCase {
    const char* name;
    Bytes (*sent)();     // what reaches MIDI in
    Bytes (*kept)();     // what the file must hold
    int messages;        // counted
    int wholeSlots;      // of AllSlots
    const char* missing; // describeMissing of the file
};

Bytes wholeDump() {
    VirtualInstrument factory;
    fillFactoryLike(factory, 7);
    return instrumentDump(factory);
}

// Clock and active sensing bytes inside and between messages, a note between two: no
// part of a dump.
Bytes withRealTimeAndNotes() {
    Bytes bytes = wholeDump();
    Bytes sent;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        sent.push_back(bytes[i]);
        if (i % 50 == 3) sent.push_back(0xF8);
        if (i == 200) sent.push_back(0xFE);
    }
    const Bytes note = {0x90, 0x3C, 0x40};
    const auto second = std::find(sent.begin() + 1, sent.end(), 0xF0);
    sent.insert(second, note.begin(), note.end());
    return sent;
}

// Cut in the middle of a patch message: the rest never came.
Bytes cutShort() {
    Bytes bytes = oddlyCutDump();
    bytes.resize(bytes.size() * 2 / 5);
    return bytes;
}

// Every tenth message with its checksum off: kept as it came, not counted as data.
Bytes badChecksums() {
    Bytes bytes = wholeDump();
    int message = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == 0xF7 && message++ % 10 == 0) bytes[i - 1] = (bytes[i - 1] + 1) & 0x7F;
    return bytes;
}

// A message of another maker and one cut off by a status byte, kept as they came.
Bytes strangers() {
    Bytes bytes = {0xF0, 0x43, 0x10, 0x01, 0x02, 0xF7, 0xF0, 0x41, 0x10, 0x2B, 0x12, 0x80};
    const Bytes dump = wholeDump();
    bytes.insert(bytes.end(), dump.begin(), dump.end());
    return bytes;
}
Bytes strangersKept() {
    Bytes bytes = {0xF0, 0x43, 0x10, 0x01, 0x02, 0xF7, 0xF0, 0x41, 0x10, 0x2B, 0x12};
    const Bytes dump = wholeDump();
    bytes.insert(bytes.end(), dump.begin(), dump.end());
    return bytes;
}

const ReceiveCase ReceiveCases[] = {
    {"whole", wholeDump, wholeDump, DumpMessages, AllSlots, ""},
    {"another unit's, cut oddly", oddlyCutDump, oddlyCutDump, -1, AllSlots, ""},
    {"real-time bytes and a note", withRealTimeAndNotes, wholeDump, DumpMessages, AllSlots, ""},
    {"cut short", cutShort, cutShort, -1, 1 + 128 + 35, // patch 36 cut
     "Not held whole: patches 36-64, rhythm set-ups 1-4, area 07 00 00, patch edit buffer, "
     "rhythm set-up edit buffer, part timbres 1-6."},
    {"bad checksums", badChecksums, badChecksums, DumpMessages, -1, nullptr},
    {"other makers and a message cut off", strangers, strangersKept, DumpMessages + 2, AllSlots,
     ""},
};

class DumpReceiver : public ::testing::TestWithParam<ReceiveCase> {
  protected:
    void SetUp() override {
        resetEditState();
        editState.modelId = 0x2B;
        editState.deviceId = 0x10;
        setMpuPortIo(&mpu);
    }
    void TearDown() override {
        setMpuPortIo(nullptr);
        resetEditState();
    }
    SimulatedMpu mpu;
    RecordedBoxes boxes;
};

TEST_P(DumpReceiver, KeepsWhatCameAsItCameAndCountsIt) {
    const ReceiveCase& row = GetParam();
    const Bytes sent = row.sent();
    // Sent once the listening has begun, in pieces as from a cable.
    std::size_t at = 0;
    DumpCount last;
    int calls = 0;
    MidiBytes dump;
    EXPECT_EQ(ExchangeEnd::Done, receiveDump(
                                     simLink(), dump,
                                     [&](const DumpCount& count) {
                                         for (int i = 0; i < 300 && at < sent.size(); ++i)
                                             mpu.injectInput(sent[at++]);
                                         last = count;
                                         ++calls;
                                         return true;
                                     },
                                     QuietMs));
    EXPECT_EQ(sent.size(), at);
    EXPECT_EQ(row.kept(), dump);
    EXPECT_TRUE(mpu.instrument().receivedMessages().empty()); // nothing asked
    if (row.messages >= 0) {
        EXPECT_EQ(row.messages, last.messages);
    }
    EXPECT_EQ(AllSlots, last.slots);
    const BackupContents contents = readBackup(dump, 0x2B);
    if (row.wholeSlots >= 0) {
        EXPECT_EQ(row.wholeSlots, last.wholeSlots);
        int whole = 0;
        for (const int slots : contents.wholeSlots)
            whole += slots;
        EXPECT_EQ(row.wholeSlots, whole);
    }
    if (row.missing) {
        EXPECT_EQ(row.missing, describeMissing(contents));
    }
    EXPECT_GT(calls, 1);
    EXPECT_TRUE(boxes.boxes().empty());
}

std::string caseName(const ::testing::TestParamInfo<ReceiveCase>& row) {
    std::string name;
    for (const char* c = row.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Dumps, DumpReceiver, ::testing::ValuesIn(ReceiveCases), caseName);

using DumpReceiverDone = DumpReceiver;

// The factory dump of another unit, cut at odd places, received, restored, backed up,
// restored and backed up again: every area the factory's, byte for byte, in the
// instrument's own segmentation.
TEST_F(DumpReceiverDone, AReceivedDumpRestoresAndBacksUpByteIdentical) {
    VirtualInstrument factory;
    fillFactoryLike(factory, 29);
    const Bytes sent = oddlyCutDump(factory);
    MidiBytes received;
    std::size_t at = 0;
    ASSERT_EQ(ExchangeEnd::Done, receiveDump(
                                     simLink(), received,
                                     [&](const DumpCount&) {
                                         while (at < sent.size())
                                             mpu.injectInput(sent[at++]);
                                         return true;
                                     },
                                     QuietMs));
    ASSERT_EQ(sent, received);
    RestoreReport report =
        restoreInstrument(simLink(), readBackup(received, 0x2B).image, RestorePacing{});
    EXPECT_EQ(ExchangeEnd::Done, report.end);
    EXPECT_EQ(AllSlots, report.unitsSent);
    EXPECT_TRUE(report.mismatched.empty());
    MidiBytes first;
    ASSERT_EQ(ExchangeEnd::Done, backUpInstrument(simLink(), first));
    EXPECT_EQ(instrumentDump(factory), first);
    fillFactoryLike(mpu.instrument(), 3);
    report = restoreInstrument(simLink(), readBackup(first, 0x2B).image, RestorePacing{});
    EXPECT_TRUE(report.mismatched.empty());
    MidiBytes second;
    ASSERT_EQ(ExchangeEnd::Done, backUpInstrument(simLink(), second));
    EXPECT_EQ(first, second);
    EXPECT_TRUE(boxes.boxes().empty());
}

// Done ends the listening at once and keeps what came; before anything came the
// listening goes on however long it is silent, until Done.
TEST_F(DumpReceiverDone, EndsTheListeningAndKeepsWhatCame) {
    const Bytes sent = wholeDump();
    MidiBytes dump;
    int idle = 0;
    EXPECT_EQ(ExchangeEnd::Done, receiveDump(
                                     simLink(), dump,
                                     [&](const DumpCount& count) {
                                         if (++idle == 200)
                                             for (std::size_t i = 0; i < 1000; ++i)
                                                 mpu.injectInput(sent[i]);
                                         return count.messages < 3;
                                     },
                                     QuietMs));
    EXPECT_GE(idle, 200);
    const std::vector<Bytes> messages = messagesIn(dump);
    ASSERT_EQ(3u, messages.size());
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + static_cast<long>(dump.size())), dump);
    EXPECT_EQ(0u, mpu.bytesWaiting()); // the rest let go by

    EXPECT_EQ(ExchangeEnd::Done,
              receiveDump(simLink(), dump, [](const DumpCount&) { return false; }));
    EXPECT_TRUE(dump.empty());
}

} // namespace
