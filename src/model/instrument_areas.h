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
constexpr int UnknownAreaSize = 4096;  // area 07 00 00 of the bulk dump: meaning not known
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
    Unknown,         // area 07 00 00: in the instrument's bulk dump, unknown, kept as it is
};
constexpr int BulkKindCount = 7;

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

// The areas a whole-instrument backup holds, in the order it reads and writes them, as
// the instrument's own bulk dump holds them: the set-up area, the 128 memory timbres
// (instrument_map.h), the patches, the rhythm set-ups and area 07, then the edit buffers
// and the parts' working timbres, written last so that the memories written before do
// not change them. Each area is read with one request for all of it (the parts' timbres,
// which lie apart, one each) and answered in DT1s of 128 data bytes from its start.
struct BackupAreaInfo {
    const char* name; // for the user: "set-up area", "memory timbre", ...
    const char* plural;
    SysexAddress first;      // of the whole area
    int units;               // slots
    int size;                // bytes of one slot
    int settleMs;            // least pause after each DT1 sent to this area, over the gap
    SysexAddress stride = 0; // from one slot to the next, when they do not lie end to end
};
// The areas by their place in BackupAreaTable: what every area number of a backup means.
enum BackupArea : int {
    SetupArea,
    MemoryTimbreArea,
    PatchArea,
    RhythmArea,
    UnknownArea,
    PatchEditArea,
    RhythmEditArea,
    PartTimbreArea,
    BackupAreaCount
};
extern const BackupAreaInfo BackupAreaTable[BackupAreaCount];
int backupAreaBytes(const BackupAreaInfo& area); // units * size
int backupTotalBytes();                          // all areas
// Where slot unit of the area starts.
SysexAddress backupUnitAddress(const BackupAreaInfo& area, int unit);
// The slots lie end to end, so that one request or one run of DT1s spans them.
bool backupAreaContiguous(const BackupAreaInfo& area);
