// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual instrument as korva-instrument serves it: its answers paced as on a MIDI
// cable, 320 us a byte, and no more of them waiting than a real instrument's output
// buffer holds. An answer that does not fit is dropped and counted, so that a stream of
// requests faster than the cable costs no memory; new requests are answered once there
// is room again. Every message received goes to the log, one a line in hex; a dropped
// answer is counted there on a line starting with "#". An instrument that ignores writes
// logs each DT1 and lets it go by, as one whose memory protect is on.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <vector>

#include "ports/sim/virtual_instrument.h"

using InstrumentClock = std::chrono::steady_clock;
using InstrumentTime = InstrumentClock::time_point;

// Answers waiting or on their way: a whole timbre is 60 bytes, so about 77 ms of cable.
constexpr std::size_t MaxQueuedAnswers = 4;

class PacedInstrument {
  public:
    PacedInstrument(bool silent, std::FILE* log, bool ignoreWrites = false)
        : silent_(silent), ignoreWrites_(ignoreWrites), log_(log) {}

    VirtualInstrument& instrument() { return instrument_; }
    // > 0: the message made n-th, 2n-th, ... is lost on the way, as over a lossy link.
    void setDropEvery(int every) { dropEvery_ = every; }

    // Bytes that were complete at the time given; a request is answered after its last
    // byte, never sooner.
    void receive(const std::uint8_t* bytes, std::size_t count, InstrumentTime at);

    // Bytes sent as from the instrument's own panel (a bulk dump), whole and as they are,
    // from at on at the cable's pace; the output buffer's bound is not theirs. Until then
    // requests are answered as ever.
    void sendUnasked(std::vector<std::uint8_t> bytes, InstrumentTime at);

    bool hasAnswers() const { return !answers_.empty(); }
    std::size_t queuedAnswers() const { return answers_.size(); }
    long droppedAnswers() const { return dropped_; }

    // Byte by byte, for a byte stream: each once it is complete at the far end of a cable.
    InstrumentTime nextByteDue() const;
    bool takeDueByte(InstrumentTime now, std::uint8_t& byte);

    // Message after message, for a backend that sends messages: each (up to its F7) once
    // its own last byte is due, so that an answer of many messages comes as from a cable.
    InstrumentTime nextMessageDue() const;
    bool takeDueMessage(InstrumentTime now, std::vector<std::uint8_t>& message);

  private:
    struct PacedAnswer {
        std::vector<std::uint8_t> bytes;
        InstrumentTime firstDue; // its first byte complete at the far end
        std::size_t taken = 0;   // bytes already taken by a byte stream
    };

    void take(std::uint8_t byte, std::vector<std::uint8_t>& answer, InstrumentTime at);
    void queue(std::vector<std::uint8_t>& answer, InstrumentTime at);
    void logReceived();
    void loseMessages(std::vector<std::uint8_t>& answer);
    void releaseUnasked(InstrumentTime now); // queued once its time has come
    std::size_t nextMessageEnd() const;      // one past the next message of the first answer
    void writeLog(const VirtualInstrument::Message& message);
    void logDropped();

    VirtualInstrument instrument_;
    bool silent_;
    bool ignoreWrites_;
    std::vector<std::uint8_t> exclusive_; // the exclusive message coming, while writes are ignored
    std::FILE* log_;
    std::deque<PacedAnswer> answers_;
    InstrumentTime wireFree_{}; // when the last answer queued is off the wire
    std::vector<std::uint8_t> unasked_;
    InstrumentTime unaskedAt_{};
    long dropped_ = 0;
    int dropEvery_ = 0;
    long made_ = 0; // messages made, for dropEvery_
};
