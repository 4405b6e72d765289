// SPDX-License-Identifier: GPL-3.0-or-later
// What every exchange with the instrument takes and gives: the link to the instrument
// (its IDs and how the interface is left), the progress it reports, how it ended.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the reads of an exchange tell beyond how it ended.
struct ExchangeTally {
    int askedAgain = 0;   // requests sent again for what had not come
    int writtenAgain = 0; // messages written again after a read-back that differed
    std::string missing;  // what never came of a read that got part of its answer
};

// The instrument an exchange talks to. The windowed program makes it from its state
// (the keyboard configuration and Auto-Send), korva-lib from its options.
struct Link {
    std::uint8_t modelId = 0;
    std::uint8_t deviceId = 0;      // 0-based, as stored (shown plus 1); 7F asks every unit
    bool closeWithReset = true;     // false: the interface stays in UART mode (Auto-Send)
    ExchangeTally* tally = nullptr; // when given, added to by every read
};

constexpr std::uint8_t EveryDevice = 0x7F; // a request to it is answered by any unit

// An answer of the instrument the link asks: its IDs, or any device's for EveryDevice.
inline bool answersLink(const Link& link, std::uint8_t model, std::uint8_t device) {
    return model == link.modelId && (device == link.deviceId || link.deviceId == EveryDevice);
}

enum class ExchangeEnd { Done, Failed, Cancelled };

// Told how much is done out of how much (what each exchange counts says its header);
// false cancels.
using ExchangeProgress = std::function<bool(int done, int total)>;
