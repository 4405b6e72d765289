// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/sim/virtual_instrument.h"

#include "model/packed_timbre.h"
#include "model/roland_message.h"

#include <algorithm>

#include "model/midi_status.h"

namespace {

constexpr std::uint8_t SevenBits = 0x7F;
constexpr int SizeBytes = 3; // an RQ1 asks for a 21-bit size in three 7-bit bytes
constexpr int NameLength = 12;
constexpr int NameBytes = 2 * NameLength; // each character as two 4-bit halves

// Positions in an exclusive message F0 41 dev model cmd a1 a2 a3 payload... cs F7.
enum : std::size_t {
    AtManufacturer = 1,
    AtDevice,
    AtModel,
    AtCommand,
    AtAddressHigh,
    AtAddressMiddle,
    AtAddressLow,
    AtPayload,
};
constexpr std::size_t MinMessageSize = AtPayload + 2; // no payload, checksum and F7

int requestedSize(const std::uint8_t* size) {
    return (size[0] << 14) | (size[1] << 7) | size[2];
}

struct DemoTimbre {
    const char* name; // 12 characters, packed as nibbles into bytes 0-23
    std::uint8_t parameters[VirtualInstrument::PartSize - NameBytes]; // bytes 24-49
};

// Our own voicings. Bytes 24-49: tone card, tone, level, velocity and pressure
// sensitivity, A D S R, coarse and fine pitch, bender lower and upper, three
// aftertouch/autobend sensitivities, autobend rate, detune, then vibrato rate,
// waveform, depth, delay, rise, modulation depth and the two aftertouch depths.
constexpr DemoTimbre DemoTimbres[VirtualInstrument::PartCount] = {
    {"CONCERT PNO ",
     {0, 0, 112, 11, 8, 8, 9, 6, 9, 32, 64, 12, 2, 14, 14, 14, 0, 0, 20, 1, 2, 1, 1, 8, 8, 8}},
    {"WARM STRINGS",
     {1, 12, 100, 10, 10, 12, 8, 9, 11, 32, 66, 12, 2, 16, 14, 14, 0, 3, 24, 1, 4, 6, 7, 10, 9, 8}},
    {"ROUND BASS  ",
     {0, 40, 118, 12, 8, 7, 7, 8, 7, 20, 64, 2, 2, 14, 14, 14, 0, 0, 10, 0, 1, 1, 1, 8, 8, 8}},
    {"BRASS STAB  ",
     {2, 5, 108, 13, 11, 8, 6, 7, 8, 32, 62, 10, 2, 18, 14, 16, 6, 1, 30, 1, 3, 4, 5, 12, 10, 8}},
    {"GLASS BELLS ",
     {3, 77, 96, 9, 8, 8, 10, 5, 13, 44, 70, 14, 0, 14, 14, 14, 0, 5, 40, 2, 2, 3, 3, 8, 8, 8}},
    {"CHURCH ORGAN",
     {1, 100, 104, 8, 9, 8, 8, 15, 8, 32, 64, 14, 0, 14, 14, 14, 0, 2, 34, 1, 5, 1, 2, 9, 8, 8}},
};

} // namespace

VirtualInstrument::VirtualInstrument() {
    for (int part = 1; part <= PartCount; ++part)
        this->part(part) = demoTimbre(part);
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        const PackedTimbre timbre = demoMemoryTimbre(slot);
        std::copy(std::begin(timbre.bytes), std::end(timbre.bytes),
                  memoryArea_.begin() + slot * PackedTimbreSize);
    }
    for (const BulkAreaInfo& area : BulkAreaTable)
        bulkArea(area.kind) = demoBulkArea(area.kind);
}

VirtualInstrument::Memory VirtualInstrument::demoTimbre(int part) {
    const DemoTimbre& demo = DemoTimbres[part - 1];
    Memory memory{};
    for (int i = 0; i < NameLength; ++i) {
        const auto code = static_cast<unsigned char>(demo.name[i]);
        memory[2 * i] = code % 16;
        memory[2 * i + 1] = code / 16;
    }
    std::copy(std::begin(demo.parameters), std::end(demo.parameters), memory.begin() + NameBytes);
    return memory;
}

std::uint8_t VirtualInstrument::takeOutput() {
    const std::uint8_t byte = queued_.front();
    queued_.pop_front();
    return byte;
}

void VirtualInstrument::receive(std::uint8_t byte) {
    if (byte >= FirstRealTime) return; // may come anywhere, even inside a message
    if (byte == StartOfExclusive) {
        incoming_.assign(1, byte);
        inExclusive_ = true;
        overlong_ = false;
        return;
    }
    if (!inExclusive_) return; // channel messages are not ours to play
    if (byte == EndOfExclusive) {
        inExclusive_ = false;
        if (overlong_) return;
        incoming_.push_back(byte);
        log_.push_back(incoming_);
        handle(incoming_);
        return;
    }
    if (byte >= FirstStatus) { // any other status byte ends an unfinished exclusive
        inExclusive_ = false;
        return;
    }
    if (incoming_.size() + 1 >= MaxMessageSize) {
        overlong_ = true;
        return;
    }
    incoming_.push_back(byte);
}

