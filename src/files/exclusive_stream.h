// SPDX-License-Identifier: GPL-3.0-or-later
// The exclusive messages of a .syx file's bytes, as the readers of timbres and of backups
// take them: real-time bytes skipped wherever they come, bytes between messages passed
// over, a message cut off by a status byte or the file's end counted; then our model's
// data sets told from everything else.
#pragma once

#include <cstdint>
#include <vector>

#include "files/midi_file.h"
#include "model/midi_status.h"
#include "model/roland_message.h"

// Each whole exclusive message of bytes to take; the count of those cut off. A Standard
// MIDI File gives the exclusive messages of its tracks.
template <typename Take> int eachExclusive(const std::vector<std::uint8_t>& bytes, Take take) {
    if (isStandardMidiFile(bytes)) return eachExclusive(exclusiveStreamOfMidiFile(bytes), take);
    int unfinished = 0;
    MidiBytes message;
    bool inMessage = false;
    for (const std::uint8_t byte : bytes) {
        if (byte >= FirstRealTime) continue;
        if (byte == StartOfExclusive) {
            if (inMessage) ++unfinished;
            message.assign(1, byte);
            inMessage = true;
        } else if (!inMessage) {
            continue; // channel messages between the exclusives
        } else if (byte == EndOfExclusive) {
            message.push_back(byte);
            take(message);
            inMessage = false;
        } else if (byte >= FirstStatus) {
            ++unfinished;
            inMessage = false;
        } else {
            message.push_back(byte);
        }
    }
    if (inMessage) ++unfinished;
    return unfinished;
}

// True with set filled for a DT1 of modelId's; anything else is counted in counts
// (messages, otherModels, badChecksums, otherMessages), as is every message.
template <typename Counts>
bool modelDataSet(const MidiBytes& message, std::uint8_t modelId, Counts& counts, DataSet& set) {
    constexpr std::size_t AtModel = 3;
    ++counts.messages;
    if (message.size() <= AtModel + 1 || message[1] != RolandManufacturerId ||
        message[AtModel] != modelId) {
        ++counts.otherModels;
        return false;
    }
    switch (parseExclusive(message, set)) {
    case ExclusiveKind::BadChecksum: ++counts.badChecksums; return false;
    case ExclusiveKind::OtherMessage: ++counts.otherMessages; return false;
    case ExclusiveKind::DataSet: return true;
    }
    return false;
}
