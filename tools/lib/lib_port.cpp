// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/lib_port.h"

#include <cstdlib>

#include "files/settings.h"

// Merges the command line, the environment and the settings file into one LibPort. Its link is
// left at the defaults, and the caller must fill it in before any exchange.
LibPort chooseLibPort(const std::string& midi, int midiGapMs, bool midiGapGiven, std::FILE* err,
                      bool progress) {
    Settings settings;
    std::string error;
    if (!loadSettings(settingsPath(), settings, error))
        std::fprintf(err, "korva-lib: %s\n", error.c_str());
    LibPort port{midi, {}, {}, err, progress};
    const char* environment = std::getenv("KORVA_MIDI");
    // A KORVA_MIDI that is set but empty counts as not set.
    if (port.name.empty() && environment && *environment) port.name = environment;
    if (port.name.empty())
        port.name = settings.midiPort.empty() ? DefaultMidiBackend : settings.midiPort;
    port.settings.sysexGapMs = midiGapGiven ? midiGapMs : settings.midiGapMs;
    return port;
}
