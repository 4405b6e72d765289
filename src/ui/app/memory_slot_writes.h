// SPDX-License-Identifier: GPL-3.0-or-later
// Memory timbres written to their slots and read back, for Write timbre, Write library
// and Restore memory.
#pragma once

#include <vector>

#include "midi/memory_exchange.h"

// The slots just written, read back and compared (with the progress window when
// withWindow); what still differs after one more write is told in one box. True when
// every slot took its data, and then said so: "1 memory timbre written and verified."
bool verifyWritten(const std::vector<SlotTimbre>& writes, VerifyCompare compare, bool withWindow);

// The slots written with the progress window up, then verified; a cancel is told as
// "<cancelled> cancelled after timbre n." ("Writing", "Restoring"). True when every slot
// took its data.
bool writeSlotsVerified(const std::vector<SlotTimbre>& writes, VerifyCompare compare,
                        const char* cancelled);
