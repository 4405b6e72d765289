// SPDX-License-Identifier: GPL-3.0-or-later
// The cable benchmark's row of Write library to memory with the patches following.
#include <algorithm>
#include <cstdio>

#include "bench_cable_rows.h"
#include "files/memory_follow.h"
#include "files/slot_library.h"
#include "lib/lib_memory_order.h"
#include "lib/lib_tool.h"
#include "model/memory_order.h"

namespace {

constexpr std::uint8_t FloorByte = 0x05; // what the floors write

// The last row's library: each record the timbre of the next slot; and the patches that
// follow it. The floors before have left every patch nibble 5 (the backup's floor writes
// other bytes over every area), so every part plays slot 86 when the row runs.
struct FollowWrite {
    std::vector<PackedTimbre> records;
    std::vector<PackedPatch> patches; // after
    std::vector<SlotEntry> followed;  // the patches that change
};

FollowWrite followWrite(const BenchData& data) {
    FollowWrite write;
    const std::vector<PackedTimbre> memory(data.memory, data.memory + MemoryTimbreCount);
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        write.records.push_back(memory[static_cast<std::size_t>((slot + 1) % MemoryTimbreCount)]);
    write.patches = patchesOf(std::vector<std::uint8_t>(
        static_cast<std::size_t>(backupAreaBytes(BackupAreaTable[PatchArea])), FloorByte));
    const std::vector<int> follow = followSounds(memory, memoryAfterWrite(memory, write.records));
    write.followed = followedPatches(write.patches, follow);
    followPatches(write.patches, follow);
    return write;
}

// Write library to memory with the patches following, as korva-lib and the program do it:
// the memory and the patches read, a library in another order written and verified, then
// the patches that follow written and read back. The instrument holds data.memory (the
// restore before put it back) and the patches the floors left when the row runs; its cable time
// counts every byte of that, with the gap before each message sent after another.
} // namespace

void addFollowRow(const BenchData& data, std::vector<CableRow>& rows) {
    static std::vector<SlotTimbre> writes;
    writes.clear();
    const FollowWrite expected = followWrite(data);
    const std::vector<PackedTimbre>& records = expected.records;
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        writes.push_back({slot, records[static_cast<std::size_t>(slot)]});
    const std::vector<SlotEntry>& followed = expected.followed;
    const MidiBytes patchMessages = slotLibrarySyx(PatchArea, followed, Device, Model);
    const auto patchDt1s =
        static_cast<int>(std::count(patchMessages.begin(), patchMessages.end(), 0xF0));
    const BackupAreaInfo& patchArea = BackupAreaTable[PatchArea];
    const int patchAnswer =
        backupAreaBytes(patchArea) + backupAreaBytes(patchArea) / MaxDumpDataBytes * Dt1Head;
    constexpr int MemoryAnswer = MemoryAreaSize + MemoryAreaSize / MaxDumpDataBytes * Dt1Head;
    const int timbreWrites = MemoryTimbreCount * (Dt1Head + PackedTimbreSize);
    const int verifies = MemoryTimbreCount * (Rq1Bytes + Dt1Head + PackedTimbreSize);
    const int bytes = 3 * Rq1Bytes + MemoryAnswer + 2 * patchAnswer + timbreWrites + verifies +
                      static_cast<int>(patchMessages.size());
    // between the timbres' DT1s, before the first verify, between the patches' DT1s and
    // before the patches' read-back
    const int gaps = (MemoryTimbreCount - 1) + 1 + (patchDt1s - 1) + 1;
    PackedTimbre otherTimbre;
    std::fill(std::begin(otherTimbre.bytes), std::end(otherTimbre.bytes), FloorByte);
    Floor floor = {
        {rq1Message(Device, Model, areaAddress(AreaKind::MemoryTimbre, 0), MemoryAreaSize),
         static_cast<std::size_t>(MemoryAnswer)},
        {rq1Message(Device, Model, patchArea.first, backupAreaBytes(patchArea)),
         static_cast<std::size_t>(patchAnswer)}};
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        floor.push_back({dt1Message(Device, Model, areaAddress(AreaKind::MemoryTimbre, slot),
                                    otherTimbre.bytes, PackedTimbreSize)});
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        floor.push_back(
            {rq1Message(Device, Model, areaAddress(AreaKind::MemoryTimbre, slot), PackedTimbreSize),
             Dt1Head + PackedTimbreSize});
    std::vector<SlotEntry> otherPatches = followed;
    for (SlotEntry& entry : otherPatches)
        std::fill(entry.bytes.begin(), entry.bytes.end(), FloorByte);
    floor.push_back({slotLibrarySyx(PatchArea, otherPatches, Device, Model), 0});
    floor.push_back({rq1Message(Device, Model, patchArea.first, backupAreaBytes(patchArea)),
                     static_cast<std::size_t>(patchAnswer)});
    static std::FILE* quiet = std::tmpfile();
    rows.push_back({"write with patches following", cable(bytes, gaps), 1,
                    [] {
                        const LibPort port{"", {}, BenchLink, quiet, false};
                        return writeMemoryFollowing(writes, PatchChoice::Update, true, port,
                                                    RestorePacing{}) == LibDone
                                   ? nullptr
                                   : "the write failed";
                    },
                    floor});
}

const char* followedMemoryWrong(const BenchData& data, const VirtualInstrument& saved) {
    const FollowWrite last = followWrite(data);
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        const PackedTimbre& timbre = last.records[static_cast<std::size_t>(slot)];
        if (!std::equal(timbre.bytes, timbre.bytes + PackedTimbreSize,
                        saved.memoryArea().begin() + slot * PackedTimbreSize))
            return "a memory timbre is not what was written";
    }
    if (patchNibbles(last.patches) != saved.bulkArea(BulkKind::PatchMemory))
        return "the patches do not play what they played before the write";
    return nullptr;
}
