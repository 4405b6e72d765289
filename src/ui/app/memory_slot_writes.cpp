// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/memory_slot_writes.h"

#include <string>

#include "model/count_text.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/memory_names.h"
#include "ui/midi/instrument_link.h"

// Writes timbres to memory slots, checks them against the instrument, and records them as known
// only when the check agrees. The first function sends and then calls the second, which compares
// and tells the outcome; the second can also be used alone for timbres already sent.
bool writeSlotsVerified(const std::vector<SlotTimbre>& writes, VerifyCompare compare,
                        const char* cancelled) {
    int written = 0;
    const int count = static_cast<int>(writes.size());
    const ExchangeEnd end = runWithProgress("Writing", count, [&](const ExchangeProgress& step) {
        return writeMemorySlots(instrumentLink(), writes, [&](int done, int total) {
            // Copied out because the message after a cancelled write needs the last count.
            written = done;
            return step(done, total);
        });
    });
    if (end == ExchangeEnd::Done && verifyWritten(writes, compare, true)) {
        keepWrittenTimbres(writes);
        return true;
    }
    // A failed check also arrives here, with end still Done; verifyWritten has told it, so nothing
    // is added.
    if (end != ExchangeEnd::Cancelled) return false;
    tell(std::string(cancelled) + " cancelled after timbre " + std::to_string(written) + ".");
    return false;
}

bool verifyWritten(const std::vector<SlotTimbre>& writes, VerifyCompare compare, bool withWindow) {
    std::vector<int> notTaken;
    const auto verify = [&](const ExchangeProgress& step) {
        return verifyMemorySlots(instrumentLink(), writes, compare, notTaken, step);
    };
    const ExchangeEnd end =
        withWindow ? runWithProgress("Verifying", static_cast<int>(writes.size()), verify)
                   : verify({});
    // Still returns false below: the slots are written but unconfirmed.
    if (end == ExchangeEnd::Cancelled) tell("Verifying cancelled. The data were written.");
    if (end != ExchangeEnd::Done) return false; // a failed exchange has said why
    if (notTaken.empty()) {
        tell(counted(static_cast<long long>(writes.size()), "memory timbre", "memory timbres") +
             " written and verified.");
        return true;
    }
    refuse(notTakenText(notTaken));
    return false;
}
