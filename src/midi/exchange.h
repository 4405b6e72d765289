// SPDX-License-Identifier: GPL-3.0-or-later
// What every exchange with the instrument takes and gives: the link to the instrument
// (its IDs and how the interface is left), the progress it reports, how it ended.
#pragma once

#include <cstdint>
#include <functional>

// The instrument an exchange talks to. The windowed program makes it from its state
// (the keyboard configuration and Auto-Send), korva-lib from its options.
struct Link {
    std::uint8_t modelId = 0;
    std::uint8_t deviceId = 0;  // 0-based, as stored (shown plus 1)
    bool closeWithReset = true; // false: the interface stays in UART mode (Auto-Send)
};

enum class ExchangeEnd { Done, Failed, Cancelled };

// Told how much is done out of how much (what each exchange counts says its header);
// false cancels.
using ExchangeProgress = std::function<bool(int done, int total)>;
