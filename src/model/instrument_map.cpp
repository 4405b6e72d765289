// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/instrument_map.h"

#include "model/timbre_block.h"

namespace {

// Turns a place in the instrument (area, unit, byte offset) into an exclusive address and back,
// both ways from one table. Addresses stay plain numbers throughout, and splitSysexAddress and
// joinSysexAddress convert them to and from the three 7-bit bytes. areaAddress multiplies by the
// stride and checks no range; locateAddress divides by it and does.
constexpr SysexAddress NextPart = sysexAddress(0x00, 0x01, 0x00);

constexpr std::uint8_t SevenBits = 0x7F;

} // namespace

// The rows are not sorted by address, but areaInfo indexes them by AreaKind, so their order must
// follow the enum.
const AreaInfo AreaTable[3] = {
    {AreaKind::PartParameters, "part timbre", sysexAddress(0x10, 0x10, 0x00), NextPart,
     PartAreaCount, TimbreSize},
    {AreaKind::PartPacked, "part working timbre", sysexAddress(0x00, 0x10, 0x00), NextPart,
     PartAreaCount, PackedTimbreSize},
    {AreaKind::MemoryTimbre, "memory timbre", sysexAddress(0x02, 0x00, 0x00), PackedTimbreSize,
     MemoryTimbreCount, PackedTimbreSize},
};

void splitSysexAddress(SysexAddress address, std::uint8_t out[3]) {
    out[0] = static_cast<std::uint8_t>((address >> 14) & SevenBits);
    out[1] = static_cast<std::uint8_t>((address >> 7) & SevenBits);
    out[2] = static_cast<std::uint8_t>(address & SevenBits);
}

SysexAddress joinSysexAddress(const std::uint8_t bytes[3]) {
    return sysexAddress(bytes[0] & SevenBits, bytes[1] & SevenBits, bytes[2] & SevenBits);
}

const AreaInfo& areaInfo(AreaKind kind) {
    return AreaTable[static_cast<int>(kind)];
}

SysexAddress areaAddress(AreaKind kind, int unit, int offset) {
    const AreaInfo& area = areaInfo(kind);
    return area.first + area.stride * static_cast<SysexAddress>(unit) +
           static_cast<SysexAddress>(offset);
}

bool locateAddress(SysexAddress address, AreaPlace& place) {
    for (const AreaInfo& area : AreaTable) {
        if (address < area.first) continue;
        const SysexAddress from = address - area.first;
        const auto unit = static_cast<int>(from / area.stride);
        const auto offset = static_cast<int>(from % area.stride);
        // A part's stride of 128 is longer than its data, so an address in the gap after a part
        // belongs to no unit. For memory timbres, 02 01 05 lies 133 past the first, giving unit 2,
        // offset 5.
        if (unit >= area.units || offset >= area.size) continue;
        place = {area.kind, unit, offset};
        return true;
    }
    return false;
}
