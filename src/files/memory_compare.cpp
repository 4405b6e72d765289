// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/memory_compare.h"

#include <algorithm>

#include "model/memory_order.h"
#include "model/packed_timbre.h"
#include "model/parameter_names.h"

namespace {

// The parameters in which the blocks differ, named as the panels and Show differences
// name them; past named of them (0: no limit), only how many more.
std::string differences(const TimbreBlock& record, const TimbreBlock& memory, int named) {
    std::vector<const char*> names;
    // Steps from parameter to parameter, so one that spans several bytes is compared as a whole
    // and named once.
    for (int offset = 0; offset < TimbreSize; offset = parameterEnd(offset))
        if (!std::equal(record.bytes + offset, record.bytes + parameterEnd(offset),
                        memory.bytes + offset))
            names.push_back(parameterName(offset));
    const auto count = static_cast<int>(names.size());
    // With 5 differences and named 3, three names are listed and " and 2 more" follows; with named
    // 0 or 5 the list is complete.
    const int shown = named > 0 && count > named ? named : count;
    std::string list;
    for (int i = 0; i < shown; ++i)
        list += (i == 0 ? "" : ", ") + std::string(names[static_cast<std::size_t>(i)]);
    if (shown < count) list += " and " + std::to_string(count - shown) + " more";
    return list;
}

// Keeps the order of entries, so an index into the result is also the record's index.
std::vector<PackedTimbre> packedRecords(const std::vector<LibraryEntry>& entries) {
    std::vector<PackedTimbre> records;
    for (const LibraryEntry& entry : entries)
        records.push_back(packTimbre(entry.block));
    return records;
}

std::vector<PackedTimbre> memoryOf(const PackedTimbre memory[MemoryTimbreCount]) {
    return std::vector<PackedTimbre>(memory, memory + MemoryTimbreCount);
}

} // namespace

bool recordsInSlotOrder(const std::vector<LibraryEntry>& entries,
                        const PackedTimbre memory[MemoryTimbreCount]) {
    const std::vector<PackedTimbre> records = packedRecords(entries);
    const std::vector<RecordSlot> found = recordSlots(records, memoryOf(memory));
    // Bounded by both counts: a record past the last memory slot has no slot of its own and cannot
    // break the order. An empty library counts as in order.
    for (std::size_t record = 0; record < found.size() && record < MemoryTimbreCount; ++record) {
        const RecordSlot& slot = found[record];
        // A record found by its name only, or not at all, says nothing about the order and is
        // passed over.
        const bool sound = slot.match == RecordMatch::Whole || slot.match == RecordMatch::Sound;
        // Compares with the record's own slot instead of testing slot.slot, because a sound held
        // in several slots may be reported at another of them.
        if (sound && !sameSound(records[record], memory[record])) return false;
    }
    return true;
}

std::vector<std::string> compareWithMemory(const std::vector<LibraryEntry>& entries,
                                           const PackedTimbre memory[MemoryTimbreCount],
                                           int named) {
    const bool inOrder = recordsInSlotOrder(entries, memory);
    const std::vector<RecordSlot> found = recordSlots(packedRecords(entries), memoryOf(memory));
    std::vector<std::string> lines;
    // In the memory's order the index is used as a slot below, so it must stay under
    // MemoryTimbreCount; otherwise the slot comes from the search and every record can be taken.
    const int count = inOrder ? std::min(static_cast<int>(entries.size()), MemoryTimbreCount)
                              : static_cast<int>(entries.size());
    for (int record = 0; record < count; ++record) {
        const LibraryEntry& entry = entries[static_cast<std::size_t>(record)];
        const RecordSlot& where = found[static_cast<std::size_t>(record)];
        const int slot = inOrder ? record : where.slot;
        const std::string which = "record " + std::to_string(record + 1) + " (" + entry.name + ")";
        if (slot == NoSlot) {
            // Drops the small "r" of which and puts a capital in its place, as the line begins
            // with this word.
            lines.push_back("R" + which.substr(1) + " is in no memory slot.");
            continue;
        }
        // Only outside the memory's order does where.match speak of the slot being compared; in
        // order, the match may be for another slot with the same sound, so the blocks themselves
        // are compared.
        if (!inOrder && where.match == RecordMatch::Whole) continue;
        const std::string head = "Slot " + std::to_string(slot + 1) + ": " + which + " ";
        TimbreBlock block;
        std::string error;
        // A memory timbre that cannot be unpacked still gets a line with the reason, so it is not
        // mistaken for one that agrees.
        if (!packedToBlock(memory[slot], block, error)) {
            lines.push_back(head + "cannot be compared: " + error + ".");
            continue;
        }
        const std::string list = differences(entry.block, block, named);
        // Records without a difference add no line.
        if (!list.empty()) lines.push_back(head + "differs in " + list + ".");
    }
    return lines;
}

std::string compareSummary(const std::vector<LibraryEntry>& entries,
                           const PackedTimbre memory[MemoryTimbreCount], int differing) {
    // The same test that compareWithMemory makes, so for the same entries and memory the summary
    // names the kind of comparison that produced the lines.
    if (recordsInSlotOrder(entries, memory))
        return compareSummary(std::min(static_cast<int>(entries.size()), MemoryTimbreCount),
                              differing);
    return "Records 1-" + std::to_string(entries.size()) +
           " compared with the memory timbres that hold their sounds: " +
           (differing == 0
                ? "all the same."
                : std::to_string(differing) + (differing == 1 ? " differs." : " differ."));
}

std::string compareSummary(int compared, int differing) {
    // Without this case an empty library would read "Records 1-0".
    if (compared == 0) return "The library holds no timbre.";
    const std::string range = compared == 1
                                  ? "Record 1 and memory timbre 1"
                                  : "Records 1-" + std::to_string(compared) +
                                        " and memory timbres 1-" + std::to_string(compared);
    if (differing == 0) return range + ": all the same.";
    return range + ": " + std::to_string(differing) + (differing == 1 ? " differs." : " differ.");
}
