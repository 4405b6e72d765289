// SPDX-License-Identifier: GPL-3.0-or-later
// A virtual U-series instrument on a MIDI byte stream: six parts of 50 timbre bytes,
// also seen in the packed form, 128 packed memory timbres, and the rest of what a unit
// holds (instrument_areas.h: the set-up area, the patch and rhythm set-up edit buffers,
// 64 patches, 4 rhythm set-ups), read with RQ1 and written with DT1 Roland exclusive
// messages. It knows nothing of
// the interface in front of it, so it can sit behind the simulated MPU-401 as well
// as on a pseudo-terminal or a JACK port.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "model/instrument_areas.h"
#include "model/instrument_map.h"

class VirtualInstrument {
  public:
    static constexpr int PartCount = 6;
    static constexpr int PartSize = 50; // bytes of one part's timbre area
    static constexpr std::uint8_t DefaultModelId = 0x2B;
    static constexpr std::uint8_t DefaultDeviceId = 0x10; // 0-based, shown as 17
    static constexpr std::size_t MaxMessageSize = 256;    // longer exclusives are dropped

    using Memory = std::array<std::uint8_t, PartSize>;
    using MemoryArea = std::array<std::uint8_t, MemoryAreaSize>; // memory timbres 1..128, packed
    using Message = std::vector<std::uint8_t>;
    using Output = std::function<void(std::uint8_t)>;

    VirtualInstrument(); // default IDs, every part holding one of the demo timbres

    // One MIDI byte from the wire.
    void receive(std::uint8_t byte);

    // Where the instrument's bytes go; without an output they queue up for takeOutput.
    void setOutput(Output output) { output_ = std::move(output); }
    bool hasOutput() const { return !queued_.empty(); }
    std::uint8_t takeOutput();

    std::uint8_t modelId() const { return modelId_; }
    std::uint8_t deviceId() const { return deviceId_; }
    void setModelId(std::uint8_t id) { modelId_ = id; }
    void setDeviceId(std::uint8_t id) { deviceId_ = id; }

    Memory& part(int part) { return memory_.at(static_cast<std::size_t>(part - 1)); } // 1..6
    const Memory& part(int part) const { return memory_.at(static_cast<std::size_t>(part - 1)); }

    // A part's working timbre as packed, with the bits no field names kept as they came;
    // its fields follow the part's 50 bytes.
    PackedTimbre packedPart(int part) const; // 1..6
    void setPackedPart(int part, const PackedTimbre& packed);
    // The bits no field names from packed; the fields stay what the part's bytes say.
    void setPartBits(int part, const PackedTimbre& packed);

    MemoryArea& memoryArea() { return memoryArea_; }
    const MemoryArea& memoryArea() const { return memoryArea_; }

    // The packed bytes of a bulk area, all its units end to end (bulkAreaBytes). The
    // per-parameter patch area has none of its own: it is a view of the patch edit buffer.
    using BulkArea = std::vector<std::uint8_t>;
    BulkArea& bulkArea(BulkKind kind) { return bulk_.at(static_cast<std::size_t>(kind)); }
    const BulkArea& bulkArea(BulkKind kind) const {
        return bulk_.at(static_cast<std::size_t>(kind));
    }

    // Every complete exclusive message received, F0 to F7 with real-time bytes left
    // out, whether it was taken or ignored (messages too long to take are not kept).
    const std::vector<Message>& receivedMessages() const { return log_; }
    void clearLog() { log_.clear(); }

    // The demo timbre preloaded into a part (1..6).
    static Memory demoTimbre(int part);
    // The demo contents of memory timbre slot 0..127, our own voicings.
    static PackedTimbre demoMemoryTimbre(int slot);
    // The demo contents of the bulk areas (demo_bulk.cpp), our own.
    static BulkArea demoBulkArea(BulkKind kind);

  private:
    void handle(const Message& message);
    void answerRequest(int part, int offset, int size);
    // The packed areas (virtual_instrument_areas.cpp).
    void handlePacked(const AreaPlace& place, std::uint8_t command, const std::uint8_t* payload,
                      long payloadSize);
    void answerPacked(const AreaPlace& place, int size);
    // The bulk areas (virtual_instrument_bulk.cpp).
    void handleBulk(const BulkPlace& place, std::uint8_t command, const std::uint8_t* payload,
                    long payloadSize);
    void sendDataSet(SysexAddress address, const std::uint8_t* data, int count);
    void send(std::uint8_t byte);

    std::uint8_t modelId_ = DefaultModelId;
    std::uint8_t deviceId_ = DefaultDeviceId;
    std::array<Memory, PartCount> memory_;
    std::array<PackedTimbre, PartCount> partBits_{}; // what the 50 bytes do not hold
    MemoryArea memoryArea_;
    std::array<BulkArea, BulkKindCount> bulk_;
    Message incoming_; // the exclusive message being received
    bool inExclusive_ = false;
    bool overlong_ = false; // outgrew MaxMessageSize; dropped at its F7
    std::vector<Message> log_;
    Output output_;
    std::deque<std::uint8_t> queued_;
};
