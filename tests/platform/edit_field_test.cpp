// SPDX-License-Identifier: GPL-3.0-or-later
// Edit fields: their notifications and the order of EN_KILLFOCUS against a
// button's click, and the styles that limit what can be typed.

#include <cstring>

#include "platform_fixture.h"

namespace {

using enum ControlClass;

constexpr std::uint32_t TabField = Child | WS_BORDER | WS_TABSTOP;

constexpr ControlTemplate FieldControls[] = {
    {101, Edit, "", 5, 5, 60, 12, TabField | ES_AUTOHSCROLL},
    {102, Button, "OK", 70, 5, 40, 14, Child | BS_PUSHBUTTON | WS_TABSTOP},
    {103, Edit, "", 5, 20, 60, 12, TabField | ES_UPPERCASE | ES_AUTOHSCROLL},
    {104, Edit, "", 5, 35, 12, 12, TabField},                   // no horizontal scroll
    {105, Edit, "", 70, 35, 12, 12, TabField | ES_AUTOHSCROLL}, // as narrow, but it scrolls
    {106, Edit, "kept", 5, 50, 60, 12, TabField | WS_DISABLED},
};
const DialogTemplate FieldDialog = modelessTemplate("FIELDS", FieldControls);

class EditField : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        dialog_ = openModeless(FieldDialog);
        offerMessagesTo({dialog_});
    }
    std::string text(int id) const {
        char buffer[128];
        GetDlgItemText(dialog_, id, buffer, sizeof buffer);
        return buffer;
    }
    HWND dialog_ = nullptr;
};

TEST_F(EditField, LosesTheFocusWithItsTextBeforeTheClickedButtonActs) {
    typeInto(dialog_, 101, "42");
    recording.heard.clear();
    click(dialog_, 102);
    const std::vector<Heard> expected = {{WM_COMMAND, 101, EN_KILLFOCUS, 0},
                                         {WM_COMMAND, 102, BN_CLICKED, 0}};
    EXPECT_EQ(expected, heardOf(WM_COMMAND));
    EXPECT_EQ(std::vector<std::string>{"42"}, recording.fieldTextAtKillFocus);
}

TEST_F(EditField, ReportsFocusGainedTextChangedAndFocusLost) {
    SetFocus(GetDlgItem(dialog_, 102));
    recording.heard.clear();
    click(dialog_, 101);
    typeText("ab");
    SetDlgItemText(dialog_, 101, "set"); // a text set by the program is a change too
    pressKey(Key::Tab);
    const std::vector<Heard> expected = {{WM_COMMAND, 101, EN_SETFOCUS, 0},
                                         {WM_COMMAND, 101, EN_CHANGE, 0},
                                         {WM_COMMAND, 101, EN_CHANGE, 0},
                                         {WM_COMMAND, 101, EN_CHANGE, 0},
                                         {WM_COMMAND, 101, EN_KILLFOCUS, 0}};
    EXPECT_EQ(expected, heardOf(WM_COMMAND));
    EXPECT_EQ("set", text(101));
}

struct TypingRow {
    int id;
    int limit; // EM_LIMITTEXT, 0: none
    const char* typed;
    const char* shown;
};

TEST_F(EditField, TakesWhatItsStylesAndLimitAllow) {
    const TypingRow rows[] = {
        {103, 0, "Piano 1", "PIANO 1"}, // upper case
        {101, 3, "abcdef", "abc"},      // the text limit
        {101, 0, "abcdef", "abcdef"},
    };
    for (const TypingRow& row : rows) {
        SendDlgItemMessage(dialog_, row.id, EM_LIMITTEXT, static_cast<WPARAM>(row.limit), 0);
        typeInto(dialog_, row.id, row.typed);
        EXPECT_EQ(row.shown, text(row.id)) << row.typed << " into " << row.id;
    }
}

TEST_F(EditField, WithoutHorizontalScrollTypingStopsAtTheVisibleWidth) {
    const char* const typed = "WWWWWWWWWW";
    typeInto(dialog_, 104, typed);
    typeInto(dialog_, 105, typed);
    const std::string stopped = text(104);
    EXPECT_GT(stopped.size(), 0u);
    EXPECT_LT(stopped.size(), std::strlen(typed)); // a 24-pixel field holds a few W's
    EXPECT_EQ(typed, text(105));
}

// The layouts come from a narrower font: a limit the program sets wins over the width,
// and a text the program sets is kept whole whatever the limit.
TEST_F(EditField, WithALimitSetTypingGoesToTheLimitWhateverTheWidth) {
    SendDlgItemMessage(dialog_, 104, EM_LIMITTEXT, 12, 0);
    typeInto(dialog_, 104, "WWWWWWWWWWWWWW");
    EXPECT_EQ("WWWWWWWWWWWW", text(104));
    SetDlgItemText(dialog_, 104, "MMMMMMMMMMMMMMMM");
    EXPECT_EQ("MMMMMMMMMMMMMMMM", text(104));
}

TEST_F(EditField, ADisabledFieldTakesNeitherFocusNorTyping) {
    SetFocus(GetDlgItem(dialog_, 101));
    click(dialog_, 106);
    typeText("x");
    EXPECT_EQ(GetDlgItem(dialog_, 101), GetFocus());
    EXPECT_EQ("kept", text(106));
    EXPECT_EQ("x", text(101));
}

} // namespace
