// SPDX-License-Identifier: GPL-3.0-or-later
// The windowed program's instrument, as every exchange takes it: the IDs of the keyboard
// configuration, and the interface left in UART mode while Auto-Send is on. What the
// exchanges asked or wrote again, and what never came, is kept for the box that ends
// the command.
#pragma once

#include <string>

#include "midi/exchange.h"

Link instrumentLink();

// Always closed with a reset, Auto-Send on or off: it lets the interface hand on the
// last bytes it holds, which no later exchange may come to fetch (the Patch menu's areas).
Link patchLink();

// Forgets what the exchanges before told.
void resetExchangeTally();

// A summary with what the exchanges since the last reset asked or wrote again on a line
// of its own ("2 messages asked again."), as it is when they asked nothing again.
std::string withAgainText(const std::string& summary);

// What a read that got part of its answer never received, or "".
std::string exchangeMissingText();
