// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual instrument's memory in a file: 300 bytes, the 50 timbre bytes of part 1,
// then of parts 2 to 6; then the 128 packed memory timbres, 8192 bytes; then the bulk
// areas as packed, in the order of instrument_areas.h: the set-up area (16), the patch
// edit buffer (160), the 64 patches (10240), the rhythm set-up edit buffer (1568) and
// the 4 rhythm set-ups (6272); then area 07 00 00 (4096) and the six parts' working
// timbres as packed (384), for the bits no field of the parts' bytes names (the fields
// are the parts' bytes).
// Files of the parts alone, of the parts and memory timbres, and of those and the
// patch and rhythm areas (from before the later areas), are still read; what they lack
// stays as it is.
#pragma once

#include <string>

#include "ports/sim/virtual_instrument.h"

constexpr std::size_t InstrumentMemorySize =
    VirtualInstrument::PartCount * static_cast<std::size_t>(VirtualInstrument::PartSize);
constexpr std::size_t InstrumentTimbresFileSize = InstrumentMemorySize + MemoryAreaSize;
constexpr std::size_t InstrumentBulkSize =
    SetupAreaSize + PackedPatchSize * (1 + PatchCount) + PackedRhythmSize * (1 + RhythmSetupCount);
constexpr std::size_t InstrumentBulkFileSize = InstrumentTimbresFileSize + InstrumentBulkSize;
constexpr std::size_t InstrumentMemoryFileSize =
    InstrumentBulkFileSize + UnknownAreaSize + PackedTimbreSize * VirtualInstrument::PartCount;
// The bulk areas in the order the file holds them.
inline constexpr BulkKind StoredBulkAreas[] = {BulkKind::Setup,        BulkKind::PatchEdit,
                                               BulkKind::PatchMemory,  BulkKind::RhythmEdit,
                                               BulkKind::RhythmMemory, BulkKind::Unknown};

// A file that does not exist leaves the memory as it is and succeeds; one of another
// size, with a byte of 0x80 or more, not a regular file (opened without blocking, so a
// FIFO holds nothing up) or unreadable fails with the reason in error.
bool loadInstrumentMemory(VirtualInstrument& instrument, const std::string& path,
                          std::string& error);

// Written to a file beside it, then renamed over it, so that a crash leaves the old one.
bool saveInstrumentMemory(const VirtualInstrument& instrument, const std::string& path,
                          std::string& error);
