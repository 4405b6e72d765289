// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/rtmidi_virtual.h"

#include <RtMidi.h>
#include <condition_variable>
#include <mutex>

namespace {

// Offers a virtual input and output port under one client name and keeps each incoming message
// whole with its time. RtMidi's thread appends to a queue under a mutex, and wait takes the whole
// queue over under the same mutex. Sending bypasses the queue and goes straight to the output
// client.
void ignoreMidiError(RtMidiError::Type, const std::string&, void*) {}

class RtMidiVirtualPorts final : public VirtualMidiPorts {
  public:
    RtMidiVirtualPorts(RtMidi::Api api, const std::string& name) : in_(api, name), out_(api, name) {
        in_.setErrorCallback(ignoreMidiError);
        out_.setErrorCallback(ignoreMidiError);
        in_.ignoreTypes(false, true, true); // exclusive messages in, timing and sensing out
        in_.setCallback(arrive, this);
        in_.openVirtualPort("in");
        out_.openVirtualPort("out");
    }
    // The queue and its mutex are destroyed before the input client, so the port is closed first
    // to stop the callback.
    ~RtMidiVirtualPorts() override { in_.closePort(); }

    std::deque<Arrival> wait(Clock::time_point deadline) override {
        std::deque<Arrival> arrivals;
        std::unique_lock lock(mutex_);
        arrived_.wait_until(lock, deadline, [&] { return !arrivals_.empty(); });
        // The swap hands over everything in order of arrival and leaves an empty queue; after a
        // timeout the result is empty.
        arrivals.swap(arrivals_);
        return arrivals;
    }

    bool send(std::span<const std::uint8_t> message, std::string& error) override {
        try {
            out_.sendMessage(message.data(), message.size());
            return true;
        } catch (const RtMidiError& failure) {
            error = failure.getMessage();
            return false;
        }
    }

  private:
    // On RtMidi's thread.
    static void arrive(double, std::vector<unsigned char>* message, void* self) {
        auto& ports = *static_cast<RtMidiVirtualPorts*>(self);
        {
            std::lock_guard lock(ports.mutex_);
            // Stamped under the lock, so times in the queue never run backwards. The bytes are
            // copied, as the message belongs to RtMidi.
            ports.arrivals_.push_back({Clock::now(), {message->begin(), message->end()}});
        }
        ports.arrived_.notify_one();
    }

    RtMidiIn in_;
    RtMidiOut out_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Arrival> arrivals_;
};

} // namespace

std::unique_ptr<VirtualMidiPorts>
VirtualMidiPorts::open(RtMidiSystem system, const std::string& name, std::string& error) {
    try {
        // The constructor opens the ports, so a throw from it leaves no half-made object behind.
        return std::make_unique<RtMidiVirtualPorts>(
            system == RtMidiSystem::Jack ? RtMidi::UNIX_JACK : RtMidi::LINUX_ALSA, name);
    } catch (const RtMidiError& failure) {
        error = failure.getMessage();
        return nullptr;
    }
}
