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

struct FaultRow {
    const char* name;
    Read read;
    Arrange arrange;
    ExchangeEnd end;
    ErrorCode error; // 0: no box
    const char* missing;
};

void PrintTo(const FaultRow& row, std::ostream* out) {
    *out << row.name;
}

class AnswerFaults : public ::testing::TestWithParam<FaultRow> {
  protected:
    void SetUp() override { setMpuPortIo(&sim); }
    void TearDown() override { setMpuPortIo(nullptr); }
    SimulatedMpu sim;
    RecordedBoxes boxes;
};

TEST_P(AnswerFaults, CompleteOnlyWithEveryAddressAndNameWhatIsMissing) {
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
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerFaults,
    ::testing::Values(
        FaultRow{"memoryWhole", memoryRead, [](SimulatedMpuFaults&) {}, ExchangeEnd::Done, 0, ""},
        // Message 6 (timbres 13 and 14) lost, message 5 twice: as many bytes as asked.
        FaultRow{"memoryRepeated", memoryRead, [](SimulatedMpuFaults& f) { f.repeatedMessage = 5; },
                 ExchangeEnd::Failed, ErrMpuNotResponding, "memory timbres 13 to 14"},
        // Message 6 from half-way into message 5: timbre 14 never comes.
        FaultRow{"memoryOverlapping", memoryRead,
                 [](SimulatedMpuFaults& f) { f.overlappingMessage = 5; }, ExchangeEnd::Failed,
                 ErrMpuNotResponding, "memory timbre 14"},
        FaultRow{"memoryOtherDevice", memoryRead,
                 [](SimulatedMpuFaults& f) { f.answerDevice = 0x11; }, ExchangeEnd::Failed,
                 ErrMidiChecksum, ""},
        FaultRow{"memoryOtherModel", memoryRead,
                 [](SimulatedMpuFaults& f) { f.answerModel = 0x2A; }, ExchangeEnd::Failed,
                 ErrMidiChecksum, ""},
        FaultRow{"patchesRepeated", patchesRead,
                 [](SimulatedMpuFaults& f) { f.repeatedMessage = 0; }, ExchangeEnd::Failed,
                 ErrMpuNotResponding, "patches 1 to 2"},
        FaultRow{"patchesOverlapping", patchesRead,
                 [](SimulatedMpuFaults& f) { f.overlappingMessage = 78; }, ExchangeEnd::Failed,
                 ErrMpuNotResponding, "patch 64"},
        FaultRow{"patchesOtherDevice", patchesRead,
                 [](SimulatedMpuFaults& f) { f.answerDevice = 0x11; }, ExchangeEnd::Failed,
                 ErrMidiChecksum, ""},
        // The read-back's second answer lost, its first twice: 256 bytes for 160 asked.
        FaultRow{"editReadBackRepeated", editReadBack,
                 [](SimulatedMpuFaults& f) { f.repeatedMessage = 0; }, ExchangeEnd::Failed,
                 ErrMpuNotResponding, "the patch edit buffer"},
        FaultRow{"timbreOtherDevice", timbreRead,
                 [](SimulatedMpuFaults& f) { f.answerDevice = 0x11; }, ExchangeEnd::Failed,
                 ErrMidiChecksum, ""},
        FaultRow{"timbreOtherModel", timbreRead,
                 [](SimulatedMpuFaults& f) { f.answerModel = 0x2A; }, ExchangeEnd::Failed,
                 ErrMidiChecksum, ""}),
    [](const auto& row) { return std::string(row.param.name); });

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
