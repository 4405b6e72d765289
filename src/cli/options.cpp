/*
 * Turns the command line into ProgramOptions in one pass that also compacts argv. Defaults and the
 * environment's port are set first, so that arguments read later override them. Options with a
 * value go through a table whose functions store it or set options.error, and the first error ends
 * the pass. Arguments not recognised are moved to the front of argv for the windowing system.
 */
#include "cli/options.h"

#include <cstdlib>
#include <cstring>

#include "ports/ports.h"

const char UsageText[] =
    "Usage: korva [--midi PORT] [--midi-gap MS] [--midi-log FILE] [--list-midi] [--help]\n"
    "\n"
    "KORVA, a timbre editor and librarian for Roland U-series instruments.\n"
    "\n"
    "  --midi PORT      the MIDI interface to use (default: sim, the built-in\n"
    "                   virtual instrument); also taken from KORVA_MIDI:\n"
    "                     sim, raw:DEVICE, rtmidi:NAME, ioport\n"
    "  --midi-gap MS    least time between two exclusive messages sent (default 20,\n"
    "                   0 to 500); not for sim\n"
    "  --midi-log FILE  write every byte to and from the interface to FILE\n"
    "  --list-midi      list the MIDI ports found, one a line, as --midi takes them\n"
    "  --startup-report start, print the time of the first paint and the memory\n"
    "                   in use, and quit (for korva-startup-bench)\n"
    "  --help           show this text\n";

namespace {

// "-1", "12x", "" and values out of range are refused.
bool takeGap(ProgramOptions& options, const char* value) {
    char* end = nullptr;
    const long gap = std::strtol(value, &end, 10);
    // strtol() would skip spaces and take a sign, so the first character must be a digit, which
    // refuses "" as well. A number too large for long comes back as LONG_MAX and fails the upper
    // limit.
    if (*value < '0' || *value > '9' || *end != '\0' || gap > MaxSysexGapMs) {
        options.error = std::string("--midi-gap needs a number of milliseconds from 0 to ") +
                        std::to_string(MaxSysexGapMs) + ", not \"" + value + "\"";
        return false;
    }
    options.midiGapMs = static_cast<int>(gap);
    return true;
}

bool takePort(ProgramOptions& options, const char* value) {
    options.midiPort = value;
    return true;
}

bool takeLog(ProgramOptions& options, const char* value) {
    options.midiLog = value;
    return true;
}

struct ValueOption {
    const char* name;
    const char* valueName; // for the message when it is missing
    // Stores the value, or sets options.error and returns false.
    bool (*take)(ProgramOptions& options, const char* value);
};

const ValueOption ValueOptions[] = {
    {"--midi", "PORT", takePort},
    {"--midi-gap", "MS", takeGap},
    {"--midi-log", "FILE", takeLog},
};

// The value of "--name=value", or null when argument is not that option.
const char* inlineValue(const char* argument, const char* name) {
    const std::size_t length = std::strlen(name);
    // The '=' must follow the name at once, so "--midi-gap=5" is not taken for "--midi". "--midi="
    // gives an empty value, not null.
    if (std::strncmp(argument, name, length) != 0 || argument[length] != '=') return nullptr;
    return argument + length + 1;
}

} // namespace

ProgramOptions parseProgramOptions(int& argc, char** argv, const char* environmentPort) {
    ProgramOptions options;
    // An empty environment variable counts as not set.
    options.midiPort = environmentPort && *environmentPort ? environmentPort : DefaultMidiBackend;
    options.midiGapMs = DefaultSysexGapMs;
    // The next free place in argv, after the program's name. It never passes i, so no argument is
    // overwritten before it is read: "korva --midi sim -platform xcb" becomes "korva -platform
    // xcb".
    int kept = 1;
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            options.showUsage = true;
            continue;
        }
        if (std::strcmp(argument, "--list-midi") == 0) {
            options.listMidi = true;
            continue;
        }
        if (std::strcmp(argument, "--startup-report") == 0) {
            options.startupReport = true;
            continue;
        }
        bool known = false;
        for (const ValueOption& option : ValueOptions) {
            const char* value = inlineValue(argument, option.name);
            if (!value && std::strcmp(argument, option.name) == 0) {
                if (i + 1 >= argc) {
                    options.error = std::string(option.name) + " needs a " + option.valueName;
                    break;
                }
                // The next argument is taken whatever it looks like, even with leading dashes, and
                // the loop then skips it.
                value = argv[++i];
            }
            if (!value) continue;
            known = true;
            option.take(options, value);
            break;
        }
        // A missing value also leaves known false, so the error is checked too.
        if (!known && options.error.empty()) argv[kept++] = argv[i];
    }
    argc = kept;
    // argv stays null-terminated, as C and C++ promise; kept is at most the old argc, so this
    // place exists.
    argv[argc] = nullptr;
    return options;
}
