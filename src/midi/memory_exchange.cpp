#include "midi/memory_exchange.h"

#include <algorithm>

#include "midi/exclusive_io.h"
#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/roland_message.h"
#include "program/edit_state.h"
#include "program/errors.h"

namespace {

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
    if (!sendExclusive(rq1Message(editState.deviceId, editState.modelId,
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
        if (!sendExclusive(rq1Message(editState.deviceId, editState.modelId,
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
        if (!sendExclusive(dt1Message(editState.deviceId, editState.modelId,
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
