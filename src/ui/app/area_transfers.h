// SPDX-License-Identifier: GPL-3.0-or-later
// What the patch, rhythm and whole-instrument commands share: a memory area read with
// the progress window, and slots written and read back with one box saying how it went.
#pragma once

#include <cstdint>
#include <vector>

#include "files/backup_file.h"
#include "midi/exchange.h"
#include "midi/memory_exchange.h"

// One request for a whole memory area; raw gets the instrument's answers as they came.
ExchangeEnd readArea(int area, const char* unit, std::vector<std::uint8_t>& bytes, MidiBytes& raw);

// size bytes from first, read with one request, for a question to name what is there.
bool readSlot(SysexAddress first, int size, std::vector<std::uint8_t>& bytes);

// Sent, read back and compared; one box says how it went ("1 patch written and verified.").
void writeVerified(const BackupImage& image, int slots, const char* one, const char* many);
