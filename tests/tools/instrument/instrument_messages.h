// SPDX-License-Identifier: GPL-3.0-or-later
// The messages the instrument tests send and expect: an RQ1 for a part's whole timbre
// and the DT1 answer of a part holding its demo timbre, for the default IDs.
#pragma once

#include <cstdint>
#include <vector>

#include "ports/sim/virtual_instrument.h"

namespace instrument_messages {

constexpr std::uint8_t Device = VirtualInstrument::DefaultDeviceId;
constexpr std::uint8_t Model = VirtualInstrument::DefaultModelId;

inline std::vector<std::uint8_t> rq1(int part) {
    const std::uint8_t middle = static_cast<std::uint8_t>(0x10 + part - 1);
    const unsigned sum = 0x10 + middle + 0x32;
    return {0xF0,   0x41, Device, Model, 0x11, 0x10,
            middle, 0x00, 0x00,   0x00,  0x32, static_cast<std::uint8_t>((0u - sum) & 0x7F),
            0xF7};
}

inline std::vector<std::uint8_t> dt1OfPart(int part) {
    const std::uint8_t middle = static_cast<std::uint8_t>(0x10 + part - 1);
    std::vector<std::uint8_t> message = {0xF0, 0x41, Device, Model, 0x12, 0x10, middle, 0x00};
    unsigned sum = 0x10 + middle;
    for (const std::uint8_t byte : VirtualInstrument::demoTimbre(part)) {
        message.push_back(byte);
        sum += byte;
    }
    message.push_back(static_cast<std::uint8_t>((0u - sum) & 0x7F));
    message.push_back(0xF7);
    return message;
}

} // namespace instrument_messages
