// SPDX-License-Identifier: GPL-3.0-or-later
// The whole instrument over the Roland exchange: the set-up area, the 128 memory
// timbres, the 64 patches and the 4 rhythm set-ups (BackupAreaTable), each read with
// one request for all of it, and written back from a backup image, then read back and
// compared slot by slot.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "midi/exchange.h"
#include "model/backup_image.h"
#include "model/roland_message.h"

// Progress counts the bytes done out of how many.

// Every answer as received, F0 to F7 and in order, into dump: the backup file. Cancelled
// or failed, dump is left empty.
ExchangeEnd backUpInstrument(const Link& link, MidiBytes& dump,
                             const ExchangeProgress& progress = {});

// The least pause after each message sent to an area, beyond the interface's gap
// (BackupAreaTable's settle times unless the user chose others).
struct RestorePacing {
    int settleMs[BackupAreaCount];
};
RestorePacing defaultRestorePacing();

struct RestoreReport {
    ExchangeEnd end = ExchangeEnd::Done;
    int unitsSent = 0;
    std::vector<std::string> skipped;    // slots the image did not hold whole: not sent
    std::vector<std::string> mismatched; // slots read back otherwise than they were sent
};

// Each run of consecutive whole slots in DT1s of at most 128 data bytes from the run's
// start, with the configured IDs (so a backup of this program is sent as it was
// received); then every area written to is read back with one request and compared.
// Cancelled, what was sent stays sent and nothing is read back.
RestoreReport restoreInstrument(const Link& link, const BackupImage& image,
                                const RestorePacing& pacing, const ExchangeProgress& progress = {});

// An edit buffer (BulkKind::PatchEdit or BulkKind::RhythmEdit) read with one request:
// its bytes, and the instrument's answers as they came into raw when given.
// Progress counts the bytes of the run, as readRun and writeRun count them.
ExchangeEnd readEditBuffer(const Link& link, BulkKind buffer, std::vector<std::uint8_t>& bytes,
                           MidiBytes* raw, const ExchangeProgress& progress = {});

// The edit buffer sent, settleMs after each message, then read back into back.
ExchangeEnd writeEditBuffer(const Link& link, BulkKind buffer,
                            const std::vector<std::uint8_t>& edit, int settleMs,
                            std::vector<std::uint8_t>& back, const ExchangeProgress& progress = {});

// "patch 12", "set-up area": a slot as the user counts it.
std::string backupSlotName(int area, int unit);
