#include "support/roland_bytes.h"

Bytes rolandExclusive(std::uint8_t command, const Bytes& address, const Bytes& payload,
                      std::uint8_t device, std::uint8_t model, std::uint8_t maker) {
    Bytes bytes = {0xF0, maker, device, model, command};
    unsigned sum = 0;
    for (const Bytes* summed : {&address, &payload})
        for (const std::uint8_t byte : *summed) {
            bytes.push_back(byte);
            sum += byte;
        }
    bytes.push_back(static_cast<std::uint8_t>((128 - sum % 128) % 128));
    bytes.push_back(0xF7);
    return bytes;
}

Bytes memoryAddress(int at) {
    return {static_cast<std::uint8_t>(0x02 + (at >> 14)),
            static_cast<std::uint8_t>((at >> 7) & 0x7F), static_cast<std::uint8_t>(at & 0x7F)};
}
