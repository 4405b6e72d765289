// SPDX-License-Identifier: GPL-3.0-or-later
// The rest of the instrument's exclusive map, beside the timbre areas of instrument_map.h:
// the set-up area, the patch and rhythm set-up edit buffers, the 64 patches and the four
// rhythm set-ups, all packed as nibbles, and the patch's per-parameter area. Published
// by the maker and used by other editors, not yet checked on a unit: every address and
// size lives only in the table of the .cpp.
#pragma once

#include <cstdint>

#include "model/instrument_map.h"

constexpr int SetupAreaSize = 16;      // nibbles whose meaning is not known
constexpr int PackedPatchSize = 160;   // nibbles of one patch
constexpr int PatchCount = 64;         // shown as 1..64
constexpr int PackedRhythmSize = 1568; // nibbles of one rhythm set-up
constexpr int RhythmSetupCount = 4;    // shown as 1..4
constexpr int PatchPartsOffset = 128;  // of the per-parameter area: part 1 at 10 05 00
constexpr int PatchPartStride = 16;
constexpr int PatchParametersSize = PatchPartsOffset + PatchPartStride * PartAreaCount;

enum class BulkKind : std::uint8_t {
    Setup,           // the set-up (system) area
    PatchEdit,       // the patch edit buffer, packed
    PatchMemory,     // patch n, packed
    RhythmEdit,      // the rhythm set-up edit buffer, packed
    RhythmMemory,    // rhythm set-up n, packed
    PatchParameters, // the edit buffer one byte per parameter (patch_fields.h)
};
constexpr int BulkKindCount = 6;

struct BulkAreaInfo {
    BulkKind kind;
    const char* name;
    SysexAddress first; // of unit 0; the units lie end to end
    int units;
    int size; // bytes of one unit
};

extern const BulkAreaInfo BulkAreaTable[BulkKindCount]; // in BulkKind order
const BulkAreaInfo& bulkAreaInfo(BulkKind kind);
SysexAddress bulkAddress(BulkKind kind, int unit, int offset = 0);
int bulkAreaBytes(BulkKind kind); // units * size

struct BulkPlace {
    BulkKind kind;
    int unit;
    int offset;
};
bool locateBulkAddress(SysexAddress address, BulkPlace& place);

// The areas a whole-instrument backup holds, in the order it reads and writes them: the
// set-up area, then the 128 memory timbres (instrument_map.h), then the patches, then the
// rhythm set-ups, each read with one request for all of it.
struct BackupAreaInfo {
    const char* name; // for the user: "set-up area", "memory timbre", ...
    const char* plural;
    SysexAddress first; // of the whole area
    int units;          // slots
    int size;           // bytes of one slot
    int settleMs;       // least pause after each DT1 sent to this area, over the gap
};
// The areas by their place in BackupAreaTable: what every area number of a backup means.
enum BackupArea : int { SetupArea, MemoryTimbreArea, PatchArea, RhythmArea, BackupAreaCount };
extern const BackupAreaInfo BackupAreaTable[BackupAreaCount];
int backupAreaBytes(const BackupAreaInfo& area); // units * size
int backupTotalBytes();                          // all four
