// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/options.h"

#include <cstdlib>
#include <cstring>

#include "ports/ports.h"

// Turns the command line into a ProgramOptions and takes the program's own arguments out of argv,
// leaving the plain ones and Qt's for the windowing system. parseProgramOptions tries the flags,
// then the ValueOptions table, whose functions store or refuse a value, then plain arguments, and
// last windowSystemArguments. The first problem goes into options.error and ends the loop, so the
// caller has to look there before using the rest.
const char UsageText[] =
    "Usage: korva [--midi PORT] [--midi-gap MS] [--midi-log FILE] [--list-midi] [--version]\n"
    "             [--help]\n"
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
    "  --user-folder    work in $XDG_DATA_HOME/korva (default ~/.local/share/korva),\n"
    "                   made on first start with krv.cfg and tone card files\n"
    "  --version        print the version and quit\n"
    "  --help           show this text\n";

namespace {

// "-1", "12x", "" and values out of range are refused.
bool takeGap(ProgramOptions& options, const char* value) {
    char* end = nullptr;
    const long gap = std::strtol(value, &end, 10);
    // The test for a leading digit refuses what strtol would let by: "", "-1", "+5" and " 20". A
    // number too large for a long comes back as LONG_MAX and fails the upper limit.
    if (*value < '0' || *value > '9' || *end != '\0' || gap > MaxSysexGapMs) {
        options.error = std::string("--midi-gap needs a number of milliseconds from 0 to ") +
                        std::to_string(MaxSysexGapMs) + ", not \"" + value + "\"";
        return false;
    }
    options.midiGapMs = static_cast<int>(gap);
    // The default sits in midiGapMs too, so the value alone cannot show whether the user gave one.
    options.midiGapGiven = true;
    return true;
}

// "--midi=" is refused: taken as no --midi, it would open another port than asked.
bool takePort(ProgramOptions& options, const char* value) {
    if (*value == '\0') {
        options.error = "--midi needs a PORT";
        return false;
    }
    options.midiPort = value;
    return true;
}

// An empty FILE is accepted and means no log, as openProgramMidi tests for it.
bool takeLog(ProgramOptions& options, const char* value) {
    options.midiLog = value;
    return true;
}

// take stores the value or sets options.error; the parser goes by error and ignores the result.
struct ValueOption {
    const char* name;
    const char* valueName; // for the message when it is missing
    bool (*take)(ProgramOptions& options, const char* value);
};

const ValueOption ValueOptions[] = {
    {"--midi", "PORT", takePort},
    {"--midi-gap", "MS", takeGap},
    {"--midi-log", "FILE", takeLog},
};

// Qt's own options, for the windowing system; those that take a value take the
// next argument, and only -style and -stylesheet take "=value" as well: Qt leaves
// "-platform=offscreen" unread, so it is refused here rather than half taken.
struct WindowSystemOption {
    const char* name;
    bool takesValue;
    bool takesInlineValue;
};

const WindowSystemOption WindowSystemOptions[] = {
    {"-platform", true, false},
    {"-platformpluginpath", true, false},
    {"-platformtheme", true, false},
    {"-plugin", true, false},
    {"-qwindowgeometry", true, false},
    {"-qwindowicon", true, false},
    {"-qwindowtitle", true, false},
    {"-session", true, false},
    {"-display", true, false},
    {"-geometry", true, false},
    {"-style", true, true},
    {"-stylesheet", true, true},
    {"-reverse", false, false},
    {"-nograb", false, false},
    {"-dograb", false, false},
    {"-sync", false, false},
    {"-widgetcount", false, false},
};

constexpr int InlineValueRefused = -1;

// How many arguments from argv[i] on are one of Qt's options: 0 when none is,
// InlineValueRefused for "-name=value" of an option Qt takes only as "-name value".
int windowSystemArguments(int argc, char** argv, int i) {
    const char* argument = argv[i];
    for (const WindowSystemOption& option : WindowSystemOptions) {
        const std::size_t length = std::strlen(option.name);
        // A matching start is not enough: "-platformtheme" also begins with "-platform", so the
        // character after the name decides, and the loop goes on to the longer entry.
        if (std::strncmp(argument, option.name, length) != 0) continue;
        // A value option that comes last counts as 1, so the caller does not move an argument past
        // the end.
        if (argument[length] == '\0') return option.takesValue && i + 1 < argc ? 2 : 1;
        // "-style=fusion" gives 1 and "-platform=offscreen" InlineValueRefused; "-sync=1" falls
        // through to 0 and ends as an unknown option.
        if (option.takesValue && argument[length] == '=')
            return option.takesInlineValue ? 1 : InlineValueRefused;
    }
    return 0;
}

// The value of "--name=value", or null when argument is not that option.
const char* inlineValue(const char* argument, const char* name) {
    const std::size_t length = std::strlen(name);
    // The "=" must follow the name at once, so "--midi-gap=5" is not read as --midi, whatever the
    // order of the table.
    if (std::strncmp(argument, name, length) != 0 || argument[length] != '=') return nullptr;
    return argument + length + 1;
}

} // namespace

