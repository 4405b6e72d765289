// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the windowing layer share: the windowing system started once
// per test program, a dialog procedure that writes down what it is told, and a
// fixture that closes what a test opened and fails on what the seam saw go wrong.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/qt/test_seam.h"
#include "platform/window_system.h"

// One message a procedure was told: for WM_COMMAND the control number and the
// notification code; for the scroll messages the bar's number, the code and the
// position; for WM_CTLCOLOR the control number and the colour type in id and code;
// for WM_MOVE the new place in id and code.
struct Heard {
    UINT message;
    int id;
    int code;
    int position;
    bool operator==(const Heard&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Heard& heard);

struct RecordingState {
    std::vector<Heard> heard;
    std::vector<std::string> fieldTextAtKillFocus; // the field's text as EN_KILLFOCUS came
    int endOnCommand = 0;         // a modal dialog ends with this command's number (0: never)
    HBRUSH dialogBrush = nullptr; // answered to WM_CTLCOLOR for the dialog itself
    HBRUSH staticBrush = nullptr; // and for its statics, with text colour staticText
    COLORREF staticText = 0;
    std::vector<Heard> frameHeard; // what the frame window's procedure was told
    int paints = 0;                // WM_PAINT of the frame window
};
extern RecordingState recording;

// Records WM_COMMAND, WM_HSCROLL, WM_VSCROLL and WM_CTLCOLOR; lets the focus go to
// the first tab stop; ends a modal dialog on recording.endOnCommand.
LRESULT recordingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The procedure of the frame windows of the class "TESTFRAME" (menu "TESTMENU"):
// records key, character, command, create, destroy and private messages, sets
// the title "painted" on WM_PAINT, leaves the rest to DefWindowProc.
LRESULT frameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Only the messages of one kind, for comparing with a table.
std::vector<Heard> heardOf(UINT message);

// A modeless dialog's template: system font (2 pixels a unit), visible, no title bar.
template <int N>
DialogTemplate modelessTemplate(const char* name, const ControlTemplate (&controls)[N],
                                int width = 160, int height = 100) {
    return {name,    10,      10, width,    height, WS_POPUP | WS_VISIBLE | WS_DLGFRAME,
            nullptr, nullptr, 0,  controls, N};
}

// Stops the layer and starts it again, as a second run in one process does.
void restartWindowSystem();

class PlatformTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A modeless dialog of the recording procedure, destroyed after the test.
    HWND openModeless(const DialogTemplate& dialog, HWND owner = nullptr);
    // A top-level window of the class "TESTFRAME", not yet shown.
    HWND openFrame();
    std::vector<HWND> opened_;
};

constexpr std::uint32_t Child = WS_CHILD | WS_VISIBLE;
