// SPDX-License-Identifier: GPL-3.0-or-later
// Roland exclusive messages as byte strings: RQ1 and DT1 made for any address of the
// map, and a received DT1 taken apart, its checksum verified.
#pragma once

#include <cstdint>
#include <vector>

#include "model/instrument_map.h"

constexpr std::uint8_t RolandManufacturerId = 0x41;
constexpr std::uint8_t RolandRq1 = 0x11;
constexpr std::uint8_t RolandDt1 = 0x12;

using MidiBytes = std::vector<std::uint8_t>;

// (-sum) & 0x7F: what makes the address and data bytes add up to a multiple of 128.
std::uint8_t rolandChecksum(unsigned sum);

// F0 41 device model command, the address, the payload, the checksum over both, F7.
MidiBytes rolandMessage(std::uint8_t device, std::uint8_t model, std::uint8_t command,
                        SysexAddress address, const std::uint8_t* payload, int size);
MidiBytes rq1Message(std::uint8_t device, std::uint8_t model, SysexAddress address, int size);
MidiBytes dt1Message(std::uint8_t device, std::uint8_t model, SysexAddress address,
                     const std::uint8_t* data, int size);

struct DataSet {
    std::uint8_t device;
    std::uint8_t model;
    SysexAddress address;
    MidiBytes data;
};

enum class ExclusiveKind {
    DataSet,      // a Roland DT1 with a right checksum
    OtherMessage, // another maker's, or another Roland command
    BadChecksum,  // a Roland DT1 whose checksum is wrong
};

// message runs from F0 to F7 with no real-time bytes in it.
ExclusiveKind parseExclusive(const MidiBytes& message, DataSet& out);
