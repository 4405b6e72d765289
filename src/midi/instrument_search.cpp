// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/instrument_search.h"

#include "midi/roland_link.h" // MaxSkippedReplyBytes
#include "model/midi_status.h"
#include "model/roland_message.h"
#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "program/errors.h"

namespace {

constexpr std::size_t MaxAnswerSize = 256;

// The answer from its F0 to its F7, real-time bytes left out; false on silence (a short
// wait for the F0, the driver's own for the bytes after it) or on a broken message.
bool receiveAnswer(MidiBytes& message) {
    int skipped = 0;
    for (;;) {
        const std::int16_t byte = mpuReceiveWithin(SearchReplyPolls);
        if (byte == MpuNoByte) return false;
        if (byte == StartOfExclusive) break;
        if (++skipped > MaxSkippedReplyBytes) return false;
    }
    message.assign(1, StartOfExclusive);
    while (message.size() < MaxAnswerSize) {
        const std::int16_t byte = mpuReceive();
        if (byte == MpuNoByte) return false;
        if (byte >= FirstRealTime) continue;
        message.push_back(static_cast<std::uint8_t>(byte));
        if (byte == EndOfExclusive) return true;
        if (byte >= FirstStatus) return false;
    }
    return false;
}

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
    const MidiBytes request =
        rq1Message(device, SearchModelId, areaAddress(AreaKind::PartParameters, 0), TimbreSize);
    for (const std::uint8_t byte : request)
        if (!mpuSendData(byte)) {
            reportError(ErrMidiInit);
            return false;
        }
    return true;
}

} // namespace

SearchEnd searchInstrument(std::uint8_t& device, const MemoryProgress& progress) {
    // As every exchange opens, but with none of the configured IDs, which may be unusable.
    if (!mpuReset() && !mpuReset()) {
        reportError(ErrMidiInit);
        return SearchEnd::Failed;
    }
    mpuCommand(MpuCommandUart);
    SearchEnd end = SearchEnd::NoAnswer;
    for (int i = 0; i < SearchedDevices && end == SearchEnd::NoAnswer; ++i) {
        if (!sendRequest(static_cast<std::uint8_t>(FirstSearchedDevice + i)))
            return SearchEnd::Failed;
        MidiBytes answer;
        if (receiveAnswer(answer) && isAnswer(answer, device))
            end = SearchEnd::Found;
        else if (progress && !progress(i + 1, SearchedDevices))
            end = SearchEnd::Cancelled;
    }
    if (editState.autoSend == 0) mpuReset();
    return end;
}
