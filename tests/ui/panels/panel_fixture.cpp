// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/panels/panel_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "files/keyboard_config.h"
#include "files/tone_file.h"
#include "midi/mpu_port.h"
#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "ui/app/program_state.h"
#include "ui/app/startup.h"
#include "ui/panels/panel_colours.h"

namespace {

// The offsets below index a whole Roland DT1 message: the command is byte 4, the three address
// bytes are 5 to 7, the single data byte is 8, and the checksum and the end byte bring the size to
// 11.
constexpr std::uint8_t Dt1Command = 0x12;
constexpr std::size_t Dt1ParameterSize = 11;
constexpr int PartByte = 6, OffsetByte = 7, ValueByte = 8;
constexpr int FirstPartAddress = 0x10;

HINSTANCE instance = nullptr;
// Set by programInstance and cleared by startLayer, so a restart happens only after a run.
bool programRan = false; // since the windowing system was started

void startLayer() {
    instance = startTestWindowSystem({findDialog, findMenu, findImage});
    programRan = false;
}

class WindowSystemEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override { startLayer(); }
    void TearDown() override { stopTestWindowSystem(); }
};

// Registered during static initialisation, before the tests run; googletest owns and deletes the
// object, and the variable exists only to make the call.
[[maybe_unused]] auto* const environment =
    ::testing::AddGlobalTestEnvironment(new WindowSystemEnvironment);

} // namespace

void restartIfProgramRan() {
    if (!programRan) return;
    releasePanelColours(); // their brushes go with the layer
    stopTestWindowSystem();
    startLayer();
}

HINSTANCE programInstance() {
    // Handing out the instance counts as a run, since the caller is about to start the program
    // with it.
    programRan = true;
    return instance;
}

std::ostream& operator<<(std::ostream& out, const Sent& sent) {
    return out << "{part " << sent.part << ", offset " << sent.offset << ", value " << sent.value
               << "}";
}

void PanelTest::SetUp() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An unset variable and an empty one are told apart here, so that TearDown can restore either;
    // the text is copied before setenv can invalidate the pointer.
    hadConfig_ = config != nullptr;
    savedConfig_ = config ? config : "";
    setenv("XDG_CONFIG_HOME", (directory_.path() + "/config").c_str(), 1);
    // The collection's, beside the folder the test looks into.
    setenv("XDG_DATA_HOME", (directory_.path() + "-data").c_str(), 1);
    restartIfProgramRan();
    resetProgramState();
    if (withConfig_)
        writeFileBytes(KeyboardConfigName,
                       {VirtualInstrument::DefaultModelId, VirtualInstrument::DefaultDeviceId});
    setMpuPortIo(&sim_);
    forgetShownBoxes();
    offerMessagesTo({});
}

