// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/factory_dump.h"

#include <algorithm>

#include "support/roland_bytes.h"

// Fills an instrument with patterned contents and builds the exclusive messages that dump or
// request them, and splits a byte stream back into messages. The table's rows are used by
// position: dumpAreaBytes and the chunk lists index by row, so a row added or moved has to be
// matched in each of them. Dumps and requests both follow the table's order, unit by unit.
const std::vector<DumpArea> DumpAreas = {
    {"set-up area", {0x00, 0x00, 0x00}, {0x00, 0x00, 0x10}, 1},
    {"memory timbres", {0x02, 0x00, 0x00}, {0x00, 0x40, 0x00}, 1},
    {"patches", {0x03, 0x00, 0x00}, {0x00, 0x50, 0x00}, 1},
    {"rhythm set-ups", {0x05, 0x00, 0x00}, {0x00, 0x31, 0x00}, 1},
    {"area 07", {0x07, 0x00, 0x00}, {0x00, 0x20, 0x00}, 1},
    {"patch edit buffer", {0x00, 0x06, 0x00}, {0x00, 0x01, 0x20}, 1},
    {"rhythm set-up edit buffer", {0x00, 0x20, 0x00}, {0x00, 0x0C, 0x20}, 1},
    {"part timbres", {0x00, 0x10, 0x00}, {0x00, 0x00, 0x40}, 6},
};

namespace {

// The row of the part timbres in DumpAreas, which is put together from the parts and has no entry
// in BulkOf.
constexpr std::size_t PartsArea = 7;
// Indexed by row of DumpAreas. Entry 1 merely holds a place, as dumpAreaBytes answers row 1 from
// memoryArea.
constexpr BulkKind BulkOf[] = {BulkKind::Setup,        BulkKind::Setup,   BulkKind::PatchMemory,
                               BulkKind::RhythmMemory, BulkKind::Unknown, BulkKind::PatchEdit,
                               BulkKind::RhythmEdit};

} // namespace

Bytes dumpAreaBytes(const VirtualInstrument& instrument, std::size_t area) {
    if (area == 1) return Bytes(instrument.memoryArea().begin(), instrument.memoryArea().end());
    if (area == PartsArea) {
        Bytes bytes;
        // Parts count from 1 and units from 0, so unit 0 of the joined bytes is part 1.
        for (int part = 1; part <= VirtualInstrument::PartCount; ++part) {
            const PackedTimbre packed = instrument.packedPart(part);
            bytes.insert(bytes.end(), std::begin(packed.bytes), std::end(packed.bytes));
        }
        return bytes;
    }
    return instrument.bulkArea(BulkOf[area]);
}

void fillFactoryLike(VirtualInstrument& instrument, int seed) {
    // Values stay within 0 to 15. The i / 64 term keeps neighbouring blocks of 64 bytes from being
    // equal, as 64 times the seed vanishes under the mask: with seed 3 and salt 1, byte 0 is 1 and
    // byte 64 is 2.
    const auto nibble = [seed](std::size_t i, int salt) {
        return static_cast<std::uint8_t>((i * static_cast<std::size_t>(seed) + i / 64 + salt) &
                                         0x0F);
    };
    for (std::size_t i = 0; i < instrument.memoryArea().size(); ++i)
        instrument.memoryArea()[i] = nibble(i, 1);
    // Memory took salt 1, the six bulk areas take 2 to 7 and part p takes 8 + p, so bytes at one
    // position differ from one bulk area to the next.
    int salt = 2;
    for (const BulkKind kind : {BulkKind::Setup, BulkKind::PatchEdit, BulkKind::PatchMemory,
                                BulkKind::RhythmEdit, BulkKind::RhythmMemory, BulkKind::Unknown}) {
        auto& bytes = instrument.bulkArea(kind);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = nibble(i, salt);
        ++salt;
    }
    for (int part = 1; part <= VirtualInstrument::PartCount; ++part) {
        PackedTimbre packed;
        for (int i = 0; i < PackedTimbreSize; ++i)
            packed.bytes[i] = nibble(static_cast<std::size_t>(i), salt + part);
        instrument.setPackedPart(part, packed);
    }
}

namespace {

Bytes cutDump(const VirtualInstrument& instrument, const int* chunks, std::uint8_t device) {
    Bytes dump;
    for (std::size_t area = 0; area < DumpAreas.size(); ++area) {
        const Bytes bytes = dumpAreaBytes(instrument, area);
        const int units = DumpAreas[area].units;
        // The length comes from the instrument's bytes, not from the row's size, which goes into
        // the requests.
        const int size = static_cast<int>(bytes.size()) / units;
        for (int unit = 0; unit < units; ++unit) {
            // The parts' timbres at 00 1p 00: 128 addresses apart.
            const Bytes start = addressAfter(DumpAreas[area].address, unit * 128);
            // Each unit is cut on its own, so no message runs from one part into the next. Unit 5
            // starts 640 addresses on, at 00 15 00.
            const Bytes sets = dataSets(
                start, Bytes(bytes.begin() + unit * size, bytes.begin() + (unit + 1) * size),
                chunks[area], device);
            dump.insert(dump.end(), sets.begin(), sets.end());
        }
    }
    return dump;
}

} // namespace

Bytes instrumentDump(const VirtualInstrument& instrument, std::uint8_t device) {
    constexpr int Chunks[] = {128, 128, 128, 128, 128, 128, 128, 128};
    return cutDump(instrument, Chunks, device);
}

Bytes oddlyCutDump(const VirtualInstrument& instrument, std::uint8_t device) {
    // One length per row of DumpAreas, like the even list above, but mostly unlike it, so the same
    // contents arrive split at other places.
    constexpr int Chunks[] = {7, 128, 97, 13, 128, 41, 128, 64};
    return cutDump(instrument, Chunks, device);
}

std::vector<Bytes> dumpRequests(std::uint8_t device, std::uint8_t model) {
    std::vector<Bytes> sent;
    // Seven rows of one unit and one of six make 13 requests, in the order in which cutDump writes
    // the areas.
    for (const DumpArea& area : DumpAreas)
        for (int unit = 0; unit < area.units; ++unit)
            sent.push_back(rolandExclusive(0x11, addressAfter(area.address, unit * 128), area.size,
                                           device, model));
    return sent;
}

std::vector<Bytes> messagesIn(const Bytes& bytes) {
    std::vector<Bytes> messages;
    for (auto at = bytes.begin(); at != bytes.end();) {
        const auto begin = std::find(at, bytes.end(), 0xF0);
        const auto end = std::find(begin, bytes.end(), 0xF7);
        // A message without its closing 0xF7 is left out, and so are bytes between messages: F0 41
        // F7 00 F0 41 yields one message.
        if (begin == bytes.end() || end == bytes.end()) break;
        // end points at the closing byte, so end + 1 keeps it in the message and starts the next
        // search behind it.
        messages.emplace_back(begin, end + 1);
        at = end + 1;
    }
    return messages;
}
