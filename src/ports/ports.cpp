#include "ports/ports.h"

#include "ports/sim/simulated_mpu.h"

namespace {

std::unique_ptr<MpuPortIo> openSim(const std::string&, std::string&) {
    return std::make_unique<SimulatedMpu>();
}

const MidiBackend Backends[] = {
    {"sim", false, "simulated MPU-401 with a virtual U-series instrument (model 0x2B, device 17)",
     openSim},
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

std::unique_ptr<MpuPortIo> openMidiBackend(const std::string& port, std::string& error) {
    const std::size_t colon = port.find(':');
    const std::string name = port.substr(0, colon);
    const bool hasArgument = colon != std::string::npos;
    const std::string argument = hasArgument ? port.substr(colon + 1) : std::string();
    for (const MidiBackend& backend : Backends) {
        if (name != backend.name) continue;
        if (backend.takesArgument && argument.empty()) {
            error = "MIDI port \"" + name + "\" needs an argument: " + name + ":...";
            return nullptr;
        }
        if (!backend.takesArgument && hasArgument) {
            error = "MIDI port \"" + name + "\" takes no argument";
            return nullptr;
        }
        error.clear();
        return backend.open(argument, error);
    }
    error = "unknown MIDI port \"" + port + "\" (available: " + backendNames() + ")";
    return nullptr;
}
