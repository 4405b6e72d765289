// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument's 128 memory timbres over the Roland exchange: read in the packed
// form, one request for the whole area or one per timbre, and written one DT1 per
// timbre, then read back. A read is done only when every address asked for has
// arrived. Failures are reported by number (10, 14, 17) by the exchange that met them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "midi/exchange.h"
#include "model/instrument_map.h"

// Progress counts the timbres done out of how many, after each one.

enum class MemoryRequest {
    WholeArea, // one RQ1 for all 8192 bytes, answered in 64 messages
    PerTimbre, // one RQ1 of 64 bytes for each timbre
};

// Memory timbres 1..128 into timbres, packed as received. Cancelled or failed, timbres
// holds what came so far and nothing else changes. A whole-area read that is cancelled
// first lets the instrument finish its answer, so that no part of it is left to meet
// the next exchange.
ExchangeEnd readMemoryTimbres(const Link& link, PackedTimbre timbres[MemoryTimbreCount],
                              MemoryRequest request, const ExchangeProgress& progress = {});

// timbres[i] to memory slot first + i (0-based), count of them, one DT1 each.
ExchangeEnd writeMemoryTimbres(const Link& link, const PackedTimbre* timbres, int first, int count,
                               const ExchangeProgress& progress = {});

ExchangeEnd writeMemorySlots(const Link& link, const std::vector<SlotTimbre>& writes,
                             const ExchangeProgress& progress = {});

// What a read-back must give again: every bit (a restore of what the instrument sent),
// or the name and the fields (a timbre from a library, which holds no other bits; the
// instrument may set bits of its own there).
enum class VerifyCompare { EveryBit, Fields };

// Each slot of writes read back (an RQ1 of its 64 bytes) and compared; a slot that
// differs is written once more and read again. notTaken: the 0-based slots that still
// differ, in the order of writes. Progress counts the read-backs of each round.
ExchangeEnd verifyMemorySlots(const Link& link, const std::vector<SlotTimbre>& writes,
                              VerifyCompare compare, std::vector<int>& notTaken,
                              const ExchangeProgress& progress = {});

// "Slots 12 and 40 did not take the data." for the 0-based slots; empty for none.
std::string notTakenText(const std::vector<int>& slots);
