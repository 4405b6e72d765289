// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/midi_setup.h"

#include "ports/midi_log.h"
#include "ports/ports.h"

// Opens the backend the options name, with their exclusive gap, and puts the log in front of it
// only when a log file was given; a null port is returned before the log is tried.
std::unique_ptr<MpuPortIo> openProgramMidi(const ProgramOptions& options, std::string& error) {
    MidiSettings settings;
    settings.sysexGapMs = options.midiGapMs;
    std::unique_ptr<MpuPortIo> port = openMidiBackend(options.midiPort, settings, error);
    if (!port || options.midiLog.empty()) return port;
    return MidiLog::open(std::move(port), options.midiLog, error);
}

void printMidiPorts(std::FILE* out) {
    for (const std::string& port : listMidiPorts())
        std::fprintf(out, "%s\n", port.c_str());
}
