// SPDX-License-Identifier: GPL-3.0-or-later
// The windowed program's instrument, as every exchange takes it: the IDs of the keyboard
// configuration, and the interface left in UART mode while Auto-Send is on.
#pragma once

#include "midi/exchange.h"

Link instrumentLink();

// Always closed with a reset, Auto-Send on or off: it lets the interface hand on the
// last bytes it holds, which no later exchange may come to fetch (the Patch menu's areas).
Link patchLink();
