// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated MPU-401 in front of a MIDI stream that delivers any bytes at any time,
// driven by the driver and the exchanges as the program drives it. The input is a
// script of steps, each a step byte (low three bits: what; the rest: its argument):
// bytes arrive (a delay in milliseconds, then argument + 1 bytes), a reset, the UART command, a
// data byte sent, a byte received, a whole Midi Read, the stream lost or back, time passing. The
// stream runs on a clock of its own, so that every wait passes at once.
#include <algorithm>
#include <deque>
#include <vector>

#include "fuzz_support.h"
#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "ports/emulated_mpu.h"
#include "program/edit_state.h"

namespace {

using namespace std::chrono_literals;

constexpr std::size_t MaxSteps = 16;

class ScriptedStream final : public MidiStream {
  public:
    std::size_t send(std::span<const std::uint8_t> bytes) override {
        if (!isAlive) return 0;
        sent.insert(sent.end(), bytes.begin(), bytes.end());
        return bytes.size();
    }
    std::size_t receive(std::span<std::uint8_t> buffer) override {
        std::size_t count = 0;
        while (isAlive && count < buffer.size() && !arrivals.empty() &&
               arrivals.front().first <= time) {
            buffer[count++] = arrivals.front().second;
            arrivals.pop_front();
        }
        return count;
    }
    void waitForInput(MidiTime deadline) override {
        // Bytes already due wait for the interface to take them (or for the link to come back).
        MidiTime until = deadline;
        if (isAlive && !arrivals.empty() && arrivals.front().first > time)
            until = std::min(until, arrivals.front().first);
        time = std::max(time + 1ns, until);
    }
    bool alive() const override { return isAlive; }
    void recover() override { isAlive = comesBack; }
    MidiTime now() const override { return time; }

    MidiTime time{std::chrono::hours(1)};
    std::deque<std::pair<MidiTime, std::uint8_t>> arrivals;
    std::vector<std::uint8_t> sent;
    bool isAlive = true;
    bool comesBack = true;
};

// Between the driver and the interface: what the driver wrote.
class Recorder final : public MpuPortIo {
  public:
    explicit Recorder(MpuPortIo& port) : port_(port) {}
    std::uint8_t readStatus() override { return port_.readStatus(); }
    std::uint8_t readData() override { return port_.readData(); }
    void writeData(std::uint8_t byte) override {
        written.push_back(byte);
        port_.writeData(byte);
    }
    void writeCommand(std::uint8_t command) override { port_.writeCommand(command); }
    std::vector<std::uint8_t> written;

  private:
    MpuPortIo& port_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    countBoxes();
    auto owned = std::make_unique<ScriptedStream>();
    ScriptedStream& stream = *owned;
    EmulatedMpu mpu(std::move(owned));
    Recorder recorder(mpu);
    setMpuPortIo(&recorder);
    resetEditState();
    const Link link{0x2B, 0x10, true};

    std::size_t at = 0;
    const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    for (std::size_t step = 0; step < MaxSteps && at < size; ++step) {
        const std::uint8_t code = next();
        const int argument = code >> 3;
        switch (code & 7) {
        case 0: { // bytes arriving at the cable's rate, after a delay in milliseconds
            MidiTime when = stream.time + std::chrono::milliseconds(next());
            for (int i = 0; i <= argument && at < size; ++i, when += MidiByteTime)
                stream.arrivals.emplace_back(when, next());
            std::stable_sort(stream.arrivals.begin(), stream.arrivals.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            break;
        }
        case 1: mpuReset(); break;
        case 2: mpuCommand(MpuCommandUart); break;
        case 3: mpuSendData(next()); break;
        case 4: mpuReceive(); break;
        case 5: readTimbre(link, argument % 6 + 1); break;
        case 6:
            stream.isAlive = (argument & 1) != 0;
            stream.comesBack = (argument & 2) != 0;
            break;
        case 7: stream.time += std::chrono::milliseconds(argument); break;
        }
    }
    // Nothing reaches the cable that the driver did not write, and in its order.
    std::size_t matched = 0;
    for (const std::uint8_t byte : recorder.written)
        if (matched < stream.sent.size() && stream.sent[matched] == byte) ++matched;
    FUZZ_CHECK(matched == stream.sent.size());
    const EmulatedMpuCounters& counters = mpu.counters();
    FUZZ_CHECK(counters.writesWhileBusy >= 0 && counters.inputDropped >= 0 &&
               counters.recoveries >= 0);
    setMpuPortIo(nullptr);
    takeBoxCount();
    return 0;
}