void VirtualInstrument::handle(const Message& message) {
    const std::size_t size = message.size();
    if (size < MinMessageSize) return;
    if (message[AtManufacturer] != RolandManufacturerId || message[AtDevice] != deviceId_ ||
        message[AtModel] != modelId_)
        return;
    unsigned sum = 0;
    for (std::size_t i = AtAddressHigh; i < size - 1; ++i)
        sum += message[i];
    if ((sum & SevenBits) != 0) return;
    const auto payload = message.begin() + AtPayload;
    const auto payloadEnd = message.end() - 2; // before the checksum and F7
    AreaPlace place{};
    const SysexAddress address = joinSysexAddress(&message[AtAddressHigh]);
    if (BulkPlace bulk{}; locateBulkAddress(address, bulk)) {
        handleBulk(bulk, message[AtCommand], &*payload, payloadEnd - payload);
        return;
    }
    if (!locateAddress(address, place)) return;
    if (place.kind != AreaKind::PartParameters) {
        handlePacked(place, message[AtCommand], &*payload, payloadEnd - payload);
        return;
    }
    const int part = place.unit + 1;
    const int offset = place.offset;
    switch (message[AtCommand]) {
    case RolandRq1: {
        if (payloadEnd - payload != SizeBytes) return;
        answerRequest(part, offset, requestedSize(&*payload));
        break;
    }
    case RolandDt1: {
        // Bytes past the end of the part's area are not taken.
        const long count = std::min<long>(payloadEnd - payload, PartSize - offset);
        std::copy(payload, payload + count, this->part(part).begin() + offset);
        break;
    }
    default: break;
    }
}

void VirtualInstrument::answerRequest(int part, int offset, int size) {
    const int count = std::min(size, PartSize - offset);
    if (count <= 0) return;
    sendDataSet(areaAddress(AreaKind::PartParameters, part - 1, offset),
                this->part(part).data() + offset, count);
}

// A run of data as one DT1, its address bytes carrying in 7 bits.
void VirtualInstrument::sendDataSet(SysexAddress address, const std::uint8_t* data, int count) {
    for (const std::uint8_t byte : dt1Message(deviceId_, modelId_, address, data, count))
        send(byte);
}

// A part's packed area shows its 50 bytes: read, its fields are packed afresh over the
// bits no field names, which are kept as they last came; written, it is unpacked into
// them, so that both areas always agree. The memory area is kept packed as it came.
void VirtualInstrument::handlePacked(const AreaPlace& place, std::uint8_t command,
                                     const std::uint8_t* payload, long payloadSize) {
    if (command == RolandRq1) {
        if (payloadSize != SizeBytes) return;
        answerPacked(place, requestedSize(payload));
        return;
    }
    if (command != RolandDt1) return;
    if (place.kind == AreaKind::PartPacked) {
        PackedTimbre packed = packedPart(place.unit + 1);
        const long count = std::min<long>(payloadSize, PackedTimbreSize - place.offset);
        std::copy(payload, payload + count, packed.bytes + place.offset);
        setPackedPart(place.unit + 1, packed);
        return;
    }
    const long from = static_cast<long>(place.unit) * PackedTimbreSize + place.offset;
    const long count = std::min<long>(payloadSize, MemoryAreaSize - from);
    std::copy(payload, payload + count, memoryArea_.begin() + from);
}

// A run of the memory area may span many timbres: it goes out in DT1 messages of at
// most 128 data bytes, as the instrument sends a bulk dump.
void VirtualInstrument::answerPacked(const AreaPlace& place, int size) {
    if (place.kind == AreaKind::PartPacked) {
        const PackedTimbre packed = packedPart(place.unit + 1);
        const int count = std::min(size, PackedTimbreSize - place.offset);
        if (count > 0)
            sendDataSet(areaAddress(place.kind, place.unit, place.offset),
                        packed.bytes + place.offset, count);
        return;
    }
    const int from = place.unit * PackedTimbreSize + place.offset;
    const int end = std::min(MemoryAreaSize, from + size);
    for (int at = from; at < end; at += MaxDumpDataBytes)
        sendDataSet(areaAddress(AreaKind::MemoryTimbre, 0, at), memoryArea_.data() + at,
                    std::min(MaxDumpDataBytes, end - at));
}

PackedTimbre VirtualInstrument::packedPart(int part) const {
    TimbreBlock block;
    std::copy(this->part(part).begin(), this->part(part).end(), block.bytes);
    PackedTimbre packed = partBits_.at(static_cast<std::size_t>(part - 1));
    packFieldsInto(block, packed);
    return packed;
}

void VirtualInstrument::setPackedPart(int part, const PackedTimbre& packed) {
    partBits_.at(static_cast<std::size_t>(part - 1)) = packed;
    const TimbreBlock block = unpackTimbre(packed);
    std::copy(std::begin(block.bytes), std::end(block.bytes), this->part(part).begin());
}

void VirtualInstrument::setPartBits(int part, const PackedTimbre& packed) {
    partBits_.at(static_cast<std::size_t>(part - 1)) = packed;
}

void VirtualInstrument::send(std::uint8_t byte) {
    if (output_)
        output_(byte);
    else
        queued_.push_back(byte);
}
