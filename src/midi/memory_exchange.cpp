// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/memory_exchange.h"

#include <algorithm>
#include <vector>

#include "midi/exclusive_io.h"
#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/midi_status.h"
#include "model/packed_timbre.h"
#include "model/roland_message.h"
#include "program/edit_state.h"
#include "program/errors.h"

namespace {

// What of one requested run of the memory area has arrived: an address counts once,
// however often it comes, so that only the whole run makes a complete read.
struct ArrivedRun {
    int first;                // byte of the memory area the request began at
    int size;                 // bytes asked for
    std::vector<bool> held;   // by byte of the run
    std::vector<int> perSlot; // bytes held of each memory timbre of the run
    int heldCount = 0;
    int completeSlots = 0;

    ArrivedRun(int from, int count)
        : first(from), size(count), held(static_cast<std::size_t>(count), false),
          perSlot(static_cast<std::size_t>(MemoryTimbreCount), 0) {}
    bool complete() const { return heldCount == size; }
};

// One answer of the run; its data go to area at their address. False (reported) on
// silence, on damage and on data for an address outside the run. newBytes tells how
// many addresses arrived for the first time.
bool receiveMemoryData(std::uint8_t* area, ArrivedRun& run, int& newBytes, MidiBytes* raw) {
    MidiBytes message;
    if (!receiveExclusive(message)) {
        reportError(ErrMpuNotResponding);
        return false;
    }
    DataSet set;
    AreaPlace place{};
    const bool memory = parseExclusive(message, set) == ExclusiveKind::DataSet &&
                        locateAddress(set.address, place) && place.kind == AreaKind::MemoryTimbre;
    const int from = memory ? place.unit * PackedTimbreSize + place.offset : 0;
    const int count = static_cast<int>(set.data.size());
    if (!memory || from < run.first || from + count > run.first + run.size) {
        reportError(ErrMidiChecksum);
        return false;
    }
    std::copy_n(set.data.begin(), count, area + from);
    if (raw) raw->insert(raw->end(), message.begin(), message.end());
    newBytes = 0;
    for (int at = from; at < from + count; ++at) {
        if (run.held[static_cast<std::size_t>(at - run.first)]) continue;
        run.held[static_cast<std::size_t>(at - run.first)] = true;
        ++run.heldCount;
        ++newBytes;
        if (++run.perSlot[static_cast<std::size_t>(at / PackedTimbreSize)] == PackedTimbreSize)
            ++run.completeSlots;
    }
    return true;
}

// An instrument that repeats itself without end never completes the run: that many
// answers in a row that bring nothing new fail it.
constexpr int MaxAnswersWithNothingNew = MemoryAreaSize / MaxDumpDataBytes;

// Answers until every address of the run has arrived; false (reported) otherwise.
// after is told of each answer; false from it stops waiting for more (not a failure).
template <typename After>
bool receiveRun(std::uint8_t* area, ArrivedRun& run, After after, MidiBytes* raw = nullptr) {
    for (int idle = 0; !run.complete();) {
        int newBytes = 0;
        if (!receiveMemoryData(area, run, newBytes, raw)) return false;
        idle = newBytes == 0 ? idle + 1 : 0;
        if (idle > MaxAnswersWithNothingNew) {
            reportError(ErrMidiChecksum);
            return false;
        }
        after();
    }
    return true;
}

bool goOn(const MemoryProgress& progress, int done, int total) {
    return !progress || progress(done, total);
}

void closeLink() {
    if (editState.autoSend == 0) mpuReset();
}

ExchangeEnd readWholeArea(std::uint8_t* area, const MemoryProgress& progress,
                          MidiBytes* raw = nullptr) {
    if (!sendExclusive(rq1Message(editState.deviceId, editState.modelId,
                                  areaAddress(AreaKind::MemoryTimbre, 0), MemoryAreaSize)))
        return ExchangeEnd::Failed;
    bool cancelled = false;
    ArrivedRun run(0, MemoryAreaSize);
    const bool whole = receiveRun(
        area, run,
        [&] {
            if (!cancelled) cancelled = !goOn(progress, run.completeSlots, MemoryTimbreCount);
        },
        raw);
    if (!whole) {
        // The rest of a damaged answer is let go by before the next exchange.
        for (MidiBytes rest; receiveExclusive(rest);) {}
        return ExchangeEnd::Failed;
    }
    return cancelled ? ExchangeEnd::Cancelled : ExchangeEnd::Done;
}

// One slot (0-based) into area; false (reported) when it did not arrive whole.
bool readOneTimbre(std::uint8_t* area, int slot) {
    if (!sendExclusive(rq1Message(editState.deviceId, editState.modelId,
                                  areaAddress(AreaKind::MemoryTimbre, slot), PackedTimbreSize)))
        return false;
    ArrivedRun run(slot * PackedTimbreSize, PackedTimbreSize);
    return receiveRun(area, run, [] {});
}

ExchangeEnd readEachTimbre(std::uint8_t* area, const MemoryProgress& progress) {
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        if (!readOneTimbre(area, slot)) return ExchangeEnd::Failed;
        if (!goOn(progress, slot + 1, MemoryTimbreCount)) return ExchangeEnd::Cancelled;
    }
    return ExchangeEnd::Done;
}

