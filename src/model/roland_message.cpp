// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/roland_message.h"

#include "model/midi_status.h"

namespace {

// Builds and takes apart exclusive messages around one fixed layout: eight head bytes, payload,
// checksum, end byte. Requests and data sets both go through rolandMessage and differ in command
// and payload, while parseExclusive relies on the same offsets.
constexpr int SizeBytes = 3;
constexpr std::size_t HeadSize = 8; // F0 41 device model command and three address bytes
constexpr std::size_t AtAddress = 5;
constexpr std::uint8_t ChecksumMask = 0x7F;

} // namespace

// Unsigned arithmetic wraps, so the negation is defined. A sum of 0x90 gives 0x70, and 0x90 + 0x70
// = 256.
std::uint8_t rolandChecksum(unsigned sum) {
    return static_cast<std::uint8_t>((0u - sum) & ChecksumMask);
}

MidiBytes rolandMessage(std::uint8_t device, std::uint8_t model, std::uint8_t command,
                        SysexAddress address, const std::uint8_t* payload, int size) {
    MidiBytes bytes = {StartOfExclusive, RolandManufacturerId, device, model, command, 0, 0, 0};
    splitSysexAddress(address, &bytes[AtAddress]);
    bytes.insert(bytes.end(), payload, payload + size);
    unsigned sum = 0;
    for (std::size_t i = AtAddress; i < bytes.size(); ++i)
        sum += bytes[i];
    bytes.push_back(rolandChecksum(sum));
    bytes.push_back(EndOfExclusive);
    return bytes;
}

MidiBytes rq1Message(std::uint8_t device, std::uint8_t model, SysexAddress address, int size) {
    std::uint8_t sizeBytes[SizeBytes];
    // The byte count travels in the same three-byte form as an address.
    splitSysexAddress(static_cast<SysexAddress>(size), sizeBytes);
    return rolandMessage(device, model, RolandRq1, address, sizeBytes, SizeBytes);
}

MidiBytes dt1Message(std::uint8_t device, std::uint8_t model, SysexAddress address,
                     const std::uint8_t* data, int size) {
    return rolandMessage(device, model, RolandDt1, address, data, size);
}

ExclusiveKind parseExclusive(const MidiBytes& message, DataSet& out) {
    // The two extra bytes are checksum and F7; with them present, the data range below cannot run
    // backwards, though it may be empty.
    if (message.size() < HeadSize + 2 || message[1] != RolandManufacturerId ||
        message[4] != RolandDt1)
        return ExclusiveKind::OtherMessage;
    unsigned sum = 0;
    // The received checksum is summed too, so a right one makes rolandChecksum return 0.
    for (std::size_t i = AtAddress; i + 1 < message.size(); ++i)
        sum += message[i];
    if (rolandChecksum(sum) != 0) return ExclusiveKind::BadChecksum;
    out.device = message[2];
    out.model = message[3];
    out.address = joinSysexAddress(&message[AtAddress]);
    out.data.assign(message.begin() + HeadSize, message.end() - 2);
    return ExclusiveKind::DataSet;
}
