// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/emulated_mpu.h"

#include <algorithm>
#include <array>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "midi/mpu_port.h"
#include "model/midi_status.h"

namespace {

constexpr std::size_t MaxInput = 65536; // a flood beyond it is dropped, not stored
constexpr std::size_t ChunkSize = 256;
constexpr int MaxDrainChunks = 256; // a reset drains at most this much of a flooding stream
constexpr std::chrono::milliseconds RecoveryInterval{500};
// Byte waits this long in all with nothing arriving are the driver's waits that ran out:
// one whole wait, or the instrument search's short ones added up.
constexpr int SilentRun = MpuPollLimit / 2;
// Waits of a tenth of a millisecond need the kernel's timer slack (50 us by default) cut.
constexpr unsigned long TimerSlackNs = 1000;

} // namespace

EmulatedMpu::EmulatedMpu(std::unique_ptr<MidiStream> stream, EmulatedMpuTiming timing)
    : stream_(std::move(stream)), timing_(timing) {
#ifdef __linux__
    prctl(PR_SET_TIMERSLACK, TimerSlackNs);
#endif
    wireFree_ = sysexEnd_ = pollDeadline_ = nextRecovery_ = ahead_ = lastLook_ = host_ =
        stream_->now();
}

MidiTime EmulatedMpu::clock() const {
    return std::max(host_, ahead_);
}

// The bytes due within a lead of the first go to the stream together, when the last of
// them is due: none sooner than a cable carries it, none later than the lead. A run ends
// with an F7, so that the gap after it reaches the far end too.
bool EmulatedMpu::joinsRun(std::size_t index) const {
    if (index > 0 && output_[index - 1].byte == EndOfExclusive) return false;
    const auto lead = streamTakes_ ? timing_.lead : std::chrono::nanoseconds::zero();
    return output_[index].due <= output_.front().due + lead;
}

void EmulatedMpu::measureRun() {
    runLength_ = 0;
    while (runLength_ < output_.size() && joinsRun(runLength_))
        runDue_ = output_[runLength_++].due;
}

// The wire getting free is the interface's own affair: its clock moves there at once as
// long as it stays within timing_.ahead of the host's, so that the bytes written meanwhile
// join the run on its way. Only a stream that took the last run whole is run ahead of,
// so that one that takes nothing is found out while the driver still waits for the wire.
bool EmulatedMpu::runAhead(MidiTime change) {
    if (!stream_->alive() || !streamTakes_ || change != wireFree_ - timing_.byteTime ||
        change > host_ + timing_.ahead)
        return false;
    ahead_ = std::max(ahead_, change);
    return true;
}

// One byte may wait in the holding register while the one before it is on the wire;
// a stream that has not taken a byte due keeps the register full, and one not known to
// take bytes is given no more than the two.
bool EmulatedMpu::ready(MidiTime now) const {
    return stream_->alive() && !behind_ && (streamTakes_ || output_.size() < 2) &&
           now >= wireFree_ - timing_.byteTime;
}

std::uint8_t EmulatedMpu::status(MidiTime now) const {
    std::uint8_t bits = 0;
    if (!ready(now)) bits |= MpuStatusNotReady;
    if (input_.empty()) bits |= MpuStatusNoByte;
    return bits;
}

// The earliest time before deadline at which the status may change without input, or
// a run is due; onWireOnly when that is the wire getting free and nothing on the host's.
MidiTime EmulatedMpu::nextChange(MidiTime deadline, bool& onWireOnly) const {
    const MidiTime host = host_;
    MidiTime next = deadline;
    const auto consider = [&](MidiTime at) {
        if (at > host) next = std::min(next, at);
    };
    if (!output_.empty()) consider(runDue_);
    if (acknowledgePending_) consider(acknowledgeDue_);
    if (!stream_->alive()) consider(nextRecovery_);
    const MidiTime wire = wireFree_ - timing_.byteTime;
    onWireOnly = wire > clock() && wire < next;
    return onWireOnly ? wire : next;
}

// What is due is known: the stream has taken every byte offered, or it is lost and only
// its next recovery can change the status.
bool EmulatedMpu::keepsPace() const {
    return !stream_->alive() || !behind_;
}

