// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/backup_missing.h"

#include <vector>

namespace {

// "patch 3", "patches 5-9", or the area's name when it is one slot.
std::string runName(const BackupAreaInfo& area, int first, int last) {
    if (area.units == 1) return area.name;
    // Units count from 0 but are shown from 1, so unit 2 reads "patch 3".
    if (first == last) return std::string(area.name) + " " + std::to_string(first + 1);
    return std::string(area.plural) + " " + std::to_string(first + 1) + "-" +
           std::to_string(last + 1);
}

} // namespace

std::string describeMissing(const BackupContents& contents) {
    std::vector<std::string> runs;
    for (int area = 0; area < BackupAreaCount; ++area) {
        const BackupAreaInfo& info = BackupAreaTable[area];
        for (int unit = 0; unit < info.units; ++unit) {
            // The first slot not held whole opens a run; whole slots are passed over.
            if (backupUnitWhole(contents.image, area, unit)) continue;
            int last = unit;
            // The bound is tested first, so no unit past the area's last is looked up. Units 4 to
            // 8 missing end with last at 8, named as 5-9.
            while (last + 1 < info.units && !backupUnitWhole(contents.image, area, last + 1))
                ++last;
            runs.push_back(runName(info, unit, last));
            // The loop's own step then goes on past the run, so no slot is named twice.
            unit = last;
        }
    }
    if (runs.empty()) return "";
    std::string text = "Not held whole: ";
    for (std::size_t i = 0; i < runs.size(); ++i)
        text += (i == 0 ? "" : ", ") + runs[i];
    return text + ".";
}
