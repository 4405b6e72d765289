// The program's entry: options, the MIDI backend, the windowing system, start-up.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/options.h"
#include "app/startup.h"
#include "midi/mpu_port.h"
#include "ports/ports.h"
#include "resources/resources.h"

namespace {

constexpr int UsageError = 2;

} // namespace

int main(int argc, char** argv) {
    // argc goes in by reference and argv is compacted in place, so the window system started below
    // sees only the arguments the parser did not take.
    const ProgramOptions options = parseProgramOptions(argc, argv, std::getenv("KORVA_MIDI"));
    if (options.showUsage) {
        std::fputs(UsageText, stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "korva: %s\n%s", options.error.c_str(), UsageText);
        return UsageError;
    }
    std::string error;
    std::unique_ptr<MpuPortIo> port = openMidiBackend(options.midiPort, error);
    if (!port) {
        std::fprintf(stderr, "korva: %s\n", error.c_str());
        return UsageError;
    }
    // The global pointer only borrows the backend: port owns it, has to outlive runProgram, and is
    // unhooked before the return frees it.
    setMpuPortIo(port.get());

    HINSTANCE instance = startWindowSystem(argc, argv, {findDialog, findMenu, findImage});
    const int exitCode = runProgram(instance);
    stopWindowSystem();
    setMpuPortIo(nullptr);
    return exitCode;
}
