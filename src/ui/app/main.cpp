// The program's entry: options, the MIDI backend, the windowing system, start-up.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cli/midi_setup.h"
#include "cli/options.h"
#include "midi/mpu_port.h"
#include "resources/resources.h"
#include "ui/app/startup.h"
#include "ui/app/startup_report.h"

namespace {

constexpr int UsageError = 2;

} // namespace

int main(int argc, char** argv) {
    const ProgramOptions options = parseProgramOptions(argc, argv, std::getenv("KORVA_MIDI"));
    if (options.showUsage) {
        std::fputs(UsageText, stdout);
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
    if (!port) {
        std::fprintf(stderr, "korva: %s\n", error.c_str());
        return UsageError;
    }
    setMpuPortIo(port.get());
    startupReportRequested = options.startupReport;

    HINSTANCE instance = startWindowSystem(argc, argv, {findDialog, findMenu, findImage});
    const int exitCode = runProgram(instance);
    stopWindowSystem();
    setMpuPortIo(nullptr);
    return exitCode;
}
