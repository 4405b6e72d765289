// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/backup_image.h"

#include <algorithm>

// Builds a backup image and fills it from data sets that may begin and end anywhere. Bytes and
// held flags have the same length per area and share one index, unit * size + offset, so both must
// be written together. An image starts here with zeros and nothing held; only then can data be
// taken or a unit be tested.
BackupImage emptyBackupImage() {
    BackupImage image;
    for (int i = 0; i < BackupAreaCount; ++i) {
        const auto size = static_cast<std::size_t>(backupAreaBytes(BackupAreaTable[i]));
        image.areas[static_cast<std::size_t>(i)].bytes.assign(size, 0);
        image.areas[static_cast<std::size_t>(i)].held.assign(size, false);
    }
    return image;
}

bool takeBackupData(BackupImage& image, const DataSet& set) {
    bool taken = false;
    for (int i = 0; i < BackupAreaCount; ++i) {
        const BackupAreaInfo& area = BackupAreaTable[i];
        BackupAreaImage& target = image.areas[static_cast<std::size_t>(i)];
        for (int unit = 0; unit < area.units; ++unit) {
            // Where the data begin relative to this unit, negative when they begin before it. For
            // a 64-byte unit and 128 bytes starting 16 before it, from is -16, and data bytes 16
            // to 79 fill the unit.
            const long from =
                static_cast<long>(set.address) - static_cast<long>(backupUnitAddress(area, unit));
            const long begin = std::max(0L, from);
            const long end = std::min<long>(area.size, from + static_cast<long>(set.data.size()));
            const long base = static_cast<long>(unit) * area.size;
            for (long at = begin; at < end; ++at) {
                target.bytes[static_cast<std::size_t>(base + at)] =
                    set.data[static_cast<std::size_t>(at - from)];
                target.held[static_cast<std::size_t>(base + at)] = true;
                taken = true;
            }
        }
    }
    return taken;
}

bool backupUnitWhole(const BackupImage& image, int area, int unit) {
    const BackupAreaImage& target = image.areas[static_cast<std::size_t>(area)];
    const int size = BackupAreaTable[area].size;
    const auto from = target.held.begin() + static_cast<long>(unit) * size;
    return std::all_of(from, from + size, [](bool held) { return held; });
}
