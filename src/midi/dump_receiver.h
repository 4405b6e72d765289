// SPDX-License-Identifier: GPL-3.0-or-later
// A bulk dump the instrument sends unasked, from its own panel: listened to (nothing is
// sent) and kept exactly as it came, every exclusive message whatever its maker, model
// or checksum, a message cut off kept as far as it came. Real-time bytes and channel
// messages between the exclusives are no part of a dump and are left out.
#pragma once

#include <functional>

#include "midi/exchange.h"
#include "model/backup_image.h"
#include "model/roland_message.h"

struct DumpCount {
    int messages = 0;   // exclusive messages come so far, cut off ones included
    int wholeSlots = 0; // slots of the backup areas held whole so far, of our model's
    int slots = 0;      // slots the backup areas have in all
};

// Told after each message and whenever the input is idle (no byte, or a real-time one);
// false ends the listening (Done): what came is kept.
using DumpProgress = std::function<bool(const DumpCount&)>;

// How long a dump that has begun may be silent before it counts as over (active sensing
// and clock bytes are silence here). Some instruments pause between their areas.
constexpr int DumpQuietMs = 2500;

// Listens until the dump has been quiet for quietMs after its first byte, or progress
// says Done (the rest of a dump still coming is then let go by). Done with dump holding
// what came (empty when nothing came); Failed (error reported) when the interface could
// not be opened.
ExchangeEnd receiveDump(const Link& link, MidiBytes& dump, const DumpProgress& progress,
                        int quietMs = DumpQuietMs);