// Rewrites argc and argv in place; argv needs the closing null entry that main's has.
ProgramOptions parseProgramOptions(int& argc, char** argv, const char* environmentPort) {
    ProgramOptions options;
    // A KORVA_MIDI that is set but empty counts as not set.
    options.midiPort = environmentPort && *environmentPort ? environmentPort : DefaultMidiBackend;
    options.midiGapMs = DefaultSysexGapMs;
    // The next free place in argv, after the program's name. It never passes i, so moving an
    // argument down overwrites none that is still unread.
    int kept = 1;
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            // Parsing goes on after a request like this, so a later bad argument can set error
            // beside it.
            options.showUsage = true;
            continue;
        }
        if (std::strcmp(argument, "--list-midi") == 0) {
            options.listMidi = true;
            continue;
        }
        if (std::strcmp(argument, "--user-folder") == 0) {
            options.userFolder = true;
            continue;
        }
        // For korva-startup-bench alone, which is not installed: left out of the usage text.
        if (std::strcmp(argument, "--startup-report") == 0) {
            options.startupReport = true;
            continue;
        }
        if (std::strcmp(argument, "--version") == 0) {
            options.showVersion = true;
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
                // Taken as the value even when it begins with a dash: "--midi-gap -1" reaches
                // takeGap, which refuses it.
                value = argv[++i];
            }
            if (!value) continue;
            known = true;
            // An option given twice is taken twice, and the last value holds.
            option.take(options, value);
            break;
        }
        // A missing value leaves known false, so error is tested as well; otherwise the option
        // would be looked up among Qt's.
        if (known || !options.error.empty()) continue;
        if (argument[0] != '-') {
            argv[kept++] = argv[i];
            continue;
        }
        const int passed = windowSystemArguments(argc, argv, i);
        if (passed == InlineValueRefused) {
            // The "=" is sure to be there, as InlineValueRefused is returned only where one was
            // found. "-platform=offscreen" is told to be written "-platform offscreen".
            const std::string name(argument, std::strchr(argument, '='));
            options.error = "\"" + name + "\" takes its value as the next argument: \"" + name +
                            " " + (std::strchr(argument, '=') + 1) + "\"";
            break;
        }
        if (passed == 0) {
            options.error = std::string("unknown option \"") + argument + "\"";
            break;
        }
        for (int k = 0; k < passed; ++k)
            argv[kept++] = argv[i + k];
        // The loop adds the last step itself: an option at 3 with its value at 4 leaves i at 4,
        // and the next round starts at 5.
        i += passed - 1;
    }
    // After an error this also cuts off the arguments not yet looked at.
    argc = kept;
    argv[argc] = nullptr;
    return options;
}