void EmulatedMpu::pump() {
    const MidiTime now = host_ = stream_->now();
    if (!stream_->alive()) {
        output_.clear();
        behind_ = streamTakes_ = false;
        runLength_ = 0;
        if (now >= nextRecovery_) recoverStream(now);
        // Nothing is left to send: a command waits for no wire, and the interface itself
        // answers it, whatever a recovery dropped of the stream's input.
        deliverAcknowledge();
        return;
    }
    std::array<std::uint8_t, ChunkSize> chunk;
    if (!output_.empty() && (behind_ || runDue_ <= now)) {
        std::size_t due = 0;
        while (due < output_.size() && due < chunk.size() && output_[due].due <= now) {
            chunk[due] = output_[due].byte;
            ++due;
        }
        ++counters_.streamSends;
        const std::size_t taken = stream_->send({chunk.data(), due});
        output_.erase(output_.begin(), output_.begin() + static_cast<long>(taken));
        behind_ = taken < due;
        streamTakes_ = !behind_;
        measureRun();
    }
    if (acknowledgeDue_ <= now) deliverAcknowledge();
    // The polls are answered from what the last look took: nothing new comes sooner than
    // a byte time after it, or than a wait on the stream.
    if (!waitedSinceLook_ && now - lastLook_ < timing_.byteTime) return;
    waitedSinceLook_ = false;
    lastLook_ = now;
    for (int i = 0; i < MaxDrainChunks; ++i) {
        ++counters_.streamReads;
        const std::size_t count = stream_->receive(chunk);
        // Outside UART mode MIDI input is not passed on, as by an interface in its default mode.
        const std::size_t room = uart_ ? MaxInput - std::min(MaxInput, input_.size()) : 0;
        const std::size_t kept = std::min(count, room);
        input_.insert(input_.end(), chunk.begin(), chunk.begin() + static_cast<long>(kept));
        counters_.inputDropped += static_cast<long>(count - kept);
        if (count < chunk.size()) break;
    }
}

void EmulatedMpu::recoverStream(MidiTime now) {
    nextRecovery_ = now + RecoveryInterval;
    ++counters_.recoveries;
    stream_->recover();
    if (!stream_->alive()) return;
    // Back as after power-on: what was on its way is gone.
    uart_ = false;
    discardInput();
    wireFree_ = sysexEnd_ = ahead_ = host_ = stream_->now();
}

void EmulatedMpu::deliverAcknowledge() {
    if (!acknowledgePending_) return;
    acknowledgePending_ = false;
    input_.push_back(MpuAcknowledge);
}

void EmulatedMpu::discardInput() {
    input_.clear();
    std::array<std::uint8_t, ChunkSize> chunk;
    for (int i = 0; i < MaxDrainChunks && stream_->receive(chunk) == chunk.size(); ++i) {}
}

void EmulatedMpu::noteChange(MidiTime now, std::uint8_t status) {
    statusKnown_ = true;
    lastStatus_ = status;
    pollDeadline_ = now;
    repeats_ = 0;
}

std::uint8_t EmulatedMpu::readStatus() {
    ++pollsSinceAccess_;
    // Their time has passed in the sleep they stand for: they show what it ended with.
    if (standingPolls_ > 0) {
        --standingPolls_;
        notePollWithoutChange(lastStatus_);
        return lastStatus_;
    }
    pump();
    MidiTime now = clock();
    std::uint8_t bits = status(now);
    if (!statusKnown_ || bits != lastStatus_) {
        noteChange(now, bits);
        return bits;
    }
    // The driver reads the status once before a readiness wait (mpuReset), so the first
    // repeat of a ready status may be a wait that ends there; from the next on it is not.
    if (++repeats_ == 1 && (bits & MpuStatusNotReady) == 0) return bits;
    // Lateness of the previous waits is made up for, at most one poll's worth.
    const MidiTime deadline = std::max(pollDeadline_, now - timing_.pollTime) + timing_.pollTime;
    // A change that is due, or input, is waited for in one sleep as long as the driver's
    // wait has polls left, each worth a poll time; the polls slept through then return
    // at once. A ready status in the first two polls of a wait may be mpuReset's single
    // look and a readiness wait that ends at once, and without pace (a stream behind) no
    // change is due: those polls wait no longer than their own time.
    // A lost stream shows busy to the resets tried on it, one after the other without
    // touching another port: each is mpuReset's single look and a whole readiness wait.
    const int pollsOfWait = stream_->alive() ? MpuPollLimit : MpuPollLimit + 1;
    const int pollOfWait = (pollsSinceAccess_ - 1) % pollsOfWait;
    const int pollsLeft = pollsOfWait - 1 - pollOfWait;
    const bool sleepThrough = keepsPace() && ((bits & MpuStatusNotReady) != 0 || pollOfWait >= 2);
    // One sleep stands for a quarter of a full wait at most, so that a shorter wait of
    // the driver's (the instrument search's) still ends after its own polls' time.
    const int sleptPolls = std::min(pollsLeft, MpuPollLimit / 4);
    const MidiTime limit = sleepThrough ? deadline + sleptPolls * timing_.pollTime : deadline;
    while (now < limit) {
        bool onWireOnly = false;
        const MidiTime change = nextChange(limit, onWireOnly);
        if (!onWireOnly || !runAhead(change)) {
            ++counters_.streamWaits;
            stream_->waitForInput(change);
            waitedSinceLook_ = true;
        }
        pump();
        now = clock();
        bits = status(now);
        if (bits != lastStatus_) {
            noteChange(now, bits);
            return bits;
        }
    }
    pollDeadline_ = limit;
    standingPolls_ =
        std::clamp(static_cast<int>((limit - deadline) / timing_.pollTime), 0, sleptPolls);
    notePollWithoutChange(bits);
    return bits;
}

