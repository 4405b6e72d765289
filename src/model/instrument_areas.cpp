// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/instrument_areas.h"

// Holds the instrument's areas in two tables, one for single bulk transfers and one for a whole
// backup, and does the address arithmetic on them. An address is a plain 21-bit number here, so
// unit and offset are added or divided out without minding the 7-bit bytes. The bulk functions
// find their row by kind, while the backup functions are handed the row. The rows must stand in
// the order of their enum, because bulkAreaInfo uses the kind as index.
const BulkAreaInfo BulkAreaTable[BulkKindCount] = {
    {BulkKind::Setup, "set-up area", sysexAddress(0x00, 0x00, 0x00), 1, SetupAreaSize},
    {BulkKind::PatchEdit, "patch edit buffer", sysexAddress(0x00, 0x06, 0x00), 1, PackedPatchSize},
    {BulkKind::PatchMemory, "patch", sysexAddress(0x03, 0x00, 0x00), PatchCount, PackedPatchSize},
    {BulkKind::RhythmEdit, "rhythm set-up edit buffer", sysexAddress(0x00, 0x20, 0x00), 1,
     PackedRhythmSize},
    {BulkKind::RhythmMemory, "rhythm set-up", sysexAddress(0x05, 0x00, 0x00), RhythmSetupCount,
     PackedRhythmSize},
    // Common parameters at 10 04 cc, part p's at 10 05 (16 (p - 1) + i): one run.
    {BulkKind::PatchParameters, "patch parameters", sysexAddress(0x10, 0x04, 0x00), 1,
     PatchParametersSize},
    // In the instrument's bulk dump (32 messages), its meaning not published: unknown,
    // kept as it is.
    {BulkKind::Unknown, "area 07 00 00", sysexAddress(0x07, 0x00, 0x00), 1, UnknownAreaSize},
};

// The last number of a row is its stride, the distance between two units. Rows that leave it out
// get 0, which means that the units lie end to end.
const BackupAreaInfo BackupAreaTable[BackupAreaCount] = {
    {"set-up area", "set-up areas", sysexAddress(0x00, 0x00, 0x00), 1, SetupAreaSize, 0},
    {"memory timbre", "memory timbres", sysexAddress(0x02, 0x00, 0x00), MemoryTimbreCount,
     PackedTimbreSize, 0},
    {"patch", "patches", sysexAddress(0x03, 0x00, 0x00), PatchCount, PackedPatchSize, 0},
    // One peer waits this long after each rhythm chunk: the instrument is slow to take them.
    {"rhythm set-up", "rhythm set-ups", sysexAddress(0x05, 0x00, 0x00), RhythmSetupCount,
     PackedRhythmSize, 160},
    {"area 07 00 00", "areas 07 00 00", sysexAddress(0x07, 0x00, 0x00), 1, UnknownAreaSize, 0},
    {"patch edit buffer", "patch edit buffers", sysexAddress(0x00, 0x06, 0x00), 1, PackedPatchSize,
     0},
    {"rhythm set-up edit buffer", "rhythm set-up edit buffers", sysexAddress(0x00, 0x20, 0x00), 1,
     PackedRhythmSize, 160},
    // Part p's at 00 1p 00, packed (instrument_map.h).
    {"part timbre", "part timbres", sysexAddress(0x00, 0x10, 0x00), PartAreaCount, PackedTimbreSize,
     0, sysexAddress(0x00, 0x01, 0x00)},
};

const BulkAreaInfo& bulkAreaInfo(BulkKind kind) {
    return BulkAreaTable[static_cast<int>(kind)];
}

SysexAddress bulkAddress(BulkKind kind, int unit, int offset) {
    const BulkAreaInfo& area = bulkAreaInfo(kind);
    // Patch 2 is unit 1: 03 00 00 plus 160 carries into the middle byte and gives 03 01 20.
    return area.first + static_cast<SysexAddress>(area.size * unit + offset);
}

int bulkAreaBytes(BulkKind kind) {
    return bulkAreaInfo(kind).units * bulkAreaInfo(kind).size;
}

bool locateBulkAddress(SysexAddress address, BulkPlace& place) {
    for (const BulkAreaInfo& area : BulkAreaTable) {
        // This test must come before the subtraction, which is unsigned and would wrap to a huge
        // number for an address below the area.
        if (address < area.first) continue;
        const SysexAddress from = address - area.first;
        if (from >= static_cast<SysexAddress>(area.units * area.size)) continue;
        // Address 03 01 2A lies 170 past the first patch, so it is unit 170 / 160 = 1, offset 10.
        // When no area fits, place is left as it was.
        place = {area.kind, static_cast<int>(from) / area.size, static_cast<int>(from) % area.size};
        return true;
    }
    return false;
}

int backupAreaBytes(const BackupAreaInfo& area) {
    // Counts data bytes alone; gaps that a stride leaves between units are not included.
    return area.units * area.size;
}

SysexAddress backupUnitAddress(const BackupAreaInfo& area, int unit) {
    // Part timbres are 64 bytes long but start 128 apart, so part 2 is at 00 11 00; using the size
    // would land in the gap after part 1.
    const SysexAddress stride =
        area.stride != 0 ? area.stride : static_cast<SysexAddress>(area.size);
    return area.first + stride * static_cast<SysexAddress>(unit);
}

bool backupAreaContiguous(const BackupAreaInfo& area) {
    // False for the part timbres, whose units are separated by gaps: a run of addresses over
    // several units would cross addresses that belong to none.
    return area.stride == 0 || area.stride == static_cast<SysexAddress>(area.size);
}

int backupTotalBytes() {
    int total = 0;
    for (const BackupAreaInfo& area : BackupAreaTable)
        total += backupAreaBytes(area);
    return total;
}
