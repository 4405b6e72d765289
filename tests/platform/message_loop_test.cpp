// SPDX-License-Identifier: GPL-3.0-or-later
// The program's queue and loops: posted messages before the quit message, the
// program's own loop offering keys to its panels first, a modal dialog's nested
// loop, menu commands, closing and destruction.

#include <functional>

#include "platform_fixture.h"

namespace {

using enum ControlClass;

// Follows messages from the queue through the program's own loop and through modal loops to the
// window procedures, which record them in the shared recording. A posted message waits until a
// loop takes it, while a sent one is handled within the call. A running loop holds up the test, so
// what the user does is queued beforehand with expectIdle or expectModal. Opening a window records
// messages too, so tests clear the lists before the step they check.
constexpr std::uint32_t TabField = Child | WS_BORDER | WS_TABSTOP;
constexpr ControlTemplate PanelControls[] = {
    {101, Edit, "", 5, 5, 50, 12, TabField},
    {102, Edit, "", 5, 20, 50, 12, TabField},
};
const DialogTemplate Panel = modelessTemplate("PANEL", PanelControls);

constexpr ControlTemplate StopControls[] = {
    {8, Button, "Stop", 5, 5, 40, 14, Child | BS_PUSHBUTTON | WS_TABSTOP}};
const DialogTemplate StopDialog = {"STOP",  10,      10, 60,           30, WS_POPUP | WS_DLGFRAME,
                                   nullptr, nullptr, 0,  StopControls, 1};

// The loop as the program writes it: the panels first, then translate and dispatch.
int runProgramLoop(const std::vector<HWND>& panels) {
    MSG message;
    // GetMessage returns zero for WM_QUIT, which ends the loop with the exit code left in wParam.
    while (GetMessage(&message, nullptr, 0, 0)) {
        bool taken = false;
        // Null panels are skipped, and once one panel has taken the message the others are not
        // asked.
        for (HWND panel : panels)
            if (!taken && panel && IsDialogMessage(panel, &message)) taken = true;
        // A panel that took the message has already handled it; dispatching it as well would
        // deliver it twice.
        if (taken) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}

TEST_F(PlatformTest, PostQuitMessageEndsGetMessageWithItsCodeAfterWhatWasPostedBefore) {
    const HWND frame = openFrame();
    recording.frameHeard.clear();
    PostMessage(frame, WM_USER + 1, 5, 6);
    PostQuitMessage(7);
    MSG message;
    // The quit message is already pending here, yet the message posted before it comes out first.
    ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
    EXPECT_EQ(frame, message.hwnd);
    EXPECT_EQ(WM_USER + 1, message.message);
    DispatchMessage(&message);
    // For messages from WM_USER up, frameProcedure stores wParam as the id and lParam as the code,
    // hence 5 and 6.
    EXPECT_EQ((std::vector<Heard>{{WM_USER + 1, 5, 6, 0}}), recording.frameHeard);
    EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0));
    EXPECT_EQ(WM_QUIT, message.message);
    EXPECT_EQ(7u, message.wParam);
}

TEST_F(PlatformTest, TheProgramsLoopOffersKeysToThePanelsFirst) {
    const HWND frame = openFrame();
    ShowWindow(frame, SW_SHOWNORMAL);
    const HWND panel = openModeless(Panel, frame);
    // Keys go to the window with the focus, so it must be back on the frame before x is typed.
    SetFocus(frame);
    recording.frameHeard.clear();
    expectIdle([] { typeText("x"); }); // meant for the main window: passes the panel
    expectIdle([panel] {
        SetFocus(GetDlgItem(panel, 101));
        pressKey(Key::Tab); // the panel's: never reaches the main window
    });
    // The idle steps run in the order they were queued, so the loop quits only after both key
    // steps.
    expectIdle([] { PostQuitMessage(3); });
    EXPECT_EQ(3, runProgramLoop({panel}));
    // One typed letter makes three messages. WM_CHAR comes from TranslateMessage while the key
    // down is handled, so it sits between down and up. The key code is the capital X even though
    // the character is a small x.
    const std::vector<Heard> keys = {
        {WM_KEYDOWN, 'X', 0, 0}, {WM_CHAR, 'x', 0, 0}, {WM_KEYUP, 'X', 0, 0}};
    EXPECT_EQ(keys, recording.frameHeard);
    EXPECT_EQ(GetDlgItem(panel, 102), GetFocus());
}

