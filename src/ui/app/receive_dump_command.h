// SPDX-License-Identifier: GPL-3.0-or-later
// Instrument > Receive dump...: a bulk dump sent from the instrument's own panel, counted
// in a window as it comes and written exactly as it came.
#pragma once

#include "platform/window_system.h"

void receiveDumpCommand(); // 165

// Called with the window after each count shown; tests send the dump or press Done from
// here. Null in the program.
extern void (*receiveObserver)(HWND receiveWindow);
