// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard interface of dialogs, driven by real key presses: Tab and Shift+Tab
// never leave the dialog, mnemonics, arrows, Enter and Escape in modeless and modal
// dialogs.

#include <functional>

#include "platform_fixture.h"

namespace {

using enum ControlClass;

constexpr std::uint32_t TabField = Child | WS_BORDER | WS_TABSTOP;

constexpr ControlTemplate KeyControls[] = {
    {-1, Static, "&Name:", 5, 5, 30, 10, Child | SS_LEFT},
    {101, Edit, "", 40, 5, 50, 12, TabField},
    {-1, Static, "&Level:", 5, 20, 30, 10, Child | SS_LEFT},
    {102, Edit, "", 40, 20, 50, 12, TabField},
    {103, Static, "A&&B", 5, 35, 30, 10, Child | SS_LEFT}, // "&&" is a plain ampersand
    {104, Button, "&Apply", 5, 50, 40, 14, Child | BS_PUSHBUTTON | WS_TABSTOP},
    {105, Button, "Plain", 50, 50, 40, 14, Child | BS_PUSHBUTTON},
    {106, Edit, "", 40, 70, 50, 12, TabField | WS_DISABLED},
};
const DialogTemplate KeyDialog = modelessTemplate("KEYS", KeyControls);

constexpr ControlTemplate OtherControls[] = {{201, Edit, "", 5, 5, 50, 12, TabField}};
const DialogTemplate OtherDialog = modelessTemplate("OTHER", OtherControls);

class DialogKeyboard : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        other_ = openModeless(OtherDialog);
        keys_ = openModeless(KeyDialog);
        // The other panel is asked first, as a panel before this one in the program's loop.
        offerMessagesTo({other_, keys_});
    }
    HWND control(int id) const { return GetDlgItem(keys_, id); }
    HWND other_ = nullptr;
    HWND keys_ = nullptr;
};

struct TabStep {
    unsigned modifiers;
    int focusAfter;
};

TEST_F(DialogKeyboard, TabAndShiftTabGoRoundTheTabStopsAndNeverLeave) {
    SetFocus(control(101));
    // 103 and 105 are no tab stops and 106 is disabled; after the last stop comes the first.
    const TabStep steps[] = {{NoModifier, 102}, {NoModifier, 104}, {NoModifier, 101},
                             {ShiftKey, 104},   {ShiftKey, 102},   {ShiftKey, 101}};
    for (const TabStep& step : steps) {
        pressKey(Key::Tab, step.modifiers);
        EXPECT_EQ(control(step.focusAfter), GetFocus()) << "towards " << step.focusAfter;
    }
}

struct MnemonicRow {
    int focusBefore;
    const char* typed;
    unsigned modifiers;
    int focusAfter;
    const char* firstFieldText;
};

TEST_F(DialogKeyboard, ALabelsMnemonicFocusesTheControlAfterIt) {
    const MnemonicRow rows[] = {
        {104, "l", NoModifier, 102, ""},  // a button types no letters: the letter is a mnemonic
        {101, "l", NoModifier, 101, "l"}, // a field types it
        {101, "l", AltKey, 102, ""},      // with Alt it is a mnemonic everywhere
        {102, "N", AltKey, 101, ""},      // whatever its case
        {104, "b", NoModifier, 104, ""},  // "&&" makes no mnemonic
    };
    for (const MnemonicRow& row : rows) {
        SetDlgItemText(keys_, 101, "");
        SetFocus(control(row.focusBefore));
        typeText(row.typed, row.modifiers);
        char text[16];
        GetDlgItemText(keys_, 101, text, sizeof text);
        EXPECT_EQ(control(row.focusAfter), GetFocus()) << row.typed << " from " << row.focusBefore;
        EXPECT_STREQ(row.firstFieldText, text) << row.typed << " from " << row.focusBefore;
    }
}

TEST_F(DialogKeyboard, AButtonsMnemonicPressesItAfterTheFieldLetGoOfTheFocus) {
    SetFocus(control(101));
    recording.heard.clear();
    typeText("a", AltKey);
    const std::vector<Heard> expected = {{WM_COMMAND, 101, EN_KILLFOCUS, 0},
                                         {WM_COMMAND, 104, BN_CLICKED, 0}};
    EXPECT_EQ(expected, heardOf(WM_COMMAND));
    EXPECT_EQ(control(104), GetFocus());
}

TEST_F(DialogKeyboard, ArrowsMoveAmongTheControlsFromAButton) {
    SetFocus(control(104));
    pressKey(Key::Right);
    EXPECT_EQ(control(105), GetFocus()); // not a tab stop, but a control all the same
    pressKey(Key::Left);
    pressKey(Key::Up);
    EXPECT_EQ(control(102), GetFocus());
    pressKey(Key::Left); // a field keeps its arrows
    EXPECT_EQ(control(102), GetFocus());
}

struct KeyCommand {
    int focus;
    Key key;
    int command;
};

