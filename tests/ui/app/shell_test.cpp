// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up, message loop and shutdown, run whole on the offscreen
// platform: each test drives it through the seam as a user would.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "files/keyboard_config.h"
#include "files/tone_file.h"
#include "midi/mpu_port_io.h"
#include "midi/roland_link.h"
#include "model/timbre_block.h"
#include "platform/qt/test_seam.h"
#include "ports/sim/simulated_mpu.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "program/title.h"
#include "resources/resource_ids.h"
#include "support/recorded_boxes.h"
#include "support/temp_directory.h"
#include "ui/app/main_window.h"
#include "ui/app/program_state.h"
#include "ui/app/startup.h"
#include "ui/app/startup_report.h"
#include "ui/panels/panel_colours.h"
#include "ui/panels/panel_fixture.h"
#include "ui/panels/panel_framework.h"

namespace {

// Scripts a user's actions ahead of time, lets the program run through them in this process, and
// checks windows, titles, boxes and exit codes. A test queues its steps first, expectModal for a
// dialog that opens and expectIdle for a loop with nothing to do, and then calls runProgram, which
// returns once a step has asked for Quit. Program state is global, so the Shell fixture resets it
// before and after each test. Tests that make windows of their own do without runProgram and
// handle the quit message themselves.
std::string windowText(HWND window) {
    char text[128];
    GetWindowText(window, text, sizeof text);
    return text;
}

bool anyPanelOpen() {
    const PanelWindows& panels = editState.panels;
    return panels.nameBox || panels.levelBox || panels.pitchBox || panels.vibratoBox ||
           panels.adsrBox;
}

// Posted, not sent: the command waits in the queue until the calling script step has returned to
// the loop.
void quitByMenu() {
    PostMessage(editState.mainWindow, WM_COMMAND, CmdQuit, 0);
}

class Shell : public ::testing::Test {
  protected:
    void SetUp() override {
        restartIfProgramRan();
        resetProgramState();
        forgetShownBoxes();
        offerMessagesTo({});
    }
    void TearDown() override {
        // Scripting trouble noted during the run becomes a failure here. A test that expects such
        // a report takes it first, leaving none for this loop.
        for (const std::string& failure : takeSeamFailures())
            ADD_FAILURE() << failure;
        releasePanelColours(); // a window made outside start-up leaves them set up
        resetProgramState();
    }
    // Start-up reads the first byte as the model id and the second as the device id. Without this
    // file it opens an error box before the About box.
    void writeConfig() { writeFileBytes(KeyboardConfigName, {0x2B, 0x10}); }

