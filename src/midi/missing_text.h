// SPDX-License-Identifier: GPL-3.0-or-later
// What never came of a read, as the user counts it: "patch 3", "memory timbres 5 to 9",
// "the patch edit buffer".
#pragma once

#include <string>
#include <vector>

#include "midi/arrived_run.h"

// The ranges in order, joined by ", "; empty for none.
std::string missingText(const std::vector<AddressRange>& ranges);
