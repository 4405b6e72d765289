// SPDX-License-Identifier: GPL-3.0-or-later
// A simulated MPU-401 wired to a virtual instrument, with switches for the faults of
// real interfaces, instruments and cables, and counters of every port access.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "midi/mpu_port_io.h"
#include "ports/sim/virtual_instrument.h"

struct SimulatedMpuFaults {
    bool neverReady = false;        // status bit 0x40 always set: nothing can be written
    int readyForDataBytes = -1;     // >= 0: never ready again once this many data bytes were taken
    bool noAcknowledge = false;     // commands are carried out but never answered with 0xFE
    bool noUartAcknowledge = false; // only the UART command goes unanswered (some clones)
    int unacknowledgedResets = 0;   // the first K resets are carried out but not acknowledged
    bool strictUart = false;        // as a genuine MPU-401: in UART mode a reset leaves UART mode
                                    // unacknowledged and every other command is ignored
    bool silentInstrument = false;  // nothing the instrument sends reaches the interface
    int noiseBeforeReply = 0;       // bytes of noiseByte arriving ahead of each instrument message
    std::uint8_t noiseByte = 0xFE;  // active sensing
    std::uint8_t realTimeInReply = 0; // non-zero: arrives before each byte after an instrument
                                      // message's F0, the F7 included
    int replyDataBytes = -1;  // >= 0: instrument messages cut after this many bytes past the head
    bool badChecksum = false; // instrument messages arrive with their checksum off by one
    int oneByteShort = -1;    // >= 0: that instrument message since UART mode was entered
                              // (0 = the first) arrives without its last data byte, its
                              // checksum made anew
    bool activeSensingFlood = false; // UART mode: an active sensing byte waits whenever nothing
                                     // else does, so the input is never empty
    // The instrument's messages since UART mode was entered, counted from 0:
    int repeatedMessage = -1;    // >= 0: the one after it is lost and it comes twice instead
    int overlappingMessage = -1; // >= 0: the one after it comes from half-way into it, as long
                                 // as it was, so that its own last bytes are lost
    int answerDevice = -1;       // >= 0: every message comes with this device ID
    int answerModel = -1;        // >= 0: every message comes with this model ID
    int dropEvery = 0;           // > 0: the message made n-th, 2n-th, ... is lost
};

struct SimulatedMpuCounters {
    long statusReads = 0;
    long dataReads = 0;
    long dataWrites = 0;
    long commandWrites = 0;
    long writesWhileBusy = 0;           // bytes or commands written while not ready; lost
    std::vector<std::uint8_t> commands; // every command taken, in order
};

enum class MpuMode { Default, Uart };

class SimulatedMpu final : public MpuPortIo {
  public:
    SimulatedMpu();
    SimulatedMpu(const SimulatedMpu&) = delete; // the instrument's output points back here
    SimulatedMpu& operator=(const SimulatedMpu&) = delete;

    std::uint8_t readStatus() override;
    std::uint8_t readData() override;
    void writeData(std::uint8_t byte) override;
    void writeCommand(std::uint8_t command) override;

    SimulatedMpuFaults& faults() { return faults_; }
    const SimulatedMpuCounters& counters() const { return counters_; }
    void clearCounters() { counters_ = {}; }
    VirtualInstrument& instrument() { return instrument_; }
    MpuMode mode() const { return mode_; }

    // A byte arriving at MIDI in from elsewhere; it waits at the data port.
    void injectInput(std::uint8_t byte) { input_.push_back(byte); }
    std::size_t bytesWaiting() const { return input_.size(); }

  private:
    bool ready() const;
    bool byteWaiting() const;
    void acknowledge();
    void fromInstrument(std::uint8_t byte);
    void deliver(VirtualInstrument::Message message);
    // The message as the faults of order and IDs make it; false: it is lost.
    bool reshape(VirtualInstrument::Message& message, int index);

    VirtualInstrument instrument_;
    SimulatedMpuFaults faults_;
    SimulatedMpuCounters counters_;
    MpuMode mode_ = MpuMode::Default;
    std::deque<std::uint8_t> input_;      // what the data port will give, in order
    VirtualInstrument::Message held_;     // instrument message held until its F7, for the faults
    VirtualInstrument::Message previous_; // the instrument message before, as it was made
    std::uint8_t lastRead_ = 0;           // the data port repeats it when read with nothing waiting
    long dataTaken_ = 0;
    int delivered_ = 0; // instrument messages since UART mode was entered
    long made_ = 0;     // instrument messages ever made, for dropEvery
    int resets_ = 0;
};
