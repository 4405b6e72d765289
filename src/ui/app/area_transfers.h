// SPDX-License-Identifier: GPL-3.0-or-later
// What the patch, rhythm and whole-instrument commands share: a memory area read with
// the progress window, slots written and read back with one box saying how it went,
// and the link closed after each exchange.
#pragma once

#include <cstdint>
#include <vector>

#include "files/backup_file.h"
#include "midi/memory_exchange.h"
#include "midi/roland_link.h"

// Always with a reset, Auto-Send on or off: it lets the interface hand on the last
// bytes it holds, which no later exchange may come to fetch.
void closeLink();

// One request for a whole memory area; raw gets the instrument's answers as they came.
ExchangeEnd readArea(int area, const char* unit, std::vector<std::uint8_t>& bytes, MidiBytes& raw);

// size bytes from first, read with one request, for a question to name what is there.
bool readSlot(SysexAddress first, int size, std::vector<std::uint8_t>& bytes);

// Sent, read back and compared; one box says how it went ("1 patch written and verified.").
void writeVerified(const BackupImage& image, int slots, const char* one, const char* many);
