// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/missing_text.h"

#include <cstdio>

#include "model/instrument_areas.h"

namespace {

// Turns the address ranges a read is missing, and the counts of repeated messages, into text for
// the user. The first and last address of a range are each looked up in the area tables, and the
// two units found decide the wording: one unit, a span within an area, or a span across two areas.
// Raw addresses are given when either end lies in no table.
struct NamedUnit {
    std::string name;
    std::string plural;
    int units = 0;
    int unit = 0;
    SysexAddress area = 0; // where the unit's area begins: two units of one area share it
};

// out is written only on a match. With a size of 64, an address 200 past first is in unit 200 / 64
// = 3, counted from 0.
bool within(SysexAddress address, SysexAddress first, int units, int size, NamedUnit& out,
            const char* name, const char* plural) {
    if (address < first || address - first >= static_cast<SysexAddress>(units * size)) return false;
    out = {name, plural, units, static_cast<int>(address - first) / size, first};
    return true;
}

// The backup's areas first (they have plurals), then the rest of the map.
bool unitAt(SysexAddress address, NamedUnit& out) {
    for (const BackupAreaInfo& area : BackupAreaTable)
        if (within(address, area.first, area.units, area.size, out, area.name, area.plural))
            return true;
    // These areas have no plural of their own, so the name serves for both.
    for (const BulkAreaInfo& area : BulkAreaTable)
        if (within(address, area.first, area.units, area.size, out, area.name, area.name))
            return true;
    // Here the stride is the unit size, so an address between two units counts to the one before
    // it. The plural is built on the spot, and out keeps its own copy of it.
    for (const AreaInfo& area : AreaTable) {
        const std::string plural = std::string(area.name) + "s";
        if (within(address, area.first, area.units, static_cast<int>(area.stride), out, area.name,
                   plural.c_str()))
            return true;
    }
    return false;
}

std::string hexAddress(SysexAddress address) {
    std::uint8_t bytes[3];
    splitSysexAddress(address, bytes);
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X", bytes[0], bytes[1], bytes[2]);
    return text;
}

std::string unitName(const NamedUnit& unit) {
    if (unit.units == 1) return "the " + unit.name;
    return unit.name + " " + std::to_string(unit.unit + 1);
}

std::string rangeText(const AddressRange& range) {
    // The last address is inclusive, so a range must hold at least one byte.
    const SysexAddress last = range.first + static_cast<SysexAddress>(range.size - 1);
    NamedUnit from;
    NamedUnit to;
    if (!unitAt(range.first, from) || !unitAt(last, to))
        return "addresses " + hexAddress(range.first) + " to " + hexAddress(last);
    // Units are compared only within one area, since unit 0 of two areas has the same number.
    // Units 4 and 8 of the memory timbres give "memory timbres 5 to 9".
    if (from.area != to.area) return unitName(from) + " to " + unitName(to);
    if (from.unit == to.unit) return unitName(from);
    return from.plural + " " + std::to_string(from.unit + 1) + " to " + std::to_string(to.unit + 1);
}

} // namespace

std::string missingText(const std::vector<AddressRange>& ranges) {
    std::string text;
    for (const AddressRange& range : ranges) {
        const std::string part = rangeText(range);
        // Two gaps in one unit name it once.
        if (!text.empty() && text.size() >= part.size() &&
            text.compare(text.size() - part.size(), part.size(), part) == 0)
            continue;
        text += (text.empty() ? "" : ", ") + part;
    }
    return text;
}

namespace {

std::string messages(int count, const char* what) {
    return std::to_string(count) + (count == 1 ? " message " : " messages ") + what;
}

} // namespace

std::string againText(const ExchangeTally& tally) {
    std::string text;
    if (tally.askedAgain > 0) text = messages(tally.askedAgain, "asked again");
    if (tally.writtenAgain > 0)
        text += (text.empty() ? "" : ", ") + messages(tally.writtenAgain, "written again");
    return text;
}
