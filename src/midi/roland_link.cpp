// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/roland_link.h"

#include "midi/exclusive_io.h"
#include "model/instrument_map.h"
#include "model/midi_status.h"
#include "model/roland_message.h"
#include "model/timbre_block.h"
#include "program/errors.h"

namespace {

SysexAddress partAddress(int part, int offset = 0) {
    return areaAddress(AreaKind::PartParameters, part - 1, offset);
}

// Bytes of a block from a damaged library can be 0x80 or more: inside the message the
// instrument would take them as status bytes, so such data never goes out.
bool sendable(const std::uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i)
        if (bytes[i] >= FirstStatus) {
            reportError(ErrMidiData);
            return false;
        }
    return true;
}

// Collected aside so that a reply cut short or damaged leaves the edit buffer as it was.
// Another unit's answer on a chain is another instrument's timbre: the wrong answer.
bool receiveReply(const Link& link, int part) {
    MidiBytes message;
    if (!receiveExclusive(message, MpuPollLimit, StatusInside::Skipped)) {
        reportError(ErrMpuNotResponding);
        return false;
    }
    DataSet set;
    if (parseExclusive(message, set) != ExclusiveKind::DataSet ||
        !answersLink(link, set.model, set.device) || set.address != partAddress(part) ||
        set.data.size() != static_cast<std::size_t>(TimbreSize)) {
        reportError(ErrMidiChecksum);
        return false;
    }
    std::copy(set.data.begin(), set.data.end(), timbreBlock.bytes);
    return true;
}

// One DT1 from the link's open to its close; false when it did not all go out.
bool sendDataSet(const Link& link, SysexAddress address, const std::uint8_t* bytes, int count) {
    return sendable(bytes, count) && openLink(link) &&
           sendExclusive(dt1Message(link.deviceId, link.modelId, address, bytes, count));
}

} // namespace

bool readTimbre(const Link& link, int part) {
    if (!openLink(link) ||
        !sendExclusive(rq1Message(link.deviceId, link.modelId, partAddress(part), TimbreSize)))
        return false;
    const bool received = receiveReply(link, part);
    closeLink(link);
    return received;
}

bool sendTimbre(const Link& link, int part) {
    if (!sendDataSet(link, partAddress(part), timbreBlock.bytes, TimbreSize)) return false;
    closeLink(link);
    return true;
}

void sendParameter(const Link& link, int part, int offset) {
    sendParameters(link, partAddress(part, offset), &timbreBlock.bytes[offset], 1);
}

bool sendParameters(const Link& link, SysexAddress address, const std::uint8_t* bytes, int count) {
    if (!sendDataSet(link, address, bytes, count)) return false;
    mpuReset();
    return true;
}
