// SPDX-License-Identifier: GPL-3.0-or-later
// korva-grid-bench: the Patch window's + of part 1's Level held down with Auto-Send on,
// from 0 until it shows 127, over a pseudo-terminal to korva-instrument (paced as a MIDI
// cable), on the platform the environment gives (offscreen unless QT_QPA_PLATFORM says
// otherwise). The wall time from the press to the last message heard is set against the
// cable time of the 127 DT1s and their gaps, and against the held button's own pace (the
// first repeat after 400 ms, then one every 80 ms). A step not heard, or heard out of
// order, is a failure: status 1.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "instrument/instrument_memory.h"
#include "midi/mpu_port.h"
#include "platform/qt/test_seam.h"
#include "ports/emulated_mpu.h"
#include "ports/ports.h"
#include "program/edit_state.h"
#include "resources/patch_layout.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "support/peer_process.h"
#include "ui/app/patch_commands.h"
#include "ui/app/patch_window.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int Steps = 127;
constexpr int ParameterDt1Bytes = 11;
constexpr double FirstRepeatMs = 400, RepeatMs = 80; // the held button's pace
constexpr std::uint8_t Device = 0x10, Model = 0x2B;

int failures = 0;

void failed(const std::string& why) {
    ++failures;
    std::fprintf(stderr, "korva-grid-bench: FAILED: %s\n", why.c_str());
}

fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() /
           ("korva-grid-bench-" + std::to_string(getpid()) + "-" + name);
}

// The values of part 1's Level the instrument heard, in order (10 05 07).
std::vector<int> heardLevels(const fs::path& log) {
    std::ifstream in(log);
    std::vector<int> levels;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("F0 41 10 2B 12 10 05 07 ", 0) == 0)
            levels.push_back(std::stoi(line.substr(24, 2), nullptr, 16));
    return levels;
}

std::string shown(HWND dialog, int id) {
    char text[32] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

} // namespace

int main() {
    const HINSTANCE instance = startTestWindowSystem({findDialog, findMenu, findImage});
    answerUnexpectedBoxes(IDOK);
    PeerProcess instrument;
    const fs::path memory = scratch("memory"), log = scratch("heard");
    std::string error;
    if (!saveInstrumentMemory(VirtualInstrument(), memory.string(), error) ||
        !instrument.start({KORVA_INSTRUMENT, "--pty", scratch("pty").string(), "--memory",
                           memory.string(), "--log", log.string()},
                          error)) {
        std::printf("skipped: korva-instrument did not start (%s)\n", error.c_str());
        return 0;
    }
    const std::string ready = instrument.waitForLine("ready ", 30s);
    std::unique_ptr<MpuPortIo> port =
        ready.empty() ? nullptr : openMidiBackend(ready.substr(6), error);
    if (!port) {
        failed("no port to the instrument: " + error);
        return 1;
    }
    setMpuPortIo(port.get());
    editState.modelId = Model;
    editState.deviceId = Device;
    editState.autoSend = 1;
    editedPatch.assign(PackedPatchSize, 0); // every part's level 0

    constexpr int cell = patchCellOf(PatchPart::Level, 1);
    Milliseconds held{}, lastHeard{};
    expectModal([&](HWND dialog) {
        const HWND plus = GetDlgItem(dialog, patchCellId(cell, 2));
        RECT rect{};
        GetWindowRect(plus, &rect);
        const auto start = Clock::now();
        pressMouse(plus, (rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);
        while (shown(dialog, patchCellId(cell, 1)) != "127" && Clock::now() - start < 60s)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        releaseMouse(plus, (rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);
        held = Clock::now() - start;
        while (heardLevels(log).size() < Steps && Clock::now() - start < 70s)
            std::this_thread::sleep_for(1ms);
        lastHeard = Clock::now() - start;
        click(dialog, OkButton);
    });
    DialogBox(instance, "PATCHBOX", nullptr, patchBoxProc);

    const std::vector<int> levels = heardLevels(log);
    for (int step = 0; step < Steps; ++step)
        if (step >= static_cast<int>(levels.size()) ||
            levels[static_cast<std::size_t>(step)] != step + 1) {
            failed("step " + std::to_string(step + 1) + " was not heard in its place");
            break;
        }
    const Milliseconds cable = Milliseconds(MidiByteTime) * (Steps * ParameterDt1Bytes) +
                               Milliseconds(DefaultSysexGapMs) * Steps;
    const double pace = FirstRepeatMs + RepeatMs * (Steps - 1);
    std::printf("A held + on Level, 0 to 127 with Auto-Send on, over a pseudo-terminal:\n");
    std::printf(
        "  %d steps, %zu DT1s heard; shown at 127 after %.0f ms, last heard after %.0f ms\n", Steps,
        levels.size(), held.count(), lastHeard.count());
    std::printf("  cable time of the messages and gaps %.0f ms: ratio %.2f\n", cable.count(),
                lastHeard.count() / cable.count());
    std::printf("  the held button's own pace %.0f ms: ratio %.2f\n", pace,
                lastHeard.count() / pace);
    setMpuPortIo(nullptr);
    port.reset();
    instrument.stop();
    fs::remove(memory);
    fs::remove(log);
    for (const std::string& failure : takeSeamFailures())
        failed(failure);
    stopTestWindowSystem();
    return failures > 0 ? 1 : 0;
}
