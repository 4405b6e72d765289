// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/roland_bytes.h"
#include <algorithm>

// Builds the expected messages byte by byte: dataSets cuts data into pieces, addressAfter places
// each one, and rolandExclusive frames it and adds the checksum.
Bytes rolandExclusive(std::uint8_t command, const Bytes& address, const Bytes& payload,
                      std::uint8_t device, std::uint8_t model, std::uint8_t maker) {
    Bytes bytes = {0xF0, maker, device, model, command};
    unsigned sum = 0;
    for (const Bytes* summed : {&address, &payload})
        for (const std::uint8_t byte : *summed) {
            bytes.push_back(byte);
            sum += byte;
        }
    // Address, payload and checksum add up to a multiple of 128. For 02 00 00 and 05 the sum is 7
    // and the checksum 121; the outer remainder turns 128 into 0.
    bytes.push_back(static_cast<std::uint8_t>((128 - sum % 128) % 128));
    bytes.push_back(0xF7);
    return bytes;
}

Bytes memoryAddress(int at) {
    // 300 is 2 * 128 + 44, giving 02 02 2C.
    return {static_cast<std::uint8_t>(0x02 + (at >> 14)),
            static_cast<std::uint8_t>((at >> 7) & 0x7F), static_cast<std::uint8_t>(at & 0x7F)};
}

Bytes addressAfter(const Bytes& start, int at) {
    // One byte after 02 00 7F is 02 01 00.
    const int value = (start[0] << 14) + (start[1] << 7) + start[2] + at;
    return {static_cast<std::uint8_t>(value >> 14), static_cast<std::uint8_t>((value >> 7) & 0x7F),
            static_cast<std::uint8_t>(value & 0x7F)};
}

Bytes dataSets(const Bytes& start, const Bytes& data, int chunk, std::uint8_t device) {
    Bytes out;
    // chunk must be above 0 or the loop would not advance. 300 bytes by 128 go out as 128, 128 and
    // 44.
    for (std::size_t at = 0; at < data.size(); at += static_cast<std::size_t>(chunk)) {
        const std::size_t count = std::min(data.size() - at, static_cast<std::size_t>(chunk));
        const Bytes message = rolandExclusive(0x12, addressAfter(start, static_cast<int>(at)),
                                              Bytes(data.begin() + static_cast<long>(at),
                                                    data.begin() + static_cast<long>(at + count)),
                                              device);
        out.insert(out.end(), message.begin(), message.end());
    }
    return out;
}
