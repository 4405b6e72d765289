#include "files/memory_compare.h"

#include <algorithm>

#include "model/packed_timbre.h"

namespace {

constexpr int NameBytes = 2 * TimbreNameLength;

// The parameters in which the blocks differ, the name bytes as one.
std::string differences(const TimbreBlock& record, const TimbreBlock& memory) {
    std::string list;
    const auto add = [&list](const char* what) {
        list += (list.empty() ? "" : ", ") + std::string(what);
    };
    if (!std::equal(record.bytes, record.bytes + NameBytes, memory.bytes)) add("name");
    for (int offset = NameBytes; offset < TimbreSize; ++offset)
        if (record.bytes[offset] != memory.bytes[offset]) add(ParameterTable[offset].field);
    return list;
}

} // namespace

std::vector<std::string> compareWithMemory(const std::vector<LibraryEntry>& entries,
                                           const PackedTimbre memory[MemoryTimbreCount]) {
    std::vector<std::string> lines;
    const int count = std::min(static_cast<int>(entries.size()), MemoryTimbreCount);
    for (int slot = 0; slot < count; ++slot) {
        const LibraryEntry& entry = entries[static_cast<std::size_t>(slot)];
        const std::string head = "Slot " + std::to_string(slot + 1) + ": record " +
                                 std::to_string(slot + 1) + " (" + entry.name + ") ";
        TimbreBlock block;
        std::string error;
        if (!packedToBlock(memory[slot], block, error)) {
            lines.push_back(head + "cannot be compared: " + error + ".");
            continue;
        }
        const std::string list = differences(entry.block, block);
        if (!list.empty()) lines.push_back(head + "differs in " + list + ".");
    }
    return lines;
}

std::string compareSummary(int compared, int differing) {
    if (compared == 0) return "The library holds no timbre.";
    const std::string range = compared == 1
                                  ? "Record 1 and memory timbre 1"
                                  : "Records 1-" + std::to_string(compared) +
                                        " and memory timbres 1-" + std::to_string(compared);
    if (differing == 0) return range + ": all the same.";
    return range + ": " + std::to_string(differing) + (differing == 1 ? " differs." : " differ.");
}
