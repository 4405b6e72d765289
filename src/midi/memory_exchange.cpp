#include "midi/memory_exchange.h"

#include <algorithm>

#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/midi_status.h"
#include "model/roland_message.h"
#include "program/edit_state.h"
#include "program/errors.h"

namespace {

constexpr std::size_t MaxReplySize = 256; // a DT1 of 128 data bytes is 138

bool sendMessage(const MidiBytes& message) {
    for (const std::uint8_t byte : message) {
        if (mpuSendData(byte)) continue;
        reportError(ErrMidiInit);
        return false;
    }
    return true;
}

// The next exclusive message from F0 to F7, real-time bytes left out. Other bytes
// before it count against the bound of MaxSkippedReplyBytes, as in a part's read.
bool receiveExclusive(MidiBytes& message) {
    int skipped = 0;
    message.clear();
    for (;;) {
        const std::int16_t byte = mpuReceive();
        if (byte == MpuNoByte) return false;
        if (byte >= FirstRealTime) continue;
        if (byte == StartOfExclusive) {
            message.assign(1, StartOfExclusive);
            continue;
        }
        if (!message.empty() && byte < FirstStatus && message.size() < MaxReplySize) {
            message.push_back(static_cast<std::uint8_t>(byte));
            continue;
        }
        if (!message.empty() && byte == EndOfExclusive) {
            message.push_back(EndOfExclusive);
            return true;
        }
        message.clear(); // a status byte or an overlong run: not a reply
        if (++skipped > MaxSkippedReplyBytes) return false;
    }
}

// One answer of the memory area; its data go to area at their address. False (reported)
// on silence, on damage and on an answer for another address.
bool receiveMemoryData(std::uint8_t* area, int& received) {
    MidiBytes message;
    if (!receiveExclusive(message)) {
        reportError(ErrMpuNotResponding);
        return false;
    }
    DataSet set;
    AreaPlace place{};
    if (parseExclusive(message, set) != ExclusiveKind::DataSet ||
        !locateAddress(set.address, place) || place.kind != AreaKind::MemoryTimbre) {
        reportError(ErrMidiChecksum);
        return false;
    }
    const int from = place.unit * PackedTimbreSize + place.offset;
    const int count = std::min(static_cast<int>(set.data.size()), MemoryAreaSize - from);
    std::copy_n(set.data.begin(), count, area + from);
    received += count;
    return true;
}

bool goOn(const MemoryProgress& progress, int done, int total) {
    return !progress || progress(done, total);
}

void closeLink() {
    if (editState.autoSend == 0) mpuReset();
}

ExchangeEnd readWholeArea(std::uint8_t* area, const MemoryProgress& progress) {
    if (!sendMessage(rq1Message(editState.deviceId, editState.modelId,
                                areaAddress(AreaKind::MemoryTimbre, 0), MemoryAreaSize)))
        return ExchangeEnd::Failed;
    bool cancelled = false;
    for (int received = 0; received < MemoryAreaSize;) {
        if (!receiveMemoryData(area, received)) {
            // The rest of a damaged answer is let go by before the next exchange.
            for (MidiBytes rest; receiveExclusive(rest);) {}
            return ExchangeEnd::Failed;
        }
        if (!cancelled) cancelled = !goOn(progress, received / PackedTimbreSize, MemoryTimbreCount);
    }
    return cancelled ? ExchangeEnd::Cancelled : ExchangeEnd::Done;
}

ExchangeEnd readEachTimbre(std::uint8_t* area, const MemoryProgress& progress) {
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        if (!sendMessage(rq1Message(editState.deviceId, editState.modelId,
                                    areaAddress(AreaKind::MemoryTimbre, slot), PackedTimbreSize)))
            return ExchangeEnd::Failed;
        for (int received = 0; received < PackedTimbreSize;)
            if (!receiveMemoryData(area, received)) return ExchangeEnd::Failed;
        if (!goOn(progress, slot + 1, MemoryTimbreCount)) return ExchangeEnd::Cancelled;
    }
    return ExchangeEnd::Done;
}

} // namespace

ExchangeEnd readMemoryTimbres(PackedTimbre timbres[MemoryTimbreCount], MemoryRequest request,
                              const MemoryProgress& progress) {
    if (!openLink(Rq1Header)) return ExchangeEnd::Failed;
    std::uint8_t area[MemoryAreaSize] = {};
    const ExchangeEnd end = request == MemoryRequest::WholeArea ? readWholeArea(area, progress)
                                                                : readEachTimbre(area, progress);
    closeLink();
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        std::copy_n(area + slot * PackedTimbreSize, PackedTimbreSize, timbres[slot].bytes);
    return end;
}

ExchangeEnd writeMemoryTimbres(const PackedTimbre* timbres, int first, int count,
                               const MemoryProgress& progress) {
    if (!openLink(Dt1Header)) return ExchangeEnd::Failed;
    for (int i = 0; i < count; ++i) {
        if (!sendMessage(dt1Message(editState.deviceId, editState.modelId,
                                    areaAddress(AreaKind::MemoryTimbre, first + i),
                                    timbres[i].bytes, PackedTimbreSize)))
            return ExchangeEnd::Failed;
        if (!goOn(progress, i + 1, count)) {
            closeLink();
            return ExchangeEnd::Cancelled;
        }
    }
    closeLink();
    return ExchangeEnd::Done;
}