TEST_F(PlatformTest, AModalDialogsOwnLoopDeliversPostedMessages) {
    const HWND frame = openFrame();
    recording.frameHeard.clear();
    // Makes recordingProcedure end the dialog with 8 when button 8 is clicked; without it the
    // modal loop would not end on the click.
    recording.endOnCommand = 8;
    expectModal([frame](HWND dialog) {
        // The frame does not belong to the dialog, yet its message must arrive while the dialog's
        // loop is the one running.
        PostMessage(frame, WM_USER + 2, 0, 0);
        pumpMessages();
        EXPECT_EQ((std::vector<Heard>{{WM_USER + 2, 0, 0, 0}}), recording.frameHeard);
        click(dialog, 8);
    });
    EXPECT_EQ(8, DialogBoxIndirect(nullptr, &StopDialog, frame, recordingProcedure));
}

// Ends its dialog on the button (8), a double click in the list (9) or Enter (1),
// with the command's number.
LRESULT endingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The list needs a line for the double click to land on.
        SendDlgItemMessage(dialog, 9, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("line"));
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    // Here wParam holds just the id, and the notification code is in the high word of lParam,
    // unlike the Win32 packing that puts both in wParam.
    const int id = static_cast<int>(wParam);
    // The list also reports focus and selection changes with id 9. Without the check of the code,
    // the first press of a double click would end the dialog too early.
    if (id == 8 || id == IDOK || (id == 9 && highWord(lParam) == LBN_DBLCLK)) EndDialog(dialog, id);
    return 1;
}

constexpr ControlTemplate EndingControls[] = {
    {8, Button, "Stop", 5, 5, 40, 14, Child | BS_PUSHBUTTON | WS_TABSTOP},
    {9, ListBox, "", 5, 25, 60, 40, Child | LBS_NOTIFY | WS_BORDER | WS_TABSTOP},
};
// The final 2 is the number of entries in EndingControls, so adding a control means changing both.
const DialogTemplate EndingDialog = {
    "ENDING", 10, 10, 80, 70, WS_POPUP | WS_DLGFRAME, nullptr, nullptr, 0, EndingControls, 2};

struct EndingRow {
    const char* name;
    std::function<void(HWND dialog)> act; // what the user does once the loop waits
    int result;
};

TEST_F(PlatformTest, AModalLoopEndsAsSoonAsItsDialogEndedWhateverEndedIt) {
    const HWND frame = openFrame();
    // No control has the id IDOK: the Enter key in the list still reaches the procedure as that
    // command.
    const EndingRow rows[] = {
        {"a click on a button", [](HWND dialog) { click(dialog, 8); }, 8},
        {"a double click in a list", [](HWND dialog) { doubleClickLine(GetDlgItem(dialog, 9), 0); },
         9},
        {"the Enter key in the list",
         [](HWND dialog) {
             SetFocus(GetDlgItem(dialog, 9));
             pressKey(Key::Enter);
         },
         IDOK},
        {"a notification sent by the program",
         [](HWND dialog) { SendMessage(dialog, WM_COMMAND, 8, makeLParam(0, BN_CLICKED)); }, 8},
    };
    for (const EndingRow& row : rows) {
        expectModal(row.act);
        EXPECT_EQ(row.result, DialogBoxIndirect(nullptr, &EndingDialog, frame, endingProcedure))
            << row.name;
        // Taken after each row so that a failure carries the row's name; TearDown would report it
        // without one.
        for (const std::string& failure : takeSeamFailures())
            ADD_FAILURE() << row.name << ": " << failure;
    }
}

TEST_F(PlatformTest, AMenuCommandIsPostedToTheWindow) {
    const HWND frame = openFrame();
    recording.frameHeard.clear();
    // Choosing the command only posts it. The second idle step runs once the loop has nothing left
    // to do, so the command is dispatched before the quit.
    expectIdle([frame] {
        EXPECT_TRUE(chooseMenuCommand(frame, 91)); // in the menu at the right end
        EXPECT_TRUE(recording.frameHeard.empty()); // not yet: it waits in the queue
    });
    expectIdle([] { PostQuitMessage(0); });
    runProgramLoop({});
    EXPECT_EQ((std::vector<Heard>{{WM_COMMAND, 91, 0, 0}}), recording.frameHeard);
}