    TempDirectory directory_;
};

TEST_F(Shell, NothingButTheMainWindowExistsUntilTheAboutBoxCloses) {
    writeConfig();
    // Guards against a run in which the About box never opens and the checks inside its step are
    // never made.
    bool aboutSeen = false;
    expectModal([&](HWND about) {
        aboutSeen = true;
        EXPECT_EQ(nullptr, editState.adsrButton);
        EXPECT_FALSE(anyPanelOpen());
        // The first paint came before the About box and renewed the title.
        EXPECT_EQ("KORVA V. 3.00 - <untitled>: ", windowText(editState.mainWindow));
        EXPECT_EQ(editState.mainWindow, GetParent(about));
        pressKey(Key::Enter);
    });
    expectIdle([] {
        RECT button;
        GetWindowRect(editState.adsrButton, &button);
        RECT client;
        GetClientRect(editState.mainWindow, &client);
        EXPECT_EQ(80, button.right - button.left);
        EXPECT_EQ(80, button.bottom - button.top);
        EXPECT_EQ("A.D.S.R.", windowText(editState.adsrButton));
        EXPECT_EQ(AdsrButtonId, GetDlgCtrlID(editState.adsrButton));
        EXPECT_EQ(editState.mainWindow, GetParent(editState.adsrButton));
        // The new button must not take the focus, or keys would go to it and not to the main
        // window.
        EXPECT_EQ(editState.mainWindow, GetFocus());
        EXPECT_EQ(0x2B, editState.modelId);
        EXPECT_EQ(0x10, editState.deviceId);
        quitByMenu();
    });
    EXPECT_EQ(0, runProgram(programInstance()));
    EXPECT_TRUE(aboutSeen);
}

TEST_F(Shell, TheTitleOfTheNewWindowLastsOnlyUntilItsFirstPaint) {
    writeConfig();
    registerMainWindowClass(programInstance(),
                            nullptr); // a second registration keeps the first class
    HWND window = CreateWindow(MainWindowClass, CreationTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, 0,
                               programInstance(), nullptr);
    ASSERT_NE(nullptr, window);
    editState.mainWindow = window;
    // The two titles differ in the case of the v: the small one is given at creation, the capital
    // one is written by painting.
    EXPECT_EQ("KORVA v. 3.00", windowText(window));
    // Set before the window is shown, since the paint that follows is what puts the library name
    // in the title.
    copyText(editState.libraryName, TextBufferSize, "ROCK.TMB");
    ShowWindow(window, SW_SHOWMAXIMIZED);
    UpdateWindow(window);
    EXPECT_EQ("KORVA V. 3.00 - ROCK.TMB: ", windowText(window));
    DestroyWindow(window);
    // Its destruction posted the quit message: take it, so the next test starts clean.
    MSG message;
    // Other messages may stand before WM_QUIT, so they are dropped until it comes; message keeps
    // the last one taken for the check below.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message == WM_QUIT) break;
    EXPECT_EQ(static_cast<UINT>(WM_QUIT), message.message);
}

TEST_F(Shell, AMissingConfigurationIsError12WithoutOwnerAndTheProgramRunsOn) {
    std::vector<std::string> texts;
    expectModal([&](HWND box) {
        // A failed ASSERT leaves just this lambda, and the box then stays unanswered.
        ASSERT_TRUE(isMessageBox(box));
        EXPECT_EQ(nullptr, editState.mainWindow); // still being created
        click(box, IDOK);
    });
    expectModal([](HWND) { pressKey(Key::Enter); }); // the About box follows
    expectIdle([] {
        EXPECT_NE(nullptr, editState.adsrButton);
        for (const PanelColour& colour : PanelColours)
            EXPECT_EQ(nullptr, colour.brush) << "no colour scheme without krv.cfg";
        quitByMenu();
    });
    EXPECT_EQ(0, runProgram(programInstance()));
    ASSERT_FALSE(shownBoxes().empty());
    const ShownBox& box = shownBoxes().front();
    EXPECT_EQ(errorText(ErrConfigFile), box.text);
    // No owner is possible yet, since the error comes up before editState.mainWindow is set.
    EXPECT_EQ(nullptr, box.owner);
    EXPECT_EQ("Error", box.caption);
    EXPECT_FALSE(box.ownCaption);
    EXPECT_EQ(MB_OK | MB_ICONSTOP, box.style);
    EXPECT_FALSE(fileExists(KeyboardConfigName)) << "the program never creates krv.cfg";
}

TEST_F(Shell, TheAboutBoxIgnoresEscape) {
    writeConfig();
    // Escape is the step's sole action, so a dialog that ignores it is still open when the step
    // returns; the seam failure expected below is the proof.
    expectModal([](HWND) { pressKey(Key::Escape); });
    expectIdle(quitByMenu);
    EXPECT_EQ(0, runProgram(programInstance()));
    // The seam ends a dialog that its script left open, and says so.
    EXPECT_EQ(std::vector<std::string>{"the script left the dialog PRESENTATION open"},
              takeSeamFailures());
}

TEST_F(Shell, TheAboutBoxClosesOnEnterAndOnOk) {
    writeConfig();
    expectModal([](HWND) { pressKey(Key::Enter); });
    // Posting lets this idle step finish first; the dialog then opens from the loop and the next
    // expectModal meets it.
    expectIdle([] { PostMessage(editState.mainWindow, WM_COMMAND, CmdAbout, 0); });
    expectModal([](HWND about) {
        EXPECT_EQ(RGB(255, 0, 0), pixelAt(about, 2, 2)); // red behind everything
        click(about, OkButton);
    });
    expectIdle(quitByMenu);
    EXPECT_EQ(0, runProgram(programInstance()));
}

TEST_F(Shell, AnUnknownCommandSaysSoInAStopBoxOwnedByTheMainWindow) {
    writeConfig();
    expectModal([](HWND) { pressKey(Key::Enter); });
    // 99 is a command id the main window does not handle. Quit has to work after the box has
    // closed.
    expectIdle([] { PostMessage(editState.mainWindow, WM_COMMAND, 99, 0); });
    expectModal([](HWND box) { click(box, IDOK); });
    expectIdle(quitByMenu);
    EXPECT_EQ(0, runProgram(programInstance()));
    ASSERT_EQ(1u, shownBoxes().size());
    const ShownBox& box = shownBoxes().front();
    EXPECT_EQ("Ancora da fare", box.text);
    EXPECT_EQ("Error", box.caption);
    EXPECT_FALSE(box.ownCaption);
    EXPECT_EQ(MB_OK | MB_ICONSTOP, box.style);
    EXPECT_NE(nullptr, box.owner);
}

TEST_F(Shell, QuitFromTheMenuBarEndsTheProgramWithExitCode0) {
    writeConfig();
    expectModal([](HWND) { pressKey(Key::Enter); });
    expectIdle([] { EXPECT_TRUE(chooseMenuCommand(editState.mainWindow, CmdQuit)); });
    EXPECT_EQ(0, runProgram(programInstance()));
    EXPECT_TRUE(shownBoxes().empty()) << "Quit asks nothing";
}

// A window of the test's own, to see what reaches it through the program's loop.
std::vector<UINT> keyMessages;

// WM_CHAR arrives only if the loop translates the key, so the recorded pair shows that this step
// was not skipped. Quitting on WM_DESTROY is what ends runMessageLoop.
LRESULT recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN || message == WM_CHAR) keyMessages.push_back(message);
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(Shell, AKeyForTheMainWindowPassesThePanelsAndIsTranslated) {
    writeConfig();
    WNDCLASS windowClass{};
    windowClass.windowProc = recordingProc;
    windowClass.instance = programInstance();
    windowClass.className = "keyRecorder";
    RegisterClass(&windowClass);
    HWND window = CreateWindow("keyRecorder", "keys", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                               0, programInstance(), nullptr);
    ASSERT_NE(nullptr, window);
    ShowWindow(window, SW_SHOW);
    // An open panel must not take what is meant for another window.
    editState.panels.adsrBox =
        CreateDialog(programInstance(), "ADSRBOX", window,
                     [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    ASSERT_NE(nullptr, editState.panels.adsrBox);
    keyMessages.clear();
    expectIdle([window] {
        SetFocus(window);
        typeText("a");
    });
    // A second idle step, so the loop has dealt with the typed key before the window goes away.
    expectIdle([window] { DestroyWindow(window); });
    runMessageLoop();
    editState.panels.adsrBox = nullptr;
    EXPECT_EQ((std::vector<UINT>{WM_KEYDOWN, WM_CHAR}), keyMessages);
}

// What one run leaves behind is gone after the reset, as in a new process.
TEST_F(Shell, TheResetLeavesNothingOfTheRunBefore) {
    // A local object: the reset has to detach it, or the program would keep a pointer to it after
    // the test ends.
    SimulatedMpu port;
    // Each piece of state gets a value unlike its cleared one, so a reset that misses it shows in
    // the checks below.
    editState.autoSend = 1;
    copyText(editState.libraryName, TextBufferSize, "OLD.TMB");
    timbreBlock.bytes[7] = 9;
    toneTable.names[3][0] = 'X';
    dockRecords[1].width = 44;
    setupPanelColours();
    setMpuPortIo(&port);
    startupReportRequested = true;

    resetProgramState();
    EXPECT_EQ(0, editState.autoSend);
    EXPECT_STREQ("", editState.libraryName);
    EXPECT_EQ(0, timbreBlock.bytes[7]);
    EXPECT_EQ('\0', toneTable.names[3][0]);
    EXPECT_EQ(0, dockRecords[1].width);
    for (const PanelColour& colour : PanelColours)
        EXPECT_EQ(nullptr, colour.brush);
    EXPECT_NE(&port, &mpuPortIo());
    EXPECT_FALSE(startupReportRequested);
}

} // namespace