TEST_F(DialogKeyboard, EnterAndEscapeInAModelessDialogArriveAsCommands) {
    const KeyCommand rows[] = {
        {101, Key::Enter, IDOK}, // no default button: command 1
        {101, Key::Escape, IDCANCEL},
        {104, Key::Enter, 104}, // a focused push button stands in for the default one
        {104, Key::Escape, IDCANCEL},
    };
    for (const KeyCommand& row : rows) {
        SetFocus(control(row.focus));
        recording.heard.clear();
        pressKey(row.key);
        const std::vector<Heard> expected = {{WM_COMMAND, row.command, BN_CLICKED, 0}};
        EXPECT_EQ(expected, heardOf(WM_COMMAND)) << "focus " << row.focus;
        EXPECT_TRUE(IsWindowVisible(keys_));
    }
}

constexpr ControlTemplate CheckControls[] = {
    {401, Button, "&Follow", 5, 5, 60, 12, Child | BS_AUTOCHECKBOX | WS_TABSTOP},
    {402, Button, "&Other", 5, 20, 40, 14, Child | BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate CheckDialog = modelessTemplate("CHECKS", CheckControls);

// A check box turns itself on and off by a click, Space and its mnemonic, and tells its
// parent each time; Enter on it is the dialog's, not the box's.
TEST_F(PlatformTest, ACheckBoxTurnsItselfOnAndOffAndTellsItsParent) {
    const HWND dialog = openModeless(CheckDialog);
    offerMessagesTo({dialog});
    const HWND box = GetDlgItem(dialog, 401);
    EXPECT_EQ(0, SendMessage(box, BM_GETCHECK, 0, 0));
    SendMessage(box, BM_SETCHECK, 1, 0);
    EXPECT_EQ(1, SendMessage(box, BM_GETCHECK, 0, 0));
    const struct {
        const char* how;
        std::function<void()> act;
        LRESULT checked;
    } rows[] = {{"click", [box] { click(box); }, 0},
                {"Space",
                 [box] {
                     SetFocus(box);
                     pressKey(Key::Space);
                 },
                 1},
                {"mnemonic",
                 [dialog] {
                     SetFocus(GetDlgItem(dialog, 402));
                     typeText("f", AltKey);
                 },
                 0}};
    for (const auto& row : rows) {
        recording.heard.clear();
        row.act();
        EXPECT_EQ(row.checked, SendMessage(box, BM_GETCHECK, 0, 0)) << row.how;
        const std::vector<Heard> expected = {{WM_COMMAND, 401, BN_CLICKED, 0}};
        EXPECT_EQ(expected, heardOf(WM_COMMAND)) << row.how;
    }
    SetFocus(box);
    recording.heard.clear();
    pressKey(Key::Enter);
    const std::vector<Heard> enter = {{WM_COMMAND, IDOK, BN_CLICKED, 0}};
    EXPECT_EQ(enter, heardOf(WM_COMMAND));
    EXPECT_EQ(0, SendMessage(box, BM_GETCHECK, 0, 0));
}

constexpr ControlTemplate WithDefaultControls[] = {
    {301, Edit, "", 5, 5, 50, 12, TabField},
    {7, Button, "&Go", 5, 25, 40, 14, Child | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {8, Button, "Stop", 50, 25, 40, 14, Child | BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr ControlTemplate WithoutDefaultControls[] = {
    {301, Edit, "", 5, 5, 50, 12, TabField},
    {7, Button, "&Go", 5, 25, 40, 14, Child | BS_PUSHBUTTON | WS_TABSTOP},
    {8, Button, "Stop", 50, 25, 40, 14, Child | BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate WithDefault = {
    "WITHDEFAULT",       20, 20, 100, 50, WS_POPUP | WS_DLGFRAME, nullptr, nullptr, 0,
    WithDefaultControls, 3};
const DialogTemplate WithoutDefault = {
    "WITHOUTDEFAULT",       20, 20, 100, 50, WS_POPUP | WS_DLGFRAME, nullptr, nullptr, 0,
    WithoutDefaultControls, 3};

struct ModalRow {
    const DialogTemplate* dialog;
    Key key;
    int command;
};

TEST_F(PlatformTest, InAModalDialogEnterGivesTheDefaultButtonAndOnlyTheProcedureEndsIt) {
    const ModalRow rows[] = {
        {&WithDefault, Key::Enter, 7},
        {&WithoutDefault, Key::Enter, IDOK},
        {&WithDefault, Key::Escape, IDCANCEL},
    };
    recording.endOnCommand = 8; // the procedure ends the dialog on Stop alone
    for (const ModalRow& row : rows) {
        recording.heard.clear();
        expectModal([&row](HWND dialog) {
            EXPECT_EQ(GetDlgItem(dialog, 301), GetFocus()); // the first tab stop
            recording.heard.clear();
            pressKey(row.key);
            const std::vector<Heard> expected = {{WM_COMMAND, row.command, BN_CLICKED, 0}};
            EXPECT_EQ(expected, heardOf(WM_COMMAND));
            EXPECT_TRUE(IsWindowVisible(dialog)) << "the key alone ended the dialog";
            click(dialog, 8);
        });
        EXPECT_EQ(8, DialogBoxIndirect(nullptr, row.dialog, nullptr, recordingProcedure));
    }
}

} // namespace