bool sendTimbre(const SlotTimbre& write) {
    return sendExclusive(dt1Message(editState.deviceId, editState.modelId,
                                    areaAddress(AreaKind::MemoryTimbre, write.slot),
                                    write.timbre.bytes, PackedTimbreSize));
}

bool tookTheData(const PackedTimbre& sent, const std::uint8_t* read, VerifyCompare compare) {
    PackedTimbre back;
    std::copy_n(read, PackedTimbreSize, back.bytes);
    if (compare == VerifyCompare::EveryBit)
        return std::equal(std::begin(sent.bytes), std::end(sent.bytes), back.bytes);
    return samePackedFields(sent, back);
}

// Reads the slots of writes back; took[i] is false for each that differs. Failed
// or cancelled as the exchange ended.
ExchangeEnd readBack(const std::vector<SlotTimbre>& writes, VerifyCompare compare,
                     std::vector<bool>& took, const MemoryProgress& progress) {
    if (!openLink(Rq1Header)) return ExchangeEnd::Failed;
    std::vector<std::uint8_t> area(MemoryAreaSize);
    const int total = static_cast<int>(writes.size());
    took.assign(writes.size(), false);
    for (int i = 0; i < total; ++i) {
        const SlotTimbre& write = writes[static_cast<std::size_t>(i)];
        if (!readOneTimbre(area.data(), write.slot)) {
            closeLink();
            return ExchangeEnd::Failed;
        }
        took[static_cast<std::size_t>(i)] =
            tookTheData(write.timbre, area.data() + write.slot * PackedTimbreSize, compare);
        if (!goOn(progress, i + 1, total)) {
            closeLink();
            return ExchangeEnd::Cancelled;
        }
    }
    closeLink();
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

ExchangeEnd readMemoryDump(PackedTimbre timbres[MemoryTimbreCount], MidiBytes& dump,
                           const MemoryProgress& progress) {
    dump.clear();
    if (!openLink(Rq1Header)) return ExchangeEnd::Failed;
    std::uint8_t area[MemoryAreaSize] = {};
    MidiBytes raw;
    const ExchangeEnd end = readWholeArea(area, progress, &raw);
    closeLink();
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        std::copy_n(area + slot * PackedTimbreSize, PackedTimbreSize, timbres[slot].bytes);
    if (end == ExchangeEnd::Done) dump = std::move(raw);
    return end;
}

ExchangeEnd writeMemorySlots(const std::vector<SlotTimbre>& writes,
                             const MemoryProgress& progress) {
    if (!openLink(Dt1Header)) return ExchangeEnd::Failed;
    const int total = static_cast<int>(writes.size());
    for (int i = 0; i < total; ++i) {
        if (!sendTimbre(writes[static_cast<std::size_t>(i)])) return ExchangeEnd::Failed;
        if (!goOn(progress, i + 1, total)) {
            closeLink();
            return ExchangeEnd::Cancelled;
        }
    }
    closeLink();
    return ExchangeEnd::Done;
}

ExchangeEnd writeMemoryTimbres(const PackedTimbre* timbres, int first, int count,
                               const MemoryProgress& progress) {
    std::vector<SlotTimbre> writes;
    for (int i = 0; i < count; ++i)
        writes.push_back({first + i, timbres[i]});
    return writeMemorySlots(writes, progress);
}

ExchangeEnd verifyMemorySlots(const std::vector<SlotTimbre>& writes, VerifyCompare compare,
                              std::vector<int>& notTaken, const MemoryProgress& progress) {
    notTaken.clear();
    std::vector<bool> took;
    ExchangeEnd end = readBack(writes, compare, took, progress);
    if (end != ExchangeEnd::Done) return end;
    std::vector<SlotTimbre> again;
    for (std::size_t i = 0; i < writes.size(); ++i)
        if (!took[i]) again.push_back(writes[i]);
    if (again.empty()) return ExchangeEnd::Done;
    // Once more, then what still differs is the caller's to tell.
    end = writeMemorySlots(again, {});
    if (end == ExchangeEnd::Done) end = readBack(again, compare, took, progress);
    if (end != ExchangeEnd::Done) return end;
    for (std::size_t i = 0; i < again.size(); ++i)
        if (!took[i]) notTaken.push_back(again[i].slot);
    return ExchangeEnd::Done;
}

std::string notTakenText(const std::vector<int>& slots) {
    if (slots.empty()) return {};
    std::string text = slots.size() == 1 ? "Slot " : "Slots ";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i > 0) text += i + 1 == slots.size() ? " and " : ", ";
        text += std::to_string(slots[i] + 1);
    }
    return text + " did not take the data.";
}
