// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI backends, chosen by name: each gives the MPU-401 driver an MpuPortIo.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "midi/mpu_port_io.h"
#include "ports/emulated_mpu.h"

constexpr const char* DefaultMidiBackend = "sim";

// What the user may set about every backend that sits behind an emulated MPU-401.
struct MidiSettings {
    int sysexGapMs = DefaultSysexGapMs; // least time between two outgoing exclusive messages
};

struct MidiBackend {
    const char* name;        // as given to --midi, before any ":"
    bool takesArgument;      // "name:ARGUMENT", e.g. a device path
    const char* description; // one line for the usage text
    std::unique_ptr<MpuPortIo> (*open)(const std::string& argument, const MidiSettings& settings,
                                       std::string& error);
    // Appends what this backend can open now, in the form --midi takes; null: just the name.
    void (*list)(std::vector<std::string>& ports);
};

// Every backend built into this program, in the order --list-midi shows them.
std::span<const MidiBackend> midiBackends();

// port is "name" or "name:argument", as given to --midi. Null with a message for the user in error
// when the name is unknown, its argument is wrong, or the backend cannot be opened.
std::unique_ptr<MpuPortIo> openMidiBackend(const std::string& port, const MidiSettings& settings,
                                           std::string& error);
std::unique_ptr<MpuPortIo> openMidiBackend(const std::string& port, std::string& error);

// Every port of every backend that can be opened now, one --midi argument each.
std::vector<std::string> listMidiPorts();
