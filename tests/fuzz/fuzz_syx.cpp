// SPDX-License-Identifier: GPL-3.0-or-later
// The .syx reader, whatever a file holds. Byte 0 is the model ID, the rest the file.
// What it takes stays within its areas and fits the packed form: every timbre it finds
// exports and imports again unchanged, and the memory timbres it keeps bit for bit
// make a backup that reads back as the same bytes.
#include <algorithm>
#include <vector>

#include "files/memory_backup.h"
#include "files/syx_file.h"
#include "fuzz_support.h"
#include "model/packed_timbre.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t model = data[0] & 0x7F;
    const std::vector<std::uint8_t> file(data + 1, data + size);
    const SyxContents contents = readSyx(file, model);

    const auto starts = static_cast<int>(std::count(file.begin(), file.end(), 0xF0));
    FUZZ_CHECK(contents.messages >= 0 && contents.messages <= starts);
    FUZZ_CHECK(contents.otherModels + contents.badChecksums + contents.otherMessages <=
               contents.messages);
    FUZZ_CHECK(contents.timbres.size() <=
               static_cast<std::size_t>(MemoryTimbreCount + 2 * PartAreaCount));
    std::string error;
    for (const SyxTimbre& timbre : contents.timbres) {
        FUZZ_CHECK(timbre.unit >= 0 && timbre.unit < areaInfo(timbre.kind).units);
        FUZZ_CHECK(blockFitsFields(timbre.block, error));
    }

    // The memory timbres held bit for bit: in slot order, each once, seven-bit data.
    int last = -1;
    for (const SlotTimbre& held : contents.packedMemory) {
        FUZZ_CHECK(held.slot > last && held.slot < MemoryTimbreCount);
        last = held.slot;
        FUZZ_CHECK(std::all_of(std::begin(held.timbre.bytes), std::end(held.timbre.bytes),
                               [](std::uint8_t byte) { return byte < 0x80; }));
    }
    std::vector<PackedTimbre> memory(MemoryTimbreCount);
    for (const SlotTimbre& held : contents.packedMemory)
        memory[static_cast<std::size_t>(held.slot)] = held.timbre;
    std::vector<SlotTimbre> restored;
    std::string summary;
    memoryRestoreSlots(memoryBackupSyx(memory.data(), 0x10, model), model, restored, summary);
    FUZZ_CHECK(restored.size() == static_cast<std::size_t>(MemoryTimbreCount));
    for (const SlotTimbre& held : contents.packedMemory)
        FUZZ_CHECK(std::equal(std::begin(held.timbre.bytes), std::end(held.timbre.bytes),
                              restored[static_cast<std::size_t>(held.slot)].timbre.bytes));

    // Whatever was taken exports, and imports again as the same blocks.
    const std::vector<LibraryEntry> entries = syxLibraryEntries(contents);
    MidiBytes exported;
    FUZZ_CHECK(librarySyx(entries, 0x10, model, exported, error));
    const SyxContents again = readSyx(exported, model);
    const std::size_t count = std::min<std::size_t>(entries.size(), MemoryTimbreCount);
    FUZZ_CHECK(again.timbres.size() == count && again.refused.empty());
    for (std::size_t i = 0; i < count; ++i)
        FUZZ_CHECK(std::equal(std::begin(entries[i].block.bytes), std::end(entries[i].block.bytes),
                              again.timbres[i].block.bytes));
    return 0;
}
