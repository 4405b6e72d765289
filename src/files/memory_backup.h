// SPDX-License-Identifier: GPL-3.0-or-later
// A backup of the instrument's 128 memory timbres in a .syx file: the instrument's own
// answers as they came (midi/memory_exchange.h: readMemoryDump), 64 DT1s of 128 bytes,
// every bit (those no field names and the padding included), which a library cannot
// hold. Restoring takes the memory timbres of any .syx file, however its messages cut
// them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/instrument_map.h"
#include "model/roland_message.h"

// The same messages made from timbres: the memory area in DT1s of 128 bytes from its
// start, as the instrument sends it.
MidiBytes memoryBackupSyx(const PackedTimbre timbres[MemoryTimbreCount], std::uint8_t device,
                          std::uint8_t model);

// The complete memory timbres of a .syx file, byte for byte, in slot order; summary
// says what was found and skipped. False when the file holds none.
bool memoryRestoreSlots(const std::vector<std::uint8_t>& bytes, std::uint8_t modelId,
                        std::vector<SlotTimbre>& slots, std::string& summary);
