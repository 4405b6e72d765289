// SPDX-License-Identifier: GPL-3.0-or-later
// Patch and rhythm set-up libraries. A library is a .syx file of the memory's own DT1
// messages (patch memory at 03 00 00, rhythm set-ups at 05 00 00), as the instrument
// sends them: every other librarian and sysex tool reads it, the instrument takes it
// as it is, and each slot's nibbles travel whole, unknown bits and all. Any device ID
// and any cutting of the messages is read; a library is written as the instrument
// writes a bulk dump, in messages of 128 data bytes from the start of each run of
// consecutive slots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/backup_file.h"

struct SlotEntry {
    int slot; // 0-based
    std::vector<std::uint8_t> bytes;
    char name[13]; // the slot's own name, nibbles 0-23
};

// The slots of area the file held whole, in slot order.
std::vector<SlotEntry> slotEntries(const BackupContents& contents, int area);

// The entries' DT1 messages with the given IDs; entries of one slot: the last wins.
MidiBytes slotLibrarySyx(int area, const std::vector<SlotEntry>& entries, std::uint8_t device,
                         std::uint8_t model);

// An image holding the entries alone, for restoreInstrument.
BackupImage slotImage(int area, const std::vector<SlotEntry>& entries);
