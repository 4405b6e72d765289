// SPDX-License-Identifier: GPL-3.0-or-later
// Virtual RtMidi ports NAME:in and NAME:out that other programs connect to, as
// korva-instrument offers them: what arrives is kept with its time of arrival.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ports/rtmidi_port.h"

class VirtualMidiPorts {
  public:
    using Clock = std::chrono::steady_clock;
    struct Arrival {
        Clock::time_point at;
        std::vector<std::uint8_t> bytes; // one whole message
    };

    // Null with the reason in error when the ports cannot be made.
    static std::unique_ptr<VirtualMidiPorts> open(RtMidiSystem system, const std::string& name,
                                                  std::string& error);
    virtual ~VirtualMidiPorts() = default;

    // What arrived, waiting for the first arrival until the deadline.
    virtual std::deque<Arrival> wait(Clock::time_point deadline) = 0;
    // False with the reason in error when the message could not go out.
    virtual bool send(std::span<const std::uint8_t> message, std::string& error) = 0;
};
