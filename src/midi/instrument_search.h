// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument looked for on the device IDs a U-series unit is usually set to: an RQ1
// for part 1's timbre to each of device IDs 17 to 32 with model ID 2B, a short wait for
// each, the first to answer taken.
#pragma once

#include <cstdint>

#include "midi/exchange.h"
#include "midi/mpu_port.h"

constexpr std::uint8_t SearchModelId = 0x2B;
constexpr int FirstSearchedDevice = 16; // 0-based, as stored: device ID 17
constexpr int SearchedDevices = 16;     // up to device ID 32
// Status polls waited for an answer to begin: about 0.25 s in front of a cable, where a
// unit answers within a few milliseconds.
constexpr int SearchReplyPolls = MpuPollLimit / 4;

enum class SearchEnd { Found, NoAnswer, Failed, Cancelled };

// device: the 0-based device ID that answered (taken from the answer itself, so that
// an answer that came late to the one before is not put on the wrong ID). Of the link
// only how it closes counts: every ID is asked. progress is told after each ID; false
// cancels. Failed after error 10, already reported.
SearchEnd searchInstrument(const Link& link, std::uint8_t& device,
                           const ExchangeProgress& progress = {});
