// The program's entry: options, the MIDI backend, the windowing system, start-up.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "cli/midi_setup.h"
#include "cli/options.h"
#include "cli/settings.h"
#include "midi/mpu_port.h"
#include "ports/ports.h"
#include "program/title.h"
#include "resources/resources.h"
#include "ui/app/midi_port_command.h"
#include "ui/app/startup.h"
#include "ui/app/startup_report.h"

namespace {

constexpr int UsageError = 2;
constexpr int NoDisplay = 1;

// --midi or KORVA_MIDI name the port; without them the settings file's is taken.
bool portNamedByUser(int argc, char** argv) {
    const char* environment = std::getenv("KORVA_MIDI");
    if (environment && *environment) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--midi") == 0 || std::strncmp(argv[i], "--midi=", 7) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    std::string settingsError;
    if (!loadSettings(settingsPath(), settings, settingsError))
        std::fprintf(stderr, "korva: %s\n", settingsError.c_str());
    const bool fromSettings = !portNamedByUser(argc, argv) && !settings.midiPort.empty();
    const char* environment = std::getenv("KORVA_MIDI");
    ProgramOptions options =
        parseProgramOptions(argc, argv, fromSettings ? settings.midiPort.c_str() : environment);
    if (options.showUsage) {
        std::fputs(UsageText, stdout);
        return 0;
    }
    if (options.showVersion) {
        std::printf("%s\n", ProgramVersion);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "korva: %s\n%s", options.error.c_str(), UsageText);
        return UsageError;
    }
    if (options.listMidi) {
        printMidiPorts(stdout);
        return 0;
    }
    std::string error;
    std::unique_ptr<MpuPortIo> port = openProgramMidi(options, error);
    // The port remembered from an earlier run may be gone: the program starts on the
    // built-in instrument and says so in a box, for a start from a desktop entry.
    std::string startupProblem;
    if (!port && fromSettings) {
        startupProblem = "MIDI port " + options.midiPort + " cannot be opened: " + error +
                         "\nThe built-in instrument is used.";
        std::fprintf(stderr, "korva: %s\n", startupProblem.c_str());
        options.midiPort = DefaultMidiBackend;
        port = openProgramMidi(options, error);
    }
    if (!port) {
        std::fprintf(stderr, "korva: %s\n", error.c_str());
        // Started from a desktop entry, the program has no terminal to say it on.
        if (!missingDisplay(argc, argv)) {
            startupReportRequested = options.startupReport;
            startWindowSystem(argc, argv, {findDialog, findMenu, findImage});
            beginStartupReport();
            MessageBox(nullptr, error.c_str(), nullptr, MB_OK | MB_ICONSTOP);
            stopWindowSystem();
        }
        return UsageError;
    }
    if (const char* why = missingDisplay(argc, argv)) {
        std::fprintf(stderr, "korva: %s\n", why);
        return NoDisplay;
    }
    adoptProgramMidi(std::move(port), options);
    startupReportRequested = options.startupReport;

    HINSTANCE instance = startWindowSystem(argc, argv, {findDialog, findMenu, findImage});
    beginStartupReport();
    if (!startupProblem.empty())
        MessageBox(nullptr, startupProblem.c_str(), nullptr, MB_OK | MB_ICONSTOP);
    const int exitCode = runProgram(instance);
    stopWindowSystem();
    releaseProgramMidi();
    return exitCode;
}
