// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/area_exchange.h"

#include <algorithm>

#include "midi/exclusive_io.h"
#include "program/edit_state.h"
#include "program/errors.h"

namespace {

// One answer; false (reported) on silence, damage or data outside the run.
bool receiveRunData(SysexAddress first, int size, std::uint8_t* bytes, MidiBytes* raw,
                    int& received) {
    MidiBytes message;
    if (!receiveExclusive(message)) {
        reportError(ErrMpuNotResponding);
        return false;
    }
    DataSet set;
    // The test of set.address against first comes before the copy, whose offset would otherwise be
    // negative. Empty data are refused because they would not advance the count readRun waits on.
    // With first 1000 and size 200, 128 bytes for 1100 end at 1228, past 1200, and are refused
    // whole.
    if (parseExclusive(message, set) != ExclusiveKind::DataSet || set.address < first ||
        set.data.empty() ||
        set.address + set.data.size() > first + static_cast<SysexAddress>(size)) {
        reportError(ErrMidiChecksum);
        return false;
    }
    // Placed by the address the answer itself carries, so the order of arrival does not matter.
    std::copy(set.data.begin(), set.data.end(), bytes + (set.address - first));
    if (raw) raw->insert(raw->end(), message.begin(), message.end());
    received += static_cast<int>(set.data.size());
    return true;
}

} // namespace

ExchangeEnd readRun(SysexAddress first, int size, std::uint8_t* bytes, MidiBytes* raw,
                    const RunProgress& progress) {
    if (!sendExclusive(rq1Message(editState.deviceId, editState.modelId, first, size)))
        return ExchangeEnd::Failed;
    bool cancelled = false;
    for (int received = 0; received < size;) {
        if (!receiveRunData(first, size, bytes, raw, received)) {
            // Reads on until receiveExclusive gives up, so that leftovers of this answer are not
            // taken for the next one.
            for (MidiBytes rest; receiveExclusive(rest);) {}
            return ExchangeEnd::Failed;
        }
        // After a false the loop keeps receiving but no longer calls progress; the cancellation is
        // returned only once the run has been let in.
        if (!cancelled && progress) cancelled = !progress(std::min(received, size), size);
    }
    return cancelled ? ExchangeEnd::Cancelled : ExchangeEnd::Done;
}

MidiBytes runMessages(SysexAddress first, const std::uint8_t* bytes, int size) {
    MidiBytes out;
    // A run of 300 bytes becomes messages of 128, 128 and 44 data bytes, at first, first + 128 and
    // first + 256. writeRun must cut the same way.
    for (int at = 0; at < size; at += MaxDumpDataBytes) {
        const MidiBytes message =
            dt1Message(editState.deviceId, editState.modelId, first + static_cast<SysexAddress>(at),
                       bytes + at, std::min(MaxDumpDataBytes, size - at));
        out.insert(out.end(), message.begin(), message.end());
    }
    return out;
}

ExchangeEnd writeRun(SysexAddress first, const std::uint8_t* bytes, int size,
                     const std::function<void()>& pause, const RunProgress& progress) {
    for (int at = 0; at < size; at += MaxDumpDataBytes) {
        const int count = std::min(MaxDumpDataBytes, size - at);
        if (!sendExclusive(dt1Message(editState.deviceId, editState.modelId,
                                      first + static_cast<SysexAddress>(at), bytes + at, count)))
            return ExchangeEnd::Failed;
        // The pause precedes the progress call, so the instrument gets its time after the last
        // message sent, even when the user cancels there.
        if (pause) pause();
        if (progress && !progress(at + count, size)) return ExchangeEnd::Cancelled;
    }
    return ExchangeEnd::Done;
}
