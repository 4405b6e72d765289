// SPDX-License-Identifier: GPL-3.0-or-later
// What the patch, rhythm and whole-instrument commands share: a memory area read with
// the progress window, and slots written and read back with one box saying how it went.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/backup_file.h"
#include "files/slot_library.h"
#include "midi/exchange.h"
#include "midi/memory_exchange.h"

// One request for a whole memory area; raw gets the instrument's answers as they came.
ExchangeEnd readArea(int area, const char* unit, std::vector<std::uint8_t>& bytes, MidiBytes& raw);

// size bytes from first, read with one request, for a question to name what is there.
bool readSlot(SysexAddress first, int size, std::vector<std::uint8_t>& bytes);

// Sent, read back and compared; one box says how it went ("1 patch written and verified."),
// naming the slots skipped.
void writeVerified(const BackupImage& image, int slots, const char* one, const char* many,
                   const std::vector<std::string>& skipped = {});

// A file giving a slot twice, otherwise: refused in a box naming the slots (true).
bool refuseDiffering(const std::string& file, const BackupContents& contents);

// The slots of area (in BackupAreaTable) a library the user names holds whole, in slot
// order, and in skipped those it holds in part; false (told) when the file cannot be
// read, holds none of them or gives one twice, otherwise.
bool askSlotLibrary(int area, std::string& file, std::vector<SlotEntry>& entries,
                    std::vector<std::string>& skipped);