// Only the polls of a byte wait count (ready, nothing waiting): a readiness wait is no
// silence of the instrument.
void EmulatedMpu::notePollWithoutChange(std::uint8_t bits) {
    if ((bits & MpuStatusNoByte) && !(bits & MpuStatusNotReady) && ++silentPolls_ >= SilentRun)
        silent_ = true;
}

void EmulatedMpu::noteAccess() {
    statusKnown_ = false;
    standingPolls_ = 0;
    pollsSinceAccess_ = 0;
}

std::uint8_t EmulatedMpu::readData() {
    pump();
    noteAccess();
    if (!input_.empty()) {
        lastRead_ = input_.front();
        input_.pop_front();
        // Something came: the connection works, whatever waits ran out before.
        silentPolls_ = 0;
        silent_ = false;
    }
    return lastRead_;
}

void EmulatedMpu::writeData(std::uint8_t byte) {
    pump();
    const MidiTime now = clock();
    noteAccess();
    if (!ready(now)) {
        ++counters_.writesWhileBusy;
        return;
    }
    if (!uart_) return; // outside UART mode a data byte would be a command's argument
    MidiTime slot = std::max(now, wireFree_);
    if (byte == StartOfExclusive && sysexSent_) slot = std::max(slot, sysexEnd_ + timing_.sysexGap);
    wireFree_ = slot + timing_.byteTime;
    if (byte == EndOfExclusive) {
        sysexEnd_ = wireFree_;
        sysexSent_ = true;
    }
    // Handed on no sooner than its last bit would have arrived at the other end of a cable.
    output_.push_back({byte, wireFree_});
    // Every byte before it is in the run, or it cannot join.
    if (runLength_ + 1 == output_.size() && joinsRun(runLength_))
        runDue_ = output_[runLength_++].due;
    if (endsMessage(byte)) handOver();
}

// Whether byte completes a message: an F7, a real-time byte, or the last data byte of a
// channel message (running status included).
bool EmulatedMpu::endsMessage(std::uint8_t byte) {
    if (byte >= FirstRealTime) return true;
    if (byte == StartOfExclusive || byte == EndOfExclusive) {
        inSysex_ = byte == StartOfExclusive;
        dataNeeded_ = 0;
        return !inSysex_;
    }
    if (byte >= FirstStatus) {
        const std::uint8_t kind = byte & 0xF0;
        dataNeeded_ = kind == 0xF0 ? 0 : (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        dataSeen_ = 0;
        return false;
    }
    if (inSysex_ || dataNeeded_ == 0 || ++dataSeen_ < dataNeeded_) return false;
    dataSeen_ = 0;
    return true;
}

// The end of a message may be the last the driver writes for a while (a whole timbre
// with Auto-Send on is followed by no reset, and nothing polls): what is held goes out
// now, when it is due, instead of with the next exchange.
void EmulatedMpu::handOver() {
    while (!output_.empty() && stream_->alive() && streamTakes_ && !behind_) {
        const MidiTime now = stream_->now();
        if (runDue_ > now) {
            ++counters_.streamWaits;
            stream_->waitForInput(runDue_);
        }
        pump();
    }
}

// Once what was sent is off the wire, so that no exchange ends before its last byte.
void EmulatedMpu::acknowledge(MidiTime now) {
    acknowledgePending_ = true;
    acknowledgeDue_ = std::max(now, wireFree_);
    pump();
}

void EmulatedMpu::writeCommand(std::uint8_t command) {
    pump();
    noteAccess();
    if (!ready(clock())) {
        ++counters_.writesWhileBusy;
        return;
    }
    if (command == MpuCommandReset) {
        uart_ = false;
        // Whatever is left of an earlier reply goes; the acknowledge comes at once.
        discardInput();
        if (silent_) {
            ++counters_.recoveries;
            stream_->recover();
            discardInput();
            silent_ = false;
        }
    } else if (command == MpuCommandUart) {
        uart_ = true;
    }
    acknowledge(clock());
}
