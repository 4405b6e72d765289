// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/memory_exchange.h"

#include <algorithm>
#include <vector>

#include "midi/area_exchange.h"
#include "midi/exclusive_io.h"
#include "model/packed_timbre.h"
#include "model/roland_message.h"

namespace {

// Moves memory timbres between the instrument and packed buffers, and checks afterwards that
// written ones were stored. Reads gather in a buffer laid out like the whole memory area, slot n
// at n * PackedTimbreSize, from which timbres are then copied out or compared. Reading, writing
// and reading back each open the link for themselves, so a verify that has to repeat slots runs
// three sessions in a row: read back, write the differing slots, read those back. Progress is
// asked between timbres, and a false from it ends the run as Cancelled.
bool goOn(const ExchangeProgress& progress, int done, int total) {
    return !progress || progress(done, total);
}

ExchangeEnd readWholeArea(const Link& link, std::uint8_t* area, const ExchangeProgress& progress) {
    return readRun(link, areaAddress(AreaKind::MemoryTimbre, 0), MemoryAreaSize, area, nullptr,
                   progress, PackedTimbreSize);
}

// One slot (0-based) into area; false (reported) when it did not arrive whole.
bool readOneTimbre(const Link& link, std::uint8_t* area, int slot) {
    return readRun(link, areaAddress(AreaKind::MemoryTimbre, slot), PackedTimbreSize,
                   area + slot * PackedTimbreSize, nullptr) == ExchangeEnd::Done;
}

// Slots are asked for in rising order, so when one fails all those before it are already complete
// in area.
ExchangeEnd readEachTimbre(const Link& link, std::uint8_t* area, const ExchangeProgress& progress) {
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        if (!readOneTimbre(link, area, slot)) return ExchangeEnd::Failed;
        if (!goOn(progress, slot + 1, MemoryTimbreCount)) return ExchangeEnd::Cancelled;
    }
    return ExchangeEnd::Done;
}

bool sendTimbre(const Link& link, const SlotTimbre& write) {
    return sendExclusive(dt1Message(link.deviceId, link.modelId,
                                    areaAddress(AreaKind::MemoryTimbre, write.slot),
                                    write.timbre.bytes, PackedTimbreSize));
}

// read must point at PackedTimbreSize bytes. They are copied into a PackedTimbre because
// samePackedFields compares two of those; with VerifyCompare::Fields it alone decides, and bits
// outside the name and fields may differ.
bool tookTheData(const PackedTimbre& sent, const std::uint8_t* read, VerifyCompare compare) {
    PackedTimbre back;
    std::copy_n(read, PackedTimbreSize, back.bytes);
    if (compare == VerifyCompare::EveryBit)
        return std::equal(std::begin(sent.bytes), std::end(sent.bytes), back.bytes);
    return samePackedFields(sent, back);
}

// Reads the slots of writes back; took[i] is false for each that differs. Failed
// or cancelled as the exchange ended.
ExchangeEnd readBack(const Link& link, const std::vector<SlotTimbre>& writes, VerifyCompare compare,
                     std::vector<bool>& took, const ExchangeProgress& progress) {
    if (!openLink(link)) return ExchangeEnd::Failed;
    // The size of the whole area even for a single slot, since readOneTimbre places its bytes by
    // slot number: slot 127 lands at 127 * 64 = 8128.
    std::vector<std::uint8_t> area(MemoryAreaSize);
    const int total = static_cast<int>(writes.size());
    // Entries start as false, so took tells something about every slot only when this returns
    // Done.
    took.assign(writes.size(), false);
    for (int i = 0; i < total; ++i) {
        const SlotTimbre& write = writes[static_cast<std::size_t>(i)];
        if (!readOneTimbre(link, area.data(), write.slot)) {
            closeLink(link);
            return ExchangeEnd::Failed;
        }
        took[static_cast<std::size_t>(i)] =
            tookTheData(write.timbre, area.data() + write.slot * PackedTimbreSize, compare);
        if (!goOn(progress, i + 1, total)) {
            closeLink(link);
            return ExchangeEnd::Cancelled;
        }
    }
    closeLink(link);
    return ExchangeEnd::Done;
}

} // namespace

