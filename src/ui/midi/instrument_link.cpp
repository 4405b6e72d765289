// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/midi/instrument_link.h"

#include "midi/missing_text.h"
#include "program/edit_state.h"

namespace {

// Builds the Link for an exchange from the current edit state, each one pointing at this single
// tally, so what is recorded there stays readable by the text functions until resetExchangeTally
// clears it.
ExchangeTally tally;

} // namespace

Link instrumentLink() {
    return {editState.modelId, editState.deviceId, editState.autoSend == 0, &tally};
}

void resetExchangeTally() {
    tally = ExchangeTally{};
}

std::string withAgainText(const std::string& summary) {
    const std::string again = againText(tally);
    return again.empty() ? summary : summary + "\n" + again + ".";
}

std::string exchangeMissingText() {
    return tally.missing;
}

Link patchLink() {
    Link link = instrumentLink();
    link.closeWithReset = true;
    return link;
}
