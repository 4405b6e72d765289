// SPDX-License-Identifier: GPL-3.0-or-later
// Outgoing MIDI bytes gathered into whole messages, for a backend that takes messages
// rather than bytes (RtMidi): an exclusive message goes whole from F0 to F7, a
// real-time byte at once, wherever it comes; running status is written out in full.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class MidiMessageAssembler {
  public:
    using Sink = std::function<void(std::span<const std::uint8_t> message)>;
    static constexpr std::size_t MaxExclusive = 65536; // longer ones are dropped at their F7

    explicit MidiMessageAssembler(Sink sink) : sink_(std::move(sink)) {}
    void push(std::uint8_t byte);

  private:
    void complete();

    Sink sink_;
    std::vector<std::uint8_t> message_; // the message being gathered
    std::size_t expected_ = 0;          // its length, for a channel or common message
    std::uint8_t runningStatus_ = 0;
    bool exclusive_ = false;
    bool overlong_ = false;
};
