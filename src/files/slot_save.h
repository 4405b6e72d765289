// SPDX-License-Identifier: GPL-3.0-or-later
// One slot saved into a patch or rhythm set-up library, or into any .syx file that holds
// one: the slot's bytes change where the file holds them, and nothing else does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/roland_message.h"

// The file's bytes with the slot (0-based) of area (in BackupAreaTable) holding bytes:
// every DT1 of model's that holds a byte of the slot gets the new byte in its place and
// its checksum anew; every other byte of the file stays, in its place. The slot's bytes
// no message holds follow at the end, in DT1 messages from device.
MidiBytes withSlotSaved(const std::vector<std::uint8_t>& file, std::uint8_t model, int area,
                        int slot, const std::vector<std::uint8_t>& bytes, std::uint8_t device);

// The same on the disk: the library at path, made when it does not exist. False, with
// the reason in error and nothing written, when it cannot be read whole or written, or
// is a MIDI file.
bool saveSlotToLibrary(const std::string& path, int area, int slot,
                       const std::vector<std::uint8_t>& bytes, std::uint8_t device,
                       std::uint8_t model, std::string& error);
