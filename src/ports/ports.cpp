// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/ports.h"

#include "ports/raw_midi.h"
#include "ports/sim/simulated_mpu.h"
#ifdef KORVA_HAVE_RTMIDI
#include "ports/rtmidi_port.h"
#endif
#ifdef KORVA_HAVE_IOPORT
#include "ports/ioport.h"
#endif

namespace {

// Opens a MIDI port from a text such as "raw:PATH" by looking its name up in one table. The text
// before the first colon picks a row, and the rest goes to that row's open function, which gives
// back an MpuPortIo or null. The raw and RtMidi rows open a byte stream and wrap it in an
// EmulatedMpu; the other rows give a port directly. Listing and the error texts walk the same
// table, so a new row is parsed, listed and named without further changes.
std::unique_ptr<MpuPortIo> openSim(const std::string&, const MidiSettings&, std::string&) {
    return std::make_unique<SimulatedMpu>();
}

// Takes only the exclusive gap from the settings; whatever else the timing holds keeps its
// default.
EmulatedMpuTiming timingOf(const MidiSettings& settings) {
    EmulatedMpuTiming timing;
    timing.sysexGap = std::chrono::milliseconds(settings.sysexGapMs);
    return timing;
}

std::unique_ptr<MpuPortIo> openRaw(const std::string& path, const MidiSettings& settings,
                                   std::string& error) {
    std::unique_ptr<RawMidiStream> stream = RawMidiStream::open(path, error);
    if (!stream) return nullptr;
    return std::make_unique<EmulatedMpu>(std::move(stream), timingOf(settings));
}

#ifdef KORVA_HAVE_RTMIDI
std::unique_ptr<MpuPortIo> openRtMidi(const std::string& name, const MidiSettings& settings,
                                      std::string& error) {
    std::unique_ptr<MidiStream> stream = openRtMidiStream(name, error);
    if (!stream) return nullptr;
    return std::make_unique<EmulatedMpu>(std::move(stream), timingOf(settings));
}
#endif

#ifdef KORVA_HAVE_IOPORT
std::unique_ptr<MpuPortIo> openIoPort(const std::string&, const MidiSettings&, std::string& error) {
    return openMpuIoPort(error);
}
#endif

// The optional rows exist only when their backend is built in; without it, its name is reported as
// unknown.
const MidiBackend Backends[] = {
    {"sim", false, "simulated MPU-401 with a virtual U-series instrument (model 0x2B, device 17)",
     openSim, nullptr},
    {"raw", true, "raw MIDI device: raw:/dev/snd/midiC1D0, raw:/dev/midi1, a serial port or a pty",
     openRaw, listRawMidiDevices},
#ifdef KORVA_HAVE_RTMIDI
    {"rtmidi", true, "ALSA sequencer or JACK MIDI port whose name contains NAME: rtmidi:NAME",
     openRtMidi, listRtMidiPorts},
#endif
#ifdef KORVA_HAVE_IOPORT
    {"ioport", false, "the MPU-401 itself at I/O ports 0x330/0x331 (needs the privilege)",
     openIoPort, nullptr},
#endif
};

std::string backendNames() {
    std::string names;
    for (const MidiBackend& backend : Backends) {
        if (!names.empty()) names += ", ";
        names += backend.name;
        if (backend.takesArgument) names += ":...";
    }
    return names;
}

} // namespace

std::span<const MidiBackend> midiBackends() {
    return Backends;
}

std::unique_ptr<MpuPortIo> openMidiBackend(const std::string& port, const MidiSettings& settings,
                                           std::string& error) {
    // Only the first colon splits: "rtmidi:Synth:in" gives the name "rtmidi" and the argument
    // "Synth:in". Without a colon, substr takes the whole text as the name.
    const std::size_t colon = port.find(':');
    const std::string name = port.substr(0, colon);
    const bool hasArgument = colon != std::string::npos;
    const std::string argument = hasArgument ? port.substr(colon + 1) : std::string();
    for (const MidiBackend& backend : Backends) {
        if (name != backend.name) continue;
        // "raw" and "raw:" both end here, since either way the argument is empty.
        if (backend.takesArgument && argument.empty()) {
            error = "MIDI port \"" + name + "\" needs an argument: " + name + ":...";
            return nullptr;
        }
        // Looks at the colon rather than the argument, so that "sim:" is refused too.
        if (!backend.takesArgument && hasArgument) {
            error = "MIDI port \"" + name + "\" takes no argument";
            return nullptr;
        }
        // Drops the text of an earlier attempt, so that whatever error holds afterwards comes from
        // this open.
        error.clear();
        return backend.open(argument, settings, error);
    }
    error = "unknown MIDI port \"" + port + "\" (available: " + backendNames() + ")";
    return nullptr;
}

std::unique_ptr<MpuPortIo> openMidiBackend(const std::string& port, std::string& error) {
    return openMidiBackend(port, MidiSettings{}, error);
}

std::vector<std::string> listMidiPorts() {
    std::vector<std::string> ports;
    for (const MidiBackend& backend : Backends) {
        // Without a list function the bare name is shown, with no attempt to open it.
        if (backend.list)
            backend.list(ports);
        else
            ports.push_back(backend.name);
    }
    return ports;
}
