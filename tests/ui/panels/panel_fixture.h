// SPDX-License-Identifier: GPL-3.0-or-later
// What the panel tests share: the windowing system started once per test program,
// and a fixture that runs the real program (start-up, About box, message loop) on
// the simulated instrument in a fresh directory, doing one step each time the
// program's loop waits.
#pragma once

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/qt/test_seam.h"
#include "platform/window_system.h"
#include "ports/sim/simulated_mpu.h"
#include "support/temp_directory.h"

using Step = std::function<void()>;

// The program's instance in a test program that links this fixture: the windowing
// system is started once for the whole program, on the offscreen platform.
HINSTANCE programInstance();
// A second run of the program in one process starts from a new windowing system, as
// a new process would: its class is registered afresh, with the brush of that run.
void restartIfProgramRan();

// One single-parameter message the instrument received: the part and the byte.
struct Sent {
    int part;
    int offset;
    int value;
    bool operator==(const Sent&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Sent& sent);

class PanelTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program, closes the About box with Enter, runs the steps in turn
    // whenever the program's loop waits, then quits through the File menu's Quit.
    void runProgram(std::vector<Step> steps);

    // Auto-Send on for part 1 and the log emptied, as after Options > Auto-Send.
    void autoSendOn();
    // The single-parameter messages received since the log was last emptied.
    std::vector<Sent> sent();
    std::size_t receivedCount() { return sim_.instrument().receivedMessages().size(); }
    void forgetSent() { sim_.instrument().clearLog(); }

    bool withConfig_ = true; // krv.cfg in the directory, so the panels get their colours
    std::vector<ModalScript> startBoxes_; // boxes shown before the About box
    TempDirectory directory_;
    SimulatedMpu sim_;

  private:
    // The user's settings go to the test's directory, never to the user's own.
    std::string savedConfig_;
    bool hadConfig_ = false;
};

// A menu command as the menu bar gives it.
void menuCommand(int command);
// Clear Timbre, answering its question with OK or Cancel.
void clearTimbre(int answer);

std::string fieldText(HWND panel, int id);
std::uint8_t byteAt(int offset);
int scrollPosition(HWND panel, int id);
// The control with the input focus: its number and whether it lies in the panel.
int focusedId();
bool focusIsIn(HWND window);

// The ways a user closes a message box with OK alone, and a script answering one so.
enum class BoxAnswer { Enter, Space, Escape, Click };
ModalScript answerBoxBy(BoxAnswer answer);

// Clicks on a part of a scroll bar of the panel: press and release.
void clickScrollPart(HWND panel, int id, ScrollPart part);
// Drags the thumb of a scroll bar by the given pixels along the bar.
void dragThumb(HWND panel, int id, std::vector<int> distances);

// The colour on screen at a point inside the panel's own background.
COLORREF panelBackground(HWND panel);

// A tone card file whose tone t is named "NAME t" of type "TYPE t".
void writeToneFile(int card);
