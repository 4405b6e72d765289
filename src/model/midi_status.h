// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI status bytes that the exchange, the interface and the instruments look for.
#pragma once

#include <cstdint>

constexpr std::uint8_t FirstStatus = 0x80; // a byte from here up is a status byte
constexpr std::uint8_t StartOfExclusive = 0xF0;
constexpr std::uint8_t EndOfExclusive = 0xF7;
constexpr std::uint8_t FirstSystem = 0xF0;   // system messages from here up
constexpr std::uint8_t FirstRealTime = 0xF8; // may come anywhere, even inside a message
constexpr std::uint8_t ActiveSensing = 0xFE;
