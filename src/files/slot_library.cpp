// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/slot_library.h"

#include <algorithm>

#include "model/packed_words.h"

// Converts between an image of the instrument's memory and a list of slots, for one area of
// BackupAreaTable. Reading copies out the slots held whole; writing goes the other way, placing
// entries in an otherwise empty image and sending its whole slots as messages. The held flags link
// the two directions, as they decide which slots exist.
std::vector<SlotEntry> slotEntries(const BackupContents& contents, int area) {
    const BackupAreaInfo& info = BackupAreaTable[area];
    const BackupAreaImage& image = contents.image.areas[static_cast<std::size_t>(area)];
    std::vector<SlotEntry> entries;
    for (int slot = 0; slot < info.units; ++slot) {
        if (!backupUnitWhole(contents.image, area, slot)) continue;
        SlotEntry entry{};
        entry.slot = slot;
        const auto from = image.bytes.begin() + static_cast<long>(slot) * info.size;
        entry.bytes.assign(from, from + info.size);
        packedName(entry.bytes.data(), 12, entry.name);
        entries.push_back(std::move(entry));
    }
    return entries;
}

BackupImage slotImage(int area, const std::vector<SlotEntry>& entries) {
    BackupImage image = emptyBackupImage();
    const int size = BackupAreaTable[area].size;
    BackupAreaImage& target = image.areas[static_cast<std::size_t>(area)];
    for (const SlotEntry& entry : entries) {
        // An entry with a slot outside the area or the wrong byte count is dropped without a
        // report; copying it would overrun its place.
        if (entry.slot < 0 || entry.slot >= BackupAreaTable[area].units ||
            static_cast<int>(entry.bytes.size()) != size)
            continue;
        std::copy(entry.bytes.begin(), entry.bytes.end(), target.bytes.begin() + entry.slot * size);
        // Without these marks the slot would not count as whole and would be left out of the
        // messages.
        std::fill_n(target.held.begin() + entry.slot * size, size, true);
    }
    return image;
}

MidiBytes slotLibrarySyx(int area, const std::vector<SlotEntry>& entries, std::uint8_t device,
                         std::uint8_t model) {
    const BackupImage image = slotImage(area, entries);
    const BackupAreaInfo& info = BackupAreaTable[area];
    const BackupAreaImage& source = image.areas[static_cast<std::size_t>(area)];
    MidiBytes out;
    // No step here: the body moves slot on by one, or past the run just written.
    for (int slot = 0; slot < info.units;) {
        if (!backupUnitWhole(image, area, slot)) {
            ++slot;
            continue;
        }
        int last = slot;
        while (last + 1 < info.units && backupUnitWhole(image, area, last + 1))
            ++last;
        const int from = slot * info.size;
        const int size = (last - slot + 1) * info.size;
        // A run of 300 bytes goes out as 128, 128 and 44; a message may therefore end in the
        // middle of a slot.
        for (int at = 0; at < size; at += MaxDumpDataBytes) {
            const MidiBytes message =
                dt1Message(device, model, info.first + static_cast<SysexAddress>(from + at),
                           source.bytes.data() + from + at, std::min(MaxDumpDataBytes, size - at));
            out.insert(out.end(), message.begin(), message.end());
        }
        slot = last + 1;
    }
    return out;
}
