#include "ports/emulated_mpu.h"

#include <algorithm>
#include <array>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include "midi/midi_status.h"
#include "midi/mpu_port.h"

namespace {

constexpr std::size_t MaxInput = 65536; // a flood beyond it is dropped, not stored
constexpr std::size_t ChunkSize = 256;
constexpr int MaxDrainChunks = 256; // a reset drains at most this much of a flooding stream
constexpr std::chrono::milliseconds RecoveryInterval{500};
// An unchanged run this long is a byte wait of the driver that ran out.
constexpr int SilentRun = MpuPollLimit / 2;
// Waits of a tenth of a millisecond need the kernel's timer slack (50 us by default) cut.
constexpr unsigned long TimerSlackNs = 1000;

} // namespace

EmulatedMpu::EmulatedMpu(std::unique_ptr<MidiStream> stream, EmulatedMpuTiming timing)
    : stream_(std::move(stream)), timing_(timing) {
#ifdef __linux__
    prctl(PR_SET_TIMERSLACK, TimerSlackNs);
#endif
    wireFree_ = sysexEnd_ = pollDeadline_ = nextRecovery_ = stream_->now();
}

// One byte may wait in the holding register while the one before it is on the wire.
bool EmulatedMpu::ready(MidiTime now) const {
    return stream_->alive() && output_.empty() && now >= wireFree_ - timing_.byteTime;
}

std::uint8_t EmulatedMpu::status(MidiTime now) const {
    std::uint8_t bits = 0;
    if (!ready(now)) bits |= MpuStatusNotReady;
    if (input_.empty()) bits |= MpuStatusNoByte;
    return bits;
}

// The earliest time before deadline at which the status may change without input.
MidiTime EmulatedMpu::nextChange(MidiTime now, MidiTime deadline) const {
    MidiTime next = deadline;
    if (!output_.empty() && output_.front().due > now) next = std::min(next, output_.front().due);
    const MidiTime holdingFree = wireFree_ - timing_.byteTime;
    if (output_.empty() && holdingFree > now) next = std::min(next, holdingFree);
    return next;
}

void EmulatedMpu::pump() {
    const MidiTime now = stream_->now();
    if (!stream_->alive()) {
        output_.clear();
        if (now < nextRecovery_) return;
        nextRecovery_ = now + RecoveryInterval;
        ++counters_.recoveries;
        stream_->recover();
        if (!stream_->alive()) return;
        // Back as after power-on: what was on its way is gone.
        uart_ = false;
        discardInput();
        wireFree_ = sysexEnd_ = stream_->now();
        return;
    }
    std::array<std::uint8_t, ChunkSize> chunk;
    std::size_t due = 0;
    while (due < output_.size() && due < chunk.size() && output_[due].due <= now) {
        chunk[due] = output_[due].byte;
        ++due;
    }
    if (due > 0) {
        const std::size_t taken = stream_->send({chunk.data(), due});
        output_.erase(output_.begin(), output_.begin() + static_cast<long>(taken));
    }
    for (int i = 0; i < MaxDrainChunks; ++i) {
        const std::size_t count = stream_->receive(chunk);
        // Outside UART mode MIDI input is not passed on, as by an interface in its default mode.
        const std::size_t room = uart_ ? MaxInput - std::min(MaxInput, input_.size()) : 0;
        const std::size_t kept = std::min(count, room);
        input_.insert(input_.end(), chunk.begin(), chunk.begin() + static_cast<long>(kept));
        counters_.inputDropped += static_cast<long>(count - kept);
        if (count < chunk.size()) break;
    }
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
    unchangedPolls_ = 0;
}

std::uint8_t EmulatedMpu::readStatus() {
    pump();
    MidiTime now = stream_->now();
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
    while (now < deadline) {
        stream_->waitForInput(nextChange(now, deadline));
        pump();
        now = stream_->now();
        bits = status(now);
        if (bits != lastStatus_) {
            noteChange(now, bits);
            return bits;
        }
    }
    pollDeadline_ = deadline;
    if ((bits & MpuStatusNoByte) && ++unchangedPolls_ >= SilentRun) silent_ = true;
    return bits;
}

std::uint8_t EmulatedMpu::readData() {
    pump();
    statusKnown_ = false;
    if (!input_.empty()) {
        lastRead_ = input_.front();
        input_.pop_front();
    }
    return lastRead_;
}

void EmulatedMpu::writeData(std::uint8_t byte) {
    pump();
    const MidiTime now = stream_->now();
    statusKnown_ = false;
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
    output_.push_back({byte, slot - timing_.byteTime});
    pump();
}

void EmulatedMpu::acknowledge() {
    input_.push_back(MpuAcknowledge);
}

void EmulatedMpu::writeCommand(std::uint8_t command) {
    pump();
    statusKnown_ = false;
    if (!ready(stream_->now())) {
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
    acknowledge();
}
