// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/test_note.h"

#include <chrono>
#include <cstdint>
#include <thread>

#include "midi/exclusive_io.h"
#include "program/errors.h"

namespace {

// Sounds one note on the MPU-401: reset, UART mode, Note On, a wait that blocks the calling
// thread, Note Off, then the link's close.
constexpr std::uint8_t NoteOn = 0x90;
constexpr std::uint8_t NoteOff = 0x80;

bool sendAll(std::initializer_list<int> bytes) {
    for (const int byte : bytes)
        if (!mpuSendData(static_cast<std::uint8_t>(byte))) {
            reportError(ErrMidiInit);
            return false;
        }
    return true;
}

} // namespace

bool playTestNote(const Link& link, int channel, int note, int velocity, int lengthMs) {
    // An MPU-401 still in UART mode leaves it on a reset without an acknowledge, so a second one
    // is tried before giving up.
    if (!mpuReset() && !mpuReset()) {
        reportError(ErrMidiInit);
        return false;
    }
    mpuCommand(MpuCommandUart);
    // Channel 1 gives 0x90 for Note On, channel 16 gives 0x9F.
    const int status = (channel - 1) & 0x0F;
    if (!sendAll({NoteOn | status, note, velocity})) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(lengthMs));
    if (!sendAll({NoteOff | status, note, 0})) return false;
    closeLink(link);
    return true;
}
