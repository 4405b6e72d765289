// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/instrument_search.h"

#include "midi/exclusive_io.h"
#include "model/roland_message.h"
#include "model/timbre_block.h"

namespace {

// A DT1 of part 1's timbre from a U-series unit: any other message is no answer.
bool isAnswer(const MidiBytes& message, std::uint8_t& device) {
    DataSet set;
    if (parseExclusive(message, set) != ExclusiveKind::DataSet) return false;
    if (set.model != SearchModelId || set.address != areaAddress(AreaKind::PartParameters, 0))
        return false;
    device = set.device;
    return true;
}

bool sendRequest(std::uint8_t device) {
    return sendExclusive(
        rq1Message(device, SearchModelId, areaAddress(AreaKind::PartParameters, 0), TimbreSize));
}

} // namespace

SearchEnd searchInstrument(const Link& link, std::uint8_t& device,
                           const ExchangeProgress& progress) {
    // Opened with the IDs asked for, not the configured ones, which may be unusable.
    if (!openLink({SearchModelId, FirstSearchedDevice, link.closeWithReset}))
        return SearchEnd::Failed;
    SearchEnd end = SearchEnd::NoAnswer;
    for (int i = 0; i < SearchedDevices && end == SearchEnd::NoAnswer; ++i) {
        if (!sendRequest(static_cast<std::uint8_t>(FirstSearchedDevice + i)))
            return SearchEnd::Failed;
        MidiBytes answer;
        if (receiveExclusive(answer, SearchReplyPolls) && isAnswer(answer, device))
            end = SearchEnd::Found;
        else if (progress && !progress(i + 1, SearchedDevices))
            end = SearchEnd::Cancelled;
    }
    closeLink(link);
    return end;
}