void PanelTest::TearDown() {
    // sim_ dies with the fixture, so the port must let go of it first.
    setMpuPortIo(nullptr);
    for (const std::string& failure : takeSeamFailures())
        ADD_FAILURE() << failure;
    resetProgramState();
    // This folder lies beside directory_, not in it, so it is removed separately; the error code
    // keeps a failed removal from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(directory_.path() + "-data", ignored);
    hadConfig_ ? setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

void PanelTest::runProgram(std::vector<Step> steps) {
    restartIfProgramRan();
    // Start boxes are queued ahead of the About box because they open first. Their scripts are
    // moved out, so a second run in the same test needs startBoxes_ filled again.
    for (ModalScript& box : startBoxes_)
        expectModal(std::move(box));
    expectModal([](HWND) { pressKey(Key::Enter); }); // the About box
    for (Step& step : steps)
        expectIdle(std::move(step));
    // Queued last: two steps give step, step, Quit, and Quit ends the loop so that the call below
    // returns.
    expectIdle([] { menuCommand(CmdQuit); });
    ::runProgram(programInstance());
}

void PanelTest::autoSendOn() {
    editState.selectedPart = 1;
    editState.autoSend = 1;
    forgetSent();
}

std::vector<Sent> PanelTest::sent() {
    std::vector<Sent> result;
    for (const VirtualInstrument::Message& message : sim_.instrument().receivedMessages())
        if (message.size() == Dt1ParameterSize && message[4] == Dt1Command)
            result.push_back({message[PartByte] - FirstPartAddress + 1, message[OffsetByte],
                              message[ValueByte]});
    return result;
}

void menuCommand(int command) {
    // Posted, not sent: the call returns at once and the program's own loop handles the command
    // later.
    PostMessage(editState.mainWindow, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void clearTimbre(int answer) {
    // The script must be waiting before the command opens the box.
    expectModal([answer](HWND box) { click(box, answer); });
    menuCommand(CmdClearTimbre);
}

std::string fieldText(HWND panel, int id) {
    char text[64];
    GetDlgItemText(panel, id, text, sizeof text);
    return text;
}

std::uint8_t byteAt(int offset) {
    return timbreBlock.bytes[offset];
}

int scrollPosition(HWND panel, int id) {
    return GetScrollPos(GetDlgItem(panel, id), SB_CTL);
}

int focusedId() {
    const HWND focus = GetFocus();
    return focus ? GetDlgCtrlID(focus) : 0;
}

bool focusIsIn(HWND window) {
    // Climbs from the focused control through its parents, so the window itself counts as well as
    // anything nested in it.
    for (HWND focus = GetFocus(); focus; focus = GetParent(focus))
        if (focus == window) return true;
    return false;
}

void clickScrollPart(HWND panel, int id, ScrollPart part) {
    const HWND bar = GetDlgItem(panel, id);
    int x = 0, y = 0;
    if (!scrollPartCentre(bar, part, &x, &y))
        ADD_FAILURE() << "scroll bar " << id << " has no such part";
    clickAt(bar, x, y);
}

ModalScript answerBoxBy(BoxAnswer answer) {
    // The answer is captured by value because the script runs after this function has returned.
    return [answer](HWND box) {
        switch (answer) {
        case BoxAnswer::Enter: pressKey(Key::Enter); break;
        case BoxAnswer::Space: pressKey(Key::Space); break;
        case BoxAnswer::Escape: pressKey(Key::Escape); break;
        case BoxAnswer::Click: click(box, IDOK); break;
        }
    };
}

void dragThumb(HWND panel, int id, std::vector<int> distances) {
    const HWND bar = GetDlgItem(panel, id);
    int x = 0, y = 0;
    if (!scrollPartCentre(bar, ScrollPart::Thumb, &x, &y)) {
        ADD_FAILURE() << "scroll bar " << id << " has no thumb";
        return;
    }
    RECT rect;
    GetClientRect(bar, &rect);
    // The longer side gives the direction; a square bar counts as horizontal.
    const bool vertical = rect.bottom - rect.top > rect.right - rect.left;
    pressMouse(bar, x, y);
    // Each distance is measured from the point of the press, not from the previous move: {5, 10}
    // ends 10 pixels away, not 15.
    for (int distance : distances)
        moveMouse(bar, vertical ? x : x + distance, vertical ? y + distance : y);
    // With no distances the button is released where it was pressed.
    const int last = distances.empty() ? 0 : distances.back();
    releaseMouse(bar, vertical ? x : x + last, vertical ? y + last : y);
}

void writeToneFile(int card) {
    char name[ToneFileNameSize];
    toneFileName(static_cast<std::uint8_t>(card), name);
    // The file opens with the leading bytes of its own name as header.
    Bytes bytes(name, name + ToneHeaderSize);
    // All the names come first, then all the types, each in a field of fixed size.
    for (const char* kind : {"NAME", "TYPE"})
        for (int tone = 0; tone < ToneCount; ++tone) {
            // Zero-filled with one spare byte for the terminator, which is not copied: short texts
            // are padded with zeros, and tone 10 gives "NAME 10".
            char field[ToneFieldSize + 1] = {};
            std::snprintf(field, sizeof field, "%s %d", kind, tone);
            bytes.insert(bytes.end(), field, field + ToneFieldSize);
        }
    writeFileBytes(name, bytes);
}
