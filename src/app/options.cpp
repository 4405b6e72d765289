/*
 * Splits the command line into the program's own options and the rest, which stays in argv for the
 * window system.
 */
#include "app/options.h"

#include <cstring>

#include "ports/ports.h"

const char UsageText[] = "Usage: korva [--midi PORT] [--help]\n"
                         "\n"
                         "KORVA, a timbre editor and librarian for Roland U-series instruments.\n"
                         "\n"
                         "  --midi PORT   the MIDI interface to use (default: sim, the built-in\n"
                         "                virtual instrument); also taken from KORVA_MIDI\n"
                         "  --help        show this text\n";

namespace {

constexpr char MidiOption[] = "--midi";

bool startsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

} // namespace

ProgramOptions parseProgramOptions(int& argc, char** argv, const char* environmentPort) {
    ProgramOptions options;
    // An empty KORVA_MIDI counts as unset. Each --midi found later overwrites this value, so the
    // last one wins.
    options.midiPort = environmentPort && *environmentPort ? environmentPort : DefaultMidiBackend;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            options.showUsage = true;
        } else if (std::strcmp(argument, MidiOption) == 0) {
            if (i + 1 >= argc) {
                options.error = "--midi needs a PORT";
                break;
            }
            options.midiPort = argv[++i];
        } else if (startsWith(argument, "--midi=")) {
            options.midiPort = argument + std::strlen("--midi=");
        } else {
            // Unknown arguments move down over the ones taken: "korva --midi sim -platform xcb"
            // becomes "korva -platform xcb" with argc 3. kept never passes i, so nothing unread is
            // overwritten.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    // argv keeps its closing null at the new, possibly shorter, length.
    argv[argc] = nullptr;
    return options;
}
