// SPDX-License-Identifier: GPL-3.0-or-later
// What the rows of the cable benchmark share: the instrument's IDs, the cable time of
// bytes and gaps, the data the rows leave in the instrument, the floor client's steps and
// the row itself.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <vector>

#include "midi/exchange.h"
#include "midi/mpu_port_io.h"
#include "model/instrument_map.h"
#include "model/roland_message.h"
#include "model/timbre_block.h"
#include "ports/emulated_mpu.h"
#include "ports/sim/virtual_instrument.h"

using Milliseconds = std::chrono::duration<double, std::milli>;

inline constexpr int Rq1Bytes = 13;
inline constexpr int Dt1Head = 10; // F0 41 dev model 12, three address bytes, checksum, F7
inline constexpr std::uint8_t Device = 0x10;
inline constexpr std::uint8_t Model = 0x2B;
inline ExchangeTally benchTally;          // what the exchanges asked again
inline constexpr int LossyDropEvery = 16; // over JACK under load, one answer in 16 lost
inline constexpr Link BenchLink{Model, Device, true, &benchTally};

inline Milliseconds cable(int bytes, int gaps) {
    return Milliseconds(MidiByteTime) * bytes + Milliseconds(DefaultSysexGapMs) * gaps;
}

// What the exchanges send and what the instrument must then hold. The floor client sends
// other bytes of the same sizes, so that only KORVA's exchanges can leave these.
struct BenchData {
    std::array<std::uint8_t, TimbreSize> part{}; // after the send and the name commit
    PackedTimbre memory[MemoryTimbreCount]{};
};

// One message of the floor client, and how many bytes of answer it waits for.
struct FloorStep {
    MidiBytes message;
    std::size_t answer = 0;
};
using Floor = std::vector<FloorStep>;

// One row: the exchange (nullptr when it went right, else what went wrong), its cable
// time and the floor client's work of the same size.
struct CableRow {
    const char* what;
    Milliseconds cableTime;
    int runs;
    std::function<const char*()> exchange;
    Floor floor;
    // A part's reply, which is never asked again: not run over a lossy link, where a
    // lost reply fails it.
    bool eachAnswerAlone = false;
};

// The last row: Write library to memory with the patches following (bench_cable_follow.cpp).
void addFollowRow(const BenchData& data, std::vector<CableRow>& rows);
// What is wrong with the instrument's memory and patches after that row; null when nothing.
const char* followedMemoryWrong(const BenchData& data, const VirtualInstrument& saved);
