// The command line: which MIDI backend to use, or a request for the usage text.
#pragma once

#include <string>

struct ProgramOptions {
    std::string midiPort; // as --midi takes it: "sim", "raw:/dev/midi1", ...
    bool showUsage = false;
    std::string error; // set when the command line cannot be used
};

// --midi PORT (or --midi=PORT) wins over the environment's KORVA_MIDI, which wins
// over the built-in instrument. Arguments the program does not know are left in
// argv for the windowing system (Qt's own -platform and the like).
ProgramOptions parseProgramOptions(int& argc, char** argv, const char* environmentPort);

extern const char UsageText[];
