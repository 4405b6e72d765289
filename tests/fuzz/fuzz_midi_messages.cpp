// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI message assembly of the message backends over any byte stream: everything
// it hands on is one whole message — a real-time byte, an exclusive from F0 to F7 with
// only data bytes between, or a channel or common message of its proper length.
#include <vector>

#include "fuzz_support.h"
#include "ports/midi_messages.h"

namespace {

std::size_t lengthOf(std::uint8_t status) {
    if (status < 0xF0) return (status & 0xE0) == 0xC0 ? 2 : 3;
    if (status == 0xF1 || status == 0xF3) return 2;
    if (status == 0xF2) return 3;
    return 1;
}

void checkMessage(std::span<const std::uint8_t> message) {
    FUZZ_CHECK(!message.empty());
    const std::uint8_t status = message[0];
    FUZZ_CHECK(status >= 0x80 && status != 0xF7);
    for (std::size_t i = 1; i < message.size(); ++i)
        FUZZ_CHECK(message[i] < 0x80 || (status == 0xF0 && i + 1 == message.size()));
    if (status >= 0xF8) {
        FUZZ_CHECK(message.size() == 1);
    } else if (status == 0xF0) {
        FUZZ_CHECK(message.size() >= 2 && message.back() == 0xF7);
        FUZZ_CHECK(message.size() <= MidiMessageAssembler::MaxExclusive + 1);
    } else {
        FUZZ_CHECK(message.size() == lengthOf(status));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::size_t messages = 0;
    std::size_t bytesOut = 0;
    MidiMessageAssembler assembler([&](std::span<const std::uint8_t> message) {
        checkMessage(message);
        ++messages;
        bytesOut += message.size();
    });
    for (std::size_t i = 0; i < size; ++i)
        assembler.push(data[i]);
    // Running status adds one status byte to at most every message.
    FUZZ_CHECK(bytesOut <= size + messages);
    return 0;
}
