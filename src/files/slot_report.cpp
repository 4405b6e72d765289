// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/slot_report.h"

namespace {

// Puts into words which slots of an area a file holds in part, lacks or gives twice. skippedSlots
// sorts the slots by the number of bytes heldBytes finds, differingSlots gathers the units listed
// in contents.differing, and both have slotsText turn the 0-based units into a phrase. slotLines
// sets such lines under a heading.
constexpr int RunOfThree = 3; // from three consecutive slots up: "40 to 64"

// The slots of an area lie end to end in held: with a size of 100, unit 2 is entries 200 to 299.
int heldBytes(const BackupContents& contents, int area, int unit) {
    const int size = BackupAreaTable[area].size;
    const std::vector<bool>& held = contents.image.areas[static_cast<std::size_t>(area)].held;
    int count = 0;
    for (int i = 0; i < size; ++i)
        count += held[static_cast<std::size_t>(unit * size + i)] ? 1 : 0;
    return count;
}

} // namespace

std::string slotsText(int area, const std::vector<int>& units) {
    const BackupAreaInfo& info = BackupAreaTable[area];
    if (info.units == 1) return info.name;
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < units.size();) {
        std::size_t last = i;
        while (last + 1 < units.size() && units[last + 1] == units[last] + 1)
            ++last;
        // Units 0, 1, 4, 5, 6 give "1, 2 and 5 to 7". A run of two is not joined: its first unit
        // is added alone and i moves on by one.
        if (last - i + 1 >= RunOfThree) {
            pieces.push_back(std::to_string(units[i] + 1) + " to " +
                             std::to_string(units[last] + 1));
            i = last + 1;
        } else {
            pieces.push_back(std::to_string(units[i] + 1));
            ++i;
        }
    }
    // The plural goes by the units, not the pieces: "40 to 64" is one piece but many slots.
    std::string text = std::string(units.size() == 1 ? info.name : info.plural) + " ";
    for (std::size_t i = 0; i < pieces.size(); ++i)
        text += (i == 0 ? "" : i + 1 == pieces.size() ? " and " : ", ") + pieces[i];
    return text;
}

std::vector<std::string> skippedSlots(const BackupContents& contents, int area, bool missing) {
    const BackupAreaInfo& info = BackupAreaTable[area];
    std::vector<int> cut, absent;
    for (int unit = 0; unit < info.units; ++unit) {
        const int held = heldBytes(contents, area, unit);
        // A slot held whole goes into neither list and so gets no line.
        if (held == 0)
            absent.push_back(unit);
        else if (held < info.size)
            cut.push_back(unit);
    }
    std::vector<std::string> lines;
    if (!cut.empty()) lines.push_back(slotsText(area, cut) + ": cut off");
    if (missing && !absent.empty() && static_cast<int>(absent.size()) < info.units)
        lines.push_back(slotsText(area, absent) + ": missing");
    return lines;
}

std::vector<std::string> differingSlots(const BackupContents& contents, int only) {
    std::vector<std::string> lines;
    for (int area = 0; area < BackupAreaCount; ++area) {
        if (only != EveryArea && area != only) continue;
        std::vector<int> units;
        // The units keep the order of contents.differing, and slotsText joins a run only where
        // neighbours in that order count up by one.
        for (const auto& [where, unit] : contents.differing)
            if (where == area) units.push_back(unit);
        if (!units.empty()) lines.push_back(slotsText(area, units) + ": two different copies");
    }
    return lines;
}

std::string slotLines(const std::string& heading, const std::vector<std::string>& lines) {
    if (lines.empty()) return "";
    std::string text = heading;
    for (const std::string& line : lines)
        text += "\n" + line;
    return text;
}
