// SPDX-License-Identifier: GPL-3.0-or-later
// Roland exclusive messages as the tests expect them, made by the tests' own arithmetic
// rather than the program's.
#pragma once

#include <cstdint>

#include "support/temp_directory.h"

// F0, maker, device, model, command, the address, the payload, the checksum, F7.
Bytes rolandExclusive(std::uint8_t command, const Bytes& address, const Bytes& payload,
                      std::uint8_t device = 0x10, std::uint8_t model = 0x2B,
                      std::uint8_t maker = 0x41);

// Byte `at` of the memory timbres' area: 02 00 00 plus at, carried in 7 bits.
Bytes memoryAddress(int at);

// The address `at` bytes after start (three 7-bit bytes), carried in 7 bits.
Bytes addressAfter(const Bytes& start, int at);

// data from start as DT1s of chunk data bytes each (the last perhaps fewer), end to end.
Bytes dataSets(const Bytes& start, const Bytes& data, int chunk = 128, std::uint8_t device = 0x10);
