// The MIDI backends, chosen by name: each gives the MPU-401 driver an MpuPortIo.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "midi/mpu_port_io.h"

constexpr const char* DefaultMidiBackend = "sim";

struct MidiBackend {
    const char* name;        // as given to --midi, before any ":"
    bool takesArgument;      // "name:ARGUMENT", e.g. a device path
    const char* description; // one line for --list-midi
    std::unique_ptr<MpuPortIo> (*open)(const std::string& argument, std::string& error);
};

// Every backend built into this program, in the order --list-midi shows them.
std::span<const MidiBackend> midiBackends();

// port is "name" or "name:argument", as given to --midi. Null with a message for the user in error
// when the name is unknown, its argument is wrong, or the backend cannot be opened.
std::unique_ptr<MpuPortIo> openMidiBackend(const std::string& port, std::string& error);
