// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry: options, the MIDI backend, the windowing system, start-up.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "files/settings.h"
#include "files/user_folder.h"
#include "midi/mpu_port.h"
#include "platform/file_system.h"
#include "ports/ports.h"
#include "program/title.h"
#include "resources/resources.h"
#include "ui/app/midi_port_command.h"
#include "ui/app/midi_setup.h"
#include "ui/app/options.h"
#include "ui/app/startup.h"
#include "ui/app/startup_report.h"

namespace {

// Decides how the program starts, then runs it. Settings are loaded first, because the port and
// gap remembered there fill in what the options leave out. Usage, version and port listing return
// before a MIDI backend is opened. The user folder is entered before the backend is opened, and
// both come before the window system, so a failure in either ends the run early with a nonzero
// code. The opened port is handed over before runProgram and released only after the window system
// has stopped.
constexpr int UsageError = 2;
constexpr int NoDisplay = 1;
constexpr int NoUserFolder = 1;

// --midi or KORVA_MIDI name the port; without them the settings file's is taken.
bool portNamedByUser(int argc, char** argv) {
    const char* environment = std::getenv("KORVA_MIDI");
    // An empty KORVA_MIDI counts as unset, so the settings file's port can still be taken.
    if (environment && *environment) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--midi") == 0 || std::strncmp(argv[i], "--midi=", 7) == 0)
            return true;
    return false;
}

// Said on the terminal and, started from a desktop entry, which has none, in a box.
void tellBeforeStart(int argc, char** argv, const ProgramOptions& options,
                     const std::string& text) {
    std::fprintf(stderr, "korva: %s\n", text.c_str());
    // Without a display no box can be shown, and the line on stderr has to do.
    if (missingDisplay(argc, argv)) return;
    startupReportRequested = options.startupReport;
    startWindowSystem(argc, argv, {findDialog, findMenu, findImage});
    beginStartupReport();
    MessageBox(nullptr, text.c_str(), nullptr, MB_OK | MB_ICONSTOP);
    stopWindowSystem();
}

// The installed tone card files lie beside the program, or in its data folder.
std::vector<std::string> toneCardFolders() {
    std::error_code error;
    // The link names the running binary whatever the working directory or argv[0]. If it cannot be
    // read, the list of folders is empty.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const std::filesystem::path folder = program.parent_path();
    // The ".." steps are folded as text, without a look at the disk: /usr/bin with ../share/x
    // becomes /usr/share/x.
    return {folder.string(), (folder / KORVA_DATA_FROM_BINARY).lexically_normal().string()};
}

bool enterUserFolder(std::string& error) {
    const std::string folder = userFolderPath();
    if (!prepareUserFolder(folder, toneCardFolders(), error)) return false;
    if (fileSystem().changeDirectory(folder.c_str())) return true;
    error = "cannot use " + folder;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    Settings settings;
    std::string settingsError;
    if (!loadSettings(settingsPath(), settings, settingsError))
        std::fprintf(stderr, "korva: %s\n", settingsError.c_str());
    // Decides two things: whose port name is parsed, and whether a port that does not open is
    // forgiven further down.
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
    if (!options.midiGapGiven) options.midiGapMs = settings.midiGapMs;
    std::string error;
    // Once this succeeds, relative file names are resolved in the user folder.
    if (options.userFolder && !enterUserFolder(error)) {
        tellBeforeStart(argc, argv, options, "The folder for KORVA cannot be made: " + error);
        return NoUserFolder;
    }
    std::unique_ptr<MpuPortIo> port = openProgramMidi(options, error);
    // The port remembered from an earlier run may be gone: the program starts on the
    // built-in instrument and says so in a box, for a start from a desktop entry.
    std::string startupProblem;
    // Only a remembered port falls back to the default backend. One the user named ends the run
    // with UsageError instead of being replaced.
    if (!port && fromSettings) {
        startupProblem = "MIDI port " + options.midiPort + " cannot be opened: " + error +
                         "\nThe built-in instrument is used.";
        std::fprintf(stderr, "korva: %s\n", startupProblem.c_str());
        options.midiPort = DefaultMidiBackend;
        port = openProgramMidi(options, error);
    }
    if (!port) {
        tellBeforeStart(argc, argv, options, error);
        return UsageError;
    }
    // The port still belongs to this function here, so returning closes it with the unique_ptr.
    // After adoptProgramMidi it takes releaseProgramMidi.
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
