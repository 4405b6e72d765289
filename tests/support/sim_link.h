// SPDX-License-Identifier: GPL-3.0-or-later
// The link to the virtual instrument as it starts: its default IDs.
#pragma once

#include "midi/exchange.h"
#include "ports/sim/virtual_instrument.h"

// closeWithReset false: the interface is left in UART mode, as with Auto-Send on.
inline Link simLink(bool closeWithReset = true) {
    return {VirtualInstrument::DefaultModelId, VirtualInstrument::DefaultDeviceId, closeWithReset};
}
