// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual instrument's bulk areas: packed bytes kept as they came, answered from the
// requested address on in DT1s of at most 128 data bytes, as a unit sends a bulk dump;
// the per-parameter patch area read and written through the patch edit buffer, so that
// the two always agree.
#include <algorithm>

#include "model/patch_fields.h"
#include "model/roland_message.h"
#include "ports/sim/virtual_instrument.h"

namespace {

constexpr long SizeBytes = 3;

int requestedSize(const std::uint8_t* size) {
    return (size[0] << 14) | (size[1] << 7) | size[2];
}

} // namespace

void VirtualInstrument::handleBulk(const BulkPlace& place, std::uint8_t command,
                                   const std::uint8_t* payload, long payloadSize) {
    const BulkAreaInfo& area = bulkAreaInfo(place.kind);
    const int from = place.unit * area.size + place.offset;
    const int areaEnd = area.units * area.size;
    const bool parameters = place.kind == BulkKind::PatchParameters;
    PackedPatch edit{};
    BulkArea& editBuffer = bulkArea(BulkKind::PatchEdit);
    std::copy(editBuffer.begin(), editBuffer.end(), edit.nibbles);
    if (command == RolandRq1) {
        if (payloadSize != SizeBytes) return;
        const int end = std::min(areaEnd, from + requestedSize(payload));
        BulkArea answer;
        if (parameters) {
            // Addresses that hold no parameter answer 0, so that a run keeps its places.
            answer.assign(static_cast<std::size_t>(areaEnd), 0);
            for (int offset = from; offset < end; ++offset)
                patchParameterByte(edit, offset, answer[static_cast<std::size_t>(offset)]);
        }
        const BulkArea& bytes = parameters ? answer : bulkArea(place.kind);
        for (int at = from; at < end; at += MaxDumpDataBytes)
            sendDataSet(area.first + static_cast<SysexAddress>(at), bytes.data() + at,
                        std::min(MaxDumpDataBytes, end - at));
        return;
    }
    if (command != RolandDt1) return;
    const long count = std::min<long>(payloadSize, areaEnd - from); // not past the area
    if (parameters) {
        for (long i = 0; i < count; ++i)
            setPatchParameterByte(edit, from + static_cast<int>(i), payload[i]);
        std::copy(std::begin(edit.nibbles), std::end(edit.nibbles), editBuffer.begin());
        return;
    }
    std::copy(payload, payload + count, bulkArea(place.kind).begin() + from);
}
