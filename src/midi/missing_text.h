// SPDX-License-Identifier: GPL-3.0-or-later
// What a read tells the user beyond how it ended: what never came, as the user counts
// it ("patch 3", "memory timbres 5 to 9", "the patch edit buffer"), and how much was
// asked again.
#pragma once

#include <string>
#include <vector>

#include "midi/arrived_run.h"
#include "midi/exchange.h"

// The ranges in order, joined by ", "; empty for none.
std::string missingText(const std::vector<AddressRange>& ranges);

// "2 messages asked again", "1 message written again", both on one line; empty for none.
std::string againText(const ExchangeTally& tally);