ExchangeEnd readMemoryTimbres(const Link& link, PackedTimbre timbres[MemoryTimbreCount],
                              MemoryRequest request, const ExchangeProgress& progress) {
    if (!openLink(link)) return ExchangeEnd::Failed;
    // Zeroed, so that a slot which never arrives has defined bytes for the copy below.
    std::uint8_t area[MemoryAreaSize] = {};
    const ExchangeEnd end = request == MemoryRequest::WholeArea
                                ? readWholeArea(link, area, progress)
                                : readEachTimbre(link, area, progress);
    closeLink(link);
    // Runs after a failure or a cancel too: what arrived reaches the caller, and the other slots
    // receive the buffer's zeros. Only a link that did not open leaves timbres untouched.
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        std::copy_n(area + slot * PackedTimbreSize, PackedTimbreSize, timbres[slot].bytes);
    return end;
}

// Sent in the order of writes, so of two entries for one slot the later one stands. A cancel does
// not take back the timbres already sent, and nothing is read back here.
ExchangeEnd writeMemorySlots(const Link& link, const std::vector<SlotTimbre>& writes,
                             const ExchangeProgress& progress) {
    if (!openLink(link)) return ExchangeEnd::Failed;
    const int total = static_cast<int>(writes.size());
    for (int i = 0; i < total; ++i) {
        if (!sendTimbre(link, writes[static_cast<std::size_t>(i)])) return ExchangeEnd::Failed;
        if (!goOn(progress, i + 1, total)) {
            closeLink(link);
            return ExchangeEnd::Cancelled;
        }
    }
    closeLink(link);
    return ExchangeEnd::Done;
}

// With first 10 and count 3 the slots are 10, 11 and 12. The range is not checked here, so the
// caller keeps it within the 128 slots.
ExchangeEnd writeMemoryTimbres(const Link& link, const PackedTimbre* timbres, int first, int count,
                               const ExchangeProgress& progress) {
    std::vector<SlotTimbre> writes;
    for (int i = 0; i < count; ++i)
        writes.push_back({first + i, timbres[i]});
    return writeMemorySlots(link, writes, progress);
}

ExchangeEnd verifyMemorySlots(const Link& link, const std::vector<SlotTimbre>& writes,
                              VerifyCompare compare, std::vector<int>& notTaken,
                              const ExchangeProgress& progress) {
    notTaken.clear();
    std::vector<bool> took;
    ExchangeEnd end = readBack(link, writes, compare, took, progress);
    if (end != ExchangeEnd::Done) return end;
    std::vector<SlotTimbre> again;
    for (std::size_t i = 0; i < writes.size(); ++i)
        if (!took[i]) again.push_back(writes[i]);
    if (again.empty()) return ExchangeEnd::Done;
    // Once more, then what still differs is the caller's to tell.
    if (link.tally) link.tally->writtenAgain += static_cast<int>(again.size());
    // Sent without progress: the caller sees only read-backs counted, and this short run cannot be
    // cancelled.
    end = writeMemorySlots(link, again, {});
    // readBack sizes took anew, so from here its indexes follow again and no longer writes.
    if (end == ExchangeEnd::Done) end = readBack(link, again, compare, took, progress);
    // notTaken is still empty on this path, so an empty list means success only together with
    // Done.
    if (end != ExchangeEnd::Done) return end;
    for (std::size_t i = 0; i < again.size(); ++i)
        if (!took[i]) notTaken.push_back(again[i].slot);
    return ExchangeEnd::Done;
}

std::string notTakenText(const std::vector<int>& slots) {
    if (slots.empty()) return {};
    std::string text = slots.size() == 1 ? "Slot " : "Slots ";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // For slots 11, 39 and 63, i = 1 adds a comma and i = 2, the last, adds the "and": "Slots
        // 12, 40 and 64 did not take the data."
        if (i > 0) text += i + 1 == slots.size() ? " and " : ", ";
        text += std::to_string(slots[i] + 1);
    }
    return text + " did not take the data.";
}
