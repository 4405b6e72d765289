// SPDX-License-Identifier: GPL-3.0-or-later
// The exchanges of the memory's order: the patch memory read with one request, and the
// memory timbres and patches that a write or an arrangement changes sent in one run,
// read back and compared every bit.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/backup_exchange.h"
#include "model/patch_fields.h"

// The 64 patches' nibbles; progress counts patches. The link is opened and closed here.
ExchangeEnd readPatchMemory(const Link& link, std::vector<std::uint8_t>& nibbles,
                            const ExchangeProgress& progress = {});

// The slots whose timbre or patch differs between before and after, sent as restoreInstrument
// sends a backup's; both pairs may be empty. Only what differs is sent.
RestoreReport writeChangedSlots(const Link& link, const std::vector<PackedTimbre>& timbresBefore,
                                const std::vector<PackedTimbre>& timbresAfter,
                                const std::vector<PackedPatch>& patchesBefore,
                                const std::vector<PackedPatch>& patchesAfter,
                                const RestorePacing& pacing, const ExchangeProgress& progress = {});

// How many slots writeChangedSlots would send.
int changedSlotCount(const std::vector<PackedTimbre>& timbresBefore,
                     const std::vector<PackedTimbre>& timbresAfter,
                     const std::vector<PackedPatch>& patchesBefore,
                     const std::vector<PackedPatch>& patchesAfter);
