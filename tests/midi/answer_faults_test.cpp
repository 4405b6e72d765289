// SPDX-License-Identifier: GPL-3.0-or-later
// Reads against an instrument whose answers go wrong on the way: a read is complete only
// when every address it asked for came, once is enough and twice counts once; what never
// came is named; another unit's answer is the wrong answer.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "midi/area_exchange.h"
#include "midi/backup_exchange.h"
#include "midi/memory_exchange.h"
#include "midi/missing_text.h"
#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/timbre_block.h"
#include "ports/sim/simulated_mpu.h"
#include "program/errors.h"
#include "support/recorded_boxes.h"
#include "support/roland_bytes.h"
#include "support/sim_link.h"

namespace {

using Arrange = void (*)(SimulatedMpuFaults&);
using Message = VirtualInstrument::Message;

// The read done; true when it ended Done with every byte as the instrument holds it.
struct Outcome {
    ExchangeEnd end;
    bool exact;
};

using Read = Outcome (*)(SimulatedMpu&, const Link&);

Outcome memoryRead(SimulatedMpu& sim, const Link& link) {
    std::vector<PackedTimbre> timbres(MemoryTimbreCount);
    const ExchangeEnd end = readMemoryTimbres(link, timbres.data(), MemoryRequest::WholeArea);
    Bytes read;
    for (const PackedTimbre& timbre : timbres)
        read.insert(read.end(), std::begin(timbre.bytes), std::end(timbre.bytes));
    const auto& held = sim.instrument().memoryArea();
    return {end, end == ExchangeEnd::Done && read == Bytes(held.begin(), held.end())};
}

Outcome perTimbreRead(SimulatedMpu& sim, const Link& link) {
    std::vector<PackedTimbre> timbres(MemoryTimbreCount);
    const ExchangeEnd end = readMemoryTimbres(link, timbres.data(), MemoryRequest::PerTimbre);
    Bytes read;
    for (const PackedTimbre& timbre : timbres)
        read.insert(read.end(), std::begin(timbre.bytes), std::end(timbre.bytes));
    const auto& held = sim.instrument().memoryArea();
    return {end, end == ExchangeEnd::Done && read == Bytes(held.begin(), held.end())};
}

Outcome patchesRead(SimulatedMpu& sim, const Link& link) {
    const BackupAreaInfo& info = BackupAreaTable[PatchArea];
    Bytes read(static_cast<std::size_t>(backupAreaBytes(info)));
    const ExchangeEnd end = readArea(link, info.first, backupAreaBytes(info), read.data(), nullptr);
    return {end,
            end == ExchangeEnd::Done && read == sim.instrument().bulkArea(BulkKind::PatchMemory)};
}

// The patch edit buffer written as it is and read back: two answers of 128 and 32.
Outcome editReadBack(SimulatedMpu& sim, const Link& link) {
    const Bytes edit = sim.instrument().bulkArea(BulkKind::PatchEdit);
    Bytes back;
    const ExchangeEnd end = writeEditBuffer(link, BulkKind::PatchEdit, edit, 0, back);
    return {end, end == ExchangeEnd::Done && back == edit};
}

Outcome timbreRead(SimulatedMpu& sim, const Link& link) {
    const bool read = readTimbre(link, 2);
    const auto& part = sim.instrument().part(2);
    return {read ? ExchangeEnd::Done : ExchangeEnd::Failed,
            read && std::equal(part.begin(), part.end(), timbreBlock.bytes)};
}

// A request the instrument heard again: where it begins in the run, and how long.
struct Asked {
    int at;
    int size;
    bool operator==(const Asked&) const = default;
};

void PrintTo(const Asked& asked, std::ostream* out) {
    *out << "{" << asked.at << ", " << asked.size << "}";
}

struct FaultRow {
    const char* name;
    Read read;
    SysexAddress first; // of the run read
    Arrange arrange;
    ExchangeEnd end;
    ErrorCode error; // 0: no box
    const char* missing;
    std::vector<Asked> askedAgain;
};

void PrintTo(const FaultRow& row, std::ostream* out) {
    *out << row.name;
}

class AnswerFaults : public ::testing::TestWithParam<FaultRow> {
  protected:
    void SetUp() override { setMpuPortIo(&sim); }
    void TearDown() override { setMpuPortIo(nullptr); }
    // The requests for what an earlier request had asked already, as the instrument heard
    // them.
    std::vector<Asked> heardAgain(SysexAddress first) {
        std::vector<Asked> heard;
        std::vector<Asked> asked;
        for (const Message& message : sim.instrument().receivedMessages()) {
            if (message.size() != 13 || message[4] != 0x11) continue;
            const SysexAddress address = sysexAddress(message[5], message[6], message[7]);
            const Asked request{static_cast<int>(address - first),
                                (message[8] << 14) | (message[9] << 7) | message[10]};
            const bool again = std::any_of(asked.begin(), asked.end(), [&](const Asked& before) {
                return request.at >= before.at &&
                       request.at + request.size <= before.at + before.size;
            });
            (again ? heard : asked).push_back(request);
        }
        return heard;
    }
    SimulatedMpu sim;
    RecordedBoxes boxes;
};

// Complete only with every address, asked again for exactly what is missing, and what
// never came named.
TEST_P(AnswerFaults, AreAskedAgainForWhatIsMissingAndNameWhatNeverCame) {
    const FaultRow& row = GetParam();
    row.arrange(sim.faults());
    ExchangeTally tally;
    Link link = simLink();
    link.tally = &tally;
    const Outcome outcome = row.read(sim, link);
    EXPECT_EQ(row.end, outcome.end);
    EXPECT_EQ(row.end == ExchangeEnd::Done, outcome.exact);
    const std::vector<std::string> expected =
        row.error ? std::vector<std::string>{errorText(row.error)} : std::vector<std::string>{};
    EXPECT_EQ(expected, boxes.texts());
    EXPECT_EQ(row.missing, tally.missing);
    EXPECT_EQ(row.askedAgain, heardAgain(row.first));
    EXPECT_EQ(static_cast<int>(row.askedAgain.size()), tally.askedAgain);
}

// With every second message lost: the odd answers of the area asked again, then every
// second of those, three rounds.
std::vector<Asked> everyOtherAskedAgain() {
    std::vector<Asked> asked;
    for (int step = 2; step <= 8; step *= 2)
        for (int answer = step - 1; answer < 64; answer += step)
            asked.push_back({answer * 128, 128});
    return asked;
}

const SysexAddress Memory = BackupAreaTable[MemoryTimbreArea].first;
const SysexAddress Patches = BackupAreaTable[PatchArea].first;
const SysexAddress PatchEdit = bulkAreaInfo(BulkKind::PatchEdit).first;
const SysexAddress Part2 = areaAddress(AreaKind::PartParameters, 1);

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerFaults,
    ::testing::Values(
        FaultRow{"memoryWhole",
                 memoryRead,
                 Memory,
                 [](SimulatedMpuFaults&) {},
                 ExchangeEnd::Done,
                 0,
                 "",
                 {}},
        // Message 6 (timbres 13 and 14) lost, message 5 twice: as many bytes as asked.
        FaultRow{"memoryRepeated",
                 memoryRead,
                 Memory,
                 [](SimulatedMpuFaults& f) { f.repeatedMessage = 5; },
                 ExchangeEnd::Done,
                 0,
                 "",
                 {{768, 128}}},
        // Message 6 from half-way into message 5: timbre 14 never comes.
        FaultRow{"memoryOverlapping",
                 memoryRead,
                 Memory,
                 [](SimulatedMpuFaults& f) { f.overlappingMessage = 5; },
                 ExchangeEnd::Done,
                 0,
                 "",
                 {{832, 64}}},
        FaultRow{"memoryLastOneByteShort",
                 memoryRead,
                 Memory,
                 [](SimulatedMpuFaults& f) { f.oneByteShort = 63; },
                 ExchangeEnd::Done,
                 0,
                 "",
                 {{8191, 1}}},
        // Every second message made lost, the answers asked again too: three rounds leave
        // one answer in 16 missing.
        FaultRow{"memoryHalfDropped", memoryRead, Memory,
                 [](SimulatedMpuFaults& f) { f.dropEvery = 2; }, ExchangeEnd::Failed,
                 ErrMpuNotResponding,
                 "memory timbres 31 to 32, memory timbres 63 to 64, memory timbres 95 to 96, "
                 "memory timbres 127 to 128",
                 everyOtherAskedAgain()},
        // Nothing comes at all: the whole area asked again three times, then it fails as
        // a silent instrument does, the silence all there is to tell.
        FaultRow{"memoryAllDropped",
                 memoryRead,
                 Memory,
                 [](SimulatedMpuFaults& f) { f.dropEvery = 1; },
                 ExchangeEnd::Failed,
                 ErrMpuNotResponding,
                 "",
                 {{0, MemoryAreaSize}, {0, MemoryAreaSize}, {0, MemoryAreaSize}}},
        // A timbre's own answer lost: its request sent again.
        FaultRow{"perTimbreLost",
                 perTimbreRead,
                 Memory,
                 [](SimulatedMpuFaults& f) { f.dropEvery = 50; },
                 ExchangeEnd::Done,
                 0,
                 "",
                 {{49 * 64, 64}, {98 * 64, 64}}},
        FaultRow{"memoryOtherDevice",
                 memoryRead,
                 Memory,
                 [](SimulatedMpuFaults& f) { f.answerDevice = 0x11; },
                 ExchangeEnd::Failed,
                 ErrMidiChecksum,
                 "",
                 {}},
        FaultRow{"memoryOtherModel",
                 memoryRead,
                 Memory,
                 [](SimulatedMpuFaults& f) { f.answerModel = 0x2A; },
                 ExchangeEnd::Failed,
                 ErrMidiChecksum,
                 "",
                 {}},
        FaultRow{"patchesRepeated",
                 patchesRead,
                 Patches,
                 [](SimulatedMpuFaults& f) { f.repeatedMessage = 0; },
                 ExchangeEnd::Done,
                 0,
                 "",
                 {{128, 128}}},
        FaultRow{"patchesOverlapping",
                 patchesRead,
                 Patches,
                 [](SimulatedMpuFaults& f) { f.overlappingMessage = 78; },
                 ExchangeEnd::Done,
                 0,
                 "",
                 {{10176, 64}}},
        FaultRow{"patchesOtherDevice",
                 patchesRead,
                 Patches,
                 [](SimulatedMpuFaults& f) { f.answerDevice = 0x11; },
                 ExchangeEnd::Failed,
                 ErrMidiChecksum,
                 "",
                 {}},
        // The read-back's second answer lost, its first twice: 256 bytes for 160 asked.
        FaultRow{"editReadBackRepeated",
                 editReadBack,
                 PatchEdit,
                 [](SimulatedMpuFaults& f) { f.repeatedMessage = 0; },
                 ExchangeEnd::Done,
                 0,
                 "",
                 {{128, 32}}},
        FaultRow{"timbreOtherDevice",
                 timbreRead,
                 Part2,
                 [](SimulatedMpuFaults& f) { f.answerDevice = 0x11; },
                 ExchangeEnd::Failed,
                 ErrMidiChecksum,
                 "",
                 {}},
        FaultRow{"timbreOtherModel",
                 timbreRead,
                 Part2,
                 [](SimulatedMpuFaults& f) { f.answerModel = 0x2A; },
                 ExchangeEnd::Failed,
                 ErrMidiChecksum,
                 "",
                 {}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AgainText, CountsOneAsOneAndSaysNothingOfNone) {
    struct Row {
        int asked;
        int written;
        const char* text;
    };
    const Row rows[] = {{0, 0, ""},
                        {1, 0, "1 message asked again"},
                        {2, 0, "2 messages asked again"},
                        {0, 1, "1 message written again"},
                        {3, 2, "3 messages asked again, 2 messages written again"}};
    for (const Row& row : rows) {
        ExchangeTally tally;
        tally.askedAgain = row.asked;
        tally.writtenAgain = row.written;
        EXPECT_EQ(row.text, againText(tally)) << row.asked << " " << row.written;
    }
}

// A request to every device (7F) takes the answer of whichever unit gives it.
TEST(EveryDevice, AnyUnitsAnswerIsTaken) {
    SimulatedMpu sim;
    RecordedBoxes boxes;
    setMpuPortIo(&sim);
    sim.faults().answerDevice = 0x11;
    sim.instrument().setDeviceId(EveryDevice);
    Link link = simLink();
    link.deviceId = EveryDevice;
    EXPECT_EQ(ExchangeEnd::Done, timbreRead(sim, link).end);
    EXPECT_TRUE(boxes.texts().empty());
    setMpuPortIo(nullptr);
}

} // namespace
