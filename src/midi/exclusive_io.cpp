// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/exclusive_io.h"

#include "model/midi_status.h"
#include "program/errors.h"

namespace {

constexpr std::size_t MaxReplySize = 256; // a DT1 of 128 data bytes is 138

} // namespace

bool openLink(const Link& link) {
    // A byte of 0x80 or more inside the message is a status byte to the instrument
    // (0xFF a System Reset): such IDs never reach the interface.
    if (link.deviceId >= FirstStatus || link.modelId >= FirstStatus) {
        reportError(ErrMidiIds);
        return false;
    }
    if (!mpuReset() && !mpuReset()) {
        reportError(ErrMidiInit);
        return false;
    }
    mpuCommand(MpuCommandUart); // not acknowledged by some interfaces; the exchange goes on
    return true;
}

void closeLink(const Link& link) {
    if (link.closeWithReset) mpuReset();
}

// A byte the interface would not take ends the exchange at once: no closing reset.
bool sendExclusive(const MidiBytes& message) {
    for (const std::uint8_t byte : message) {
        if (mpuSendData(byte)) continue;
        reportError(ErrMidiInit);
        return false;
    }
    return true;
}

bool receiveExclusive(MidiBytes& message, int firstPolls, StatusInside status) {
    int skipped = 0;
    message.clear();
    for (;;) {
        const std::int16_t byte = mpuReceiveWithin(message.empty() ? firstPolls : MpuPollLimit);
        if (byte == MpuNoByte) return false;
        if (byte == StartOfExclusive) {
            message.assign(1, StartOfExclusive);
            continue;
        }
        if (!message.empty() && byte < FirstStatus && message.size() < MaxReplySize) {
            message.push_back(static_cast<std::uint8_t>(byte));
            continue;
        }
        if (!message.empty() && byte == EndOfExclusive) {
            message.push_back(EndOfExclusive);
            return true;
        }
        // An overlong run, or one broken off by a status byte, is no reply; real-time
        // bytes may come anywhere.
        const bool statusByte = byte >= FirstStatus && byte < FirstRealTime;
        if (message.size() >= MaxReplySize || (statusByte && status == StatusInside::EndsMessage))
            message.clear();
        if (++skipped > MaxSkippedReplyBytes) return false;
    }
}
