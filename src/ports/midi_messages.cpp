// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/midi_messages.h"

#include "model/midi_status.h"

namespace {

// Status byte included.
std::size_t lengthOf(std::uint8_t status) {
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0: return 2;
    case 0xF0: break;
    default: return 3;
    }
    switch (status) {
    case 0xF1:
    case 0xF3: return 2;
    case 0xF2: return 3;
    default: return 1; // tune request, and the undefined F4 and F5
    }
}

} // namespace

void MidiMessageAssembler::complete() {
    sink_(message_);
    message_.clear();
}

void MidiMessageAssembler::push(std::uint8_t byte) {
    if (byte >= FirstRealTime) {
        sink_({&byte, 1});
        return;
    }
    if (exclusive_) {
        if (byte < FirstStatus) {
            if (message_.size() < MaxExclusive)
                message_.push_back(byte);
            else
                overlong_ = true;
            return;
        }
        exclusive_ = false;
        if (byte == EndOfExclusive && !overlong_) {
            message_.push_back(byte);
            complete();
            return;
        }
        message_.clear(); // unfinished or too long: dropped; a status byte starts anew below
        if (byte == EndOfExclusive) return;
    }
    if (byte == StartOfExclusive) {
        message_.assign(1, byte);
        exclusive_ = true;
        overlong_ = false;
        runningStatus_ = 0;
        return;
    }
    if (byte >= FirstStatus) {
        if (byte == EndOfExclusive) return; // an F7 with no F0 before it
        runningStatus_ = byte < FirstSystem ? byte : 0;
        message_.assign(1, byte);
        expected_ = lengthOf(byte);
        if (message_.size() == expected_) complete();
        return;
    }
    if (message_.empty()) {
        if (runningStatus_ == 0) return; // a data byte with no status to belong to
        message_.assign(1, runningStatus_);
        expected_ = lengthOf(runningStatus_);
    }
    message_.push_back(byte);
    if (message_.size() == expected_) complete();
}
