// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/memory_backup.h"

#include <algorithm>

#include "files/syx_file.h"

// Converts between memory timbres and .syx bytes. For a backup the timbres are laid end to end in
// one area, which is then cut into messages without regard to where a timbre ends; each message
// takes a full MaxDumpDataBytes, so the area must be a multiple of that. Restoring relies on
// readSyx to put the timbres together again.
MidiBytes memoryBackupSyx(const PackedTimbre timbres[MemoryTimbreCount], std::uint8_t device,
                          std::uint8_t model) {
    std::uint8_t area[MemoryAreaSize];
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        std::copy_n(timbres[slot].bytes, PackedTimbreSize, area + slot * PackedTimbreSize);
    MidiBytes bytes;
    for (int at = 0; at < MemoryAreaSize; at += MaxDumpDataBytes) {
        const MidiBytes message = dt1Message(
            device, model, areaAddress(AreaKind::MemoryTimbre, 0, at), area + at, MaxDumpDataBytes);
        bytes.insert(bytes.end(), message.begin(), message.end());
    }
    return bytes;
}

bool memoryRestoreSlots(const std::vector<std::uint8_t>& bytes, std::uint8_t modelId,
                        std::vector<SlotTimbre>& slots, std::string& summary) {
    const SyxContents contents = readSyx(bytes, modelId);
    summary = describeSyx(contents);
    // Replaces whatever slots held, also when nothing was found; summary is set either way.
    slots = contents.packedMemory;
    return !slots.empty();
}
