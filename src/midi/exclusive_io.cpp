// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/exclusive_io.h"

#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/midi_status.h"
#include "program/errors.h"

namespace {

constexpr std::size_t MaxReplySize = 256; // a DT1 of 128 data bytes is 138

} // namespace

bool sendExclusive(const MidiBytes& message) {
    for (const std::uint8_t byte : message) {
        if (mpuSendData(byte)) continue;
        reportError(ErrMidiInit);
        return false;
    }
    return true;
}

bool receiveExclusive(MidiBytes& message) {
    int skipped = 0;
    message.clear();
    for (;;) {
        const std::int16_t byte = mpuReceive();
        // Silence ends the wait even inside a message, and the bytes gathered so far stay in
        // message; use it only after true.
        if (byte == MpuNoByte) return false;
        // Real-time bytes may fall between the bytes of a message, so they neither break it nor
        // count as skipped.
        if (byte >= FirstRealTime) continue;
        // An F0 inside an unfinished message drops it and starts afresh, without counting.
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
        // A broken message counts as one skip, however many bytes it had gathered.
        message.clear(); // a status byte or an overlong run: not a reply
        if (++skipped > MaxSkippedReplyBytes) return false;
    }
}
