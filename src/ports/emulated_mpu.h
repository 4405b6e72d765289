// SPDX-License-Identifier: GPL-3.0-or-later
// An MPU-401 in UART mode emulated in front of a MIDI byte stream, so that the driver
// above works unchanged on a raw MIDI device or an RtMidi port.
//
// Timing (what the README's "Connecting your instrument" gives the user):
// - output is paced at the MIDI wire rate, one byte every 320 us; the interface holds
//   one byte while the one before it is on the wire, as a UART with a holding register;
//   each byte goes to the stream no sooner than its last bit would have arrived over a
//   cable, in runs: those due within the lead (25 ms) of the first, up to an F7, go in
//   one write when the last of them is due. Meanwhile the interface's clock runs ahead
//   of the host's by up to 50 ms (a run and the gap before it), so that the driver's
//   waits for a free wire cost no sleep each; an acknowledge, input and every other wait
//   keep to the host's clock. A stream not yet known to take bytes (at the start, after
//   a loss or a refusal) gets them one by one, two at most waiting, so that one that
//   takes nothing fails the driver's wait;
// - between the end of one system exclusive message and the start of the next at
//   least the sysex gap passes (--midi-gap), the interface showing busy meanwhile;
// - a command is acknowledged once what was sent is off the wire (and so with the stream);
// - input is read from the stream in runs: all that has arrived in one read, the polls
//   answered from it; the stream is looked at again after a wait on it, or a byte time;
// - a status poll that would show the same as the poll before waits until something
//   changes (a byte arrives, the wire becomes free), but at most the poll time, 100 us:
//   the driver's 10000-poll waits last about a second. A change that is due, or input,
//   is waited for in one sleep as long as the driver's wait has polls left (a quarter
//   of a full wait at most, so that a shorter wait ends in its own time); the polls
//   slept through then return at once, so that the driver still counts every poll.
// Unlike a genuine MPU-401 it acknowledges a reset in UART mode too, and a reset drops
// what was left of an earlier answer; MIDI input is passed on only in UART mode. A
// stream that went away shows as an interface that is never ready (error 10, no
// acknowledge waits) and is tried again twice a second, its waits slept through from one
// try to the next.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>

#include "midi/mpu_port_io.h"
#include "model/exclusive_gap.h"
#include "ports/midi_stream.h"

constexpr std::chrono::microseconds MidiByteTime{320};     // 10 bits at 31,250 baud
constexpr std::chrono::microseconds EmulatedPollTime{100}; // an unchanged status poll at most
constexpr std::chrono::microseconds EmulatedLead{25000};   // a memory timbre's DT1 in one run
constexpr std::chrono::microseconds EmulatedAhead{50000};  // and the gap before the next

struct EmulatedMpuTiming {
    std::chrono::nanoseconds byteTime = MidiByteTime;
    std::chrono::nanoseconds pollTime = EmulatedPollTime;
    std::chrono::nanoseconds sysexGap = std::chrono::milliseconds(DefaultSysexGapMs);
    std::chrono::nanoseconds lead = EmulatedLead;   // how late a byte may go for its run
    std::chrono::nanoseconds ahead = EmulatedAhead; // how far the interface's clock may run on
};

struct EmulatedMpuCounters {
    long writesWhileBusy = 0; // bytes or commands written while the interface was busy; lost
    long inputDropped = 0;    // bytes that arrived outside UART mode or overflowed the input
    long recoveries = 0;      // attempts to get a lost or silent connection back
    long streamReads = 0;     // looks at the stream for input
    long streamWaits = 0;     // waits on the stream for input or a deadline
    long streamSends = 0;     // runs of output handed to the stream
};

class EmulatedMpu final : public MpuPortIo {
  public:
    explicit EmulatedMpu(std::unique_ptr<MidiStream> stream, EmulatedMpuTiming timing = {});

    std::uint8_t readStatus() override;
    std::uint8_t readData() override;
    void writeData(std::uint8_t byte) override;
    void writeCommand(std::uint8_t command) override;

    MidiStream& stream() { return *stream_; }
    bool uartMode() const { return uart_; }
    const EmulatedMpuCounters& counters() const { return counters_; }

  private:
    struct HeldByte {
        std::uint8_t byte;
        MidiTime due; // when it may go to the stream
    };

    MidiTime clock() const; // the interface's: the host's at the last pump, or ahead of it
    bool joinsRun(std::size_t index) const; // output_[index], every byte before it in the run
    void measureRun();
    bool runAhead(MidiTime change);
    bool ready(MidiTime now) const;
    std::uint8_t status(MidiTime now) const;
    MidiTime nextChange(MidiTime deadline, bool& onWireOnly) const;
    void pump();
    bool endsMessage(std::uint8_t byte);
    void handOver();
    void recoverStream(MidiTime now);
    bool keepsPace() const;
    void discardInput();
    void acknowledge(MidiTime now);
    void deliverAcknowledge();
    void noteChange(MidiTime now, std::uint8_t status);
    void notePollWithoutChange(std::uint8_t status);
    void noteAccess(); // a read or write of the data port, or a command

    std::unique_ptr<MidiStream> stream_;
    EmulatedMpuTiming timing_;
    EmulatedMpuCounters counters_;
    bool uart_ = false;
    std::deque<std::uint8_t> input_; // what the data port will give
    std::deque<HeldByte> output_;    // accepted, not yet taken by the stream
    std::size_t runLength_ = 0;      // of them, those that go in the next run
    MidiTime runDue_{};              // when its last is due
    MidiTime host_{};                // the host's clock when the stream was last pumped
    MidiTime ahead_{};               // the interface's clock when it is ahead of the host's
    bool behind_ = false;            // the stream left bytes that were due
    bool streamTakes_ = false;       // it took the last run whole
    MidiTime lastLook_{};            // when the stream was last read
    bool waitedSinceLook_ = false;
    MidiTime wireFree_{};      // when the last byte accepted is off the wire
    MidiTime sysexEnd_{};      // when the last F7 is off the wire
    bool sysexSent_ = false;   // a gap is due before the next F0
    bool inSysex_ = false;     // between an F0 and its F7
    int dataNeeded_ = 0;       // data bytes of the running channel message, 0 for none
    int dataSeen_ = 0;         // of them, those written
    bool statusKnown_ = false; // lastStatus_ is what the previous poll showed
    std::uint8_t lastStatus_ = 0;
    MidiTime pollDeadline_{};  // end of the previous unchanged poll
    int repeats_ = 0;          // polls in a row that showed the same status
    int silentPolls_ = 0;      // polls of byte waits since a byte was last read
    int pollsSinceAccess_ = 0; // status reads since the driver last used another port
    int standingPolls_ = 0;    // polls a long sleep stood for, to return at once
    bool acknowledgePending_ = false;
    MidiTime acknowledgeDue_{}; // the acknowledge of the last command comes then
    bool silent_ = false;       // a byte wait ran out: recover at the next reset
    MidiTime nextRecovery_{};   // a lost stream is tried again no sooner
    std::uint8_t lastRead_ = 0; // the data port repeats it when read with nothing waiting
};