TEST_F(PlatformTest, DestroyingAWindowDestroysTheDialogsItOwnsFirst) {
    const HWND frame = openFrame();
    const HWND panel = openModeless(Panel, frame);
    recording.heard.clear();
    recording.frameHeard.clear();
    // Left in the queue on purpose, to show that destroying the window removes its waiting
    // messages.
    PostMessage(frame, WM_USER + 3, 0, 0);
    DestroyWindow(frame);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(panel));
    // The panel's field lost the focus while the panel was still there; then the panel went.
    EXPECT_EQ((std::vector<Heard>{{WM_COMMAND, 101, EN_KILLFOCUS, 0}, {WM_DESTROY, 0, 0, 0}}),
              recording.heard);
    EXPECT_EQ((std::vector<Heard>{{WM_DESTROY, 0, 0, 0}}), recording.frameHeard);
    MSG message;
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)); // its posted message went too
    EXPECT_FALSE(PostMessage(frame, WM_USER, 0, 0));
}

TEST_F(PlatformTest, TheCloseRequestDestroysAWindowAndAsksADialogForCommandTwo) {
    const HWND frame = openFrame();
    const HWND panel = openModeless(Panel);
    recording.heard.clear();
    // The dialog turns the close request into a Cancel command. endOnCommand is 0 here, so
    // recordingProcedure notes the command and leaves the dialog open. The frame passes WM_CLOSE
    // to DefWindowProc, which destroys it.
    SendMessage(panel, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(panel)); // only its procedure ends a dialog
    EXPECT_EQ((std::vector<Heard>{{WM_COMMAND, IDCANCEL, BN_CLICKED, 0}}), heardOf(WM_COMMAND));
    SendMessage(frame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(frame));
}

LRESULT refusingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Answering WM_CREATE with -1 makes CreateWindow return null, but the half-made window still
    // hears WM_DESTROY, so a procedure must cope with that message after a refused creation.
    if (message == WM_CREATE) return -1;
    if (message == WM_DESTROY) recording.frameHeard.push_back({message, 0, 0, 0});
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(PlatformTest, AWindowWhoseCreationIsRefusedIsNotMade) {
    const WNDCLASS refusing = {0,       refusingProcedure, nullptr, nullptr,
                               nullptr, nullptr,           nullptr, "REFUSING"};
    ASSERT_TRUE(RegisterClass(&refusing));
    EXPECT_FALSE(RegisterClass(&refusing)); // a name is registered once
    // The class was registered in capitals and is found in small letters: class names match
    // without regard to case.
    EXPECT_EQ(nullptr, CreateWindow("refusing", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0,
                                    nullptr, nullptr));
    EXPECT_EQ((std::vector<Heard>{{WM_DESTROY, 0, 0, 0}}), recording.frameHeard);
}

TEST_F(PlatformTest, AStoppedLayerLeavesNothingForItsNextStart) {
    const WNDCLASS again = {0, DefWindowProc, nullptr, nullptr, nullptr, nullptr, nullptr, "AGAIN"};
    ASSERT_TRUE(RegisterClass(&again));
    const HWND frame = openFrame();
    ASSERT_TRUE(PostMessage(frame, WM_USER, 1, 2));
    PostQuitMessage(3);
    // The frame belongs to the run about to be stopped. If its handle stayed in opened_, TearDown
    // would ask the new run about it.
    opened_.clear();

    restartWindowSystem();
    EXPECT_TRUE(RegisterClass(&again)); // the class of the run before is gone with it
    MSG message;
    // Both the posted message and the pending quit would show up here if the queue had survived.
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)); // and so is its queue
    const HWND window = CreateWindow("again", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0,
                                     nullptr, nullptr);
    EXPECT_TRUE(IsWindow(window));
    // This window was not put in opened_, so the test has to destroy it itself.
    DestroyWindow(window);
}

} // namespace
