// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: which MIDI backend to use and how, or a request for the usage text
// or the list of MIDI ports.
#pragma once

#include <string>

struct ProgramOptions {
    std::string midiPort;      // as --midi takes it: "sim", "raw:/dev/midi1", ...
    std::string midiLog;       // --midi-log FILE; "" = no log
    int midiGapMs;             // --midi-gap MS: least time between two outgoing exclusive messages
    bool midiGapGiven = false; // else the settings file's midi-gap holds
    bool listMidi = false;
    bool startupReport = false; // --startup-report: measure start-up, then quit
    bool userFolder = false;    // --user-folder: work in the desktop user's folder
    bool showUsage = false;
    bool showVersion = false;
    std::string error; // set when the command line cannot be used
};

// --midi PORT (or --midi=PORT) wins over the environment's KORVA_MIDI, which wins
// over the built-in instrument; every option that takes a value may be written either
// way. The windowing system's own options (Qt's -platform, -style and the like) and
// arguments that are no option are left in argv for it; any other option is an error.
ProgramOptions parseProgramOptions(int& argc, char** argv, const char* environmentPort);

extern const char UsageText[];
