// SPDX-License-Identifier: GPL-3.0-or-later
// A MIDI byte stream in both directions, never blocking except in waitForInput: what
// the raw device and RtMidi backends give the emulated MPU-401 in front of them.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

using MidiTime = std::chrono::steady_clock::time_point;

class MidiStream {
  public:
    virtual ~MidiStream() = default;

    // Takes what it can of bytes now; how many it took (0 when its buffer is full or it is gone).
    virtual std::size_t send(std::span<const std::uint8_t> bytes) = 0;

    // What has arrived, at most buffer.size() bytes; 0 when nothing has.
    virtual std::size_t receive(std::span<std::uint8_t> buffer) = 0;

    // Returns when input may be waiting, or once the deadline has passed.
    virtual void waitForInput(MidiTime deadline) = 0;

    // False once the device went away: unplugged, the other end closed, a send failed.
    virtual bool alive() const = 0;

    // Tries to get the connection back (device reopened, ports reconnected); the caller
    // discards whatever it had of the old one.
    virtual void recover() {}

    // The clock of waitForInput; a test's stream has its own.
    virtual MidiTime now() const { return std::chrono::steady_clock::now(); }
};
