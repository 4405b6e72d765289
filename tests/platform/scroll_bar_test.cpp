// SPDX-License-Identifier: GPL-3.0-or-later
// Scroll bars report what the user does and never move their own thumb: the
// codes of an arrow click, a click on the shaft, a thumb drag and the arrow keys.

#include "platform_fixture.h"

namespace {

using enum ControlClass;

// 401 and 402 get a range and a position in SetUp, while 403 keeps what a new bar has. The two
// with a tab stop also lend each other a place for the focus in the click test.
constexpr ControlTemplate BarControls[] = {
    {401, ScrollBar, "", 5, 5, 10, 60, Child | SBS_VERT | WS_TABSTOP}, // 20 x 120 pixels
    {402, ScrollBar, "", 20, 5, 80, 10, Child | SBS_HORZ | WS_TABSTOP},
    {403, ScrollBar, "", 20, 20, 10, 30, Child | SBS_VERT}, // no range, no tab stop
};
const DialogTemplate BarDialog = modelessTemplate("BARS", BarControls);

// Each test starts with bars 401 and 402 at position 5 of 0 to 10, which is where the bare fives
// in the expectations come from.
class ScrollBar : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        dialog_ = openModeless(BarDialog);
        offerMessagesTo({dialog_});
        for (int id : {401, 402}) {
            // The range goes first because a position is held within it, as the last test shows
            // when 12 becomes 10.
            SetScrollRange(bar(id), SB_CTL, 0, 10, true);
            SetScrollPos(bar(id), SB_CTL, 5, true);
        }
        // What the dialog was told while it opened and its bars were set up must not count as an
        // answer to the user.
        recording.heard.clear();
    }
    HWND bar(int id) const { return GetDlgItem(dialog_, id); }
    // The scroll codes told to the dialog, with the bar's number and message checked.
    std::vector<int> codesFrom(int id, UINT message) const {
        std::vector<int> codes;
        for (const Heard& heard : recording.heard) {
            // Other messages are passed over, but a scroll message of the wrong bar or direction
            // still adds its code after a failed check. The checks are EXPECTs because an ASSERT
            // cannot stand in a function that returns a value.
            if (heard.message != WM_HSCROLL && heard.message != WM_VSCROLL) continue;
            EXPECT_EQ(message, heard.message);
            EXPECT_EQ(id, heard.id);
            codes.push_back(heard.code);
        }
        return codes;
    }
    HWND dialog_ = nullptr;
};

struct ClickRow {
    int id;
    // For the horizontal bar, UpArrow is the left end and DownArrow the right one.
    ScrollPart part;
    UINT message;
    std::vector<int> codes;
    bool takesFocus;
};

TEST_F(ScrollBar, AClickGivesItsCodeThenTheEndOfScrollingAndMovesNoThumb) {
    const ClickRow rows[] = {
        {401, ScrollPart::UpArrow, WM_VSCROLL, {SB_LINEUP, SB_ENDSCROLL}, true},
        {401, ScrollPart::DownArrow, WM_VSCROLL, {SB_LINEDOWN, SB_ENDSCROLL}, true},
        {401, ScrollPart::PageBefore, WM_VSCROLL, {SB_PAGEUP, SB_ENDSCROLL}, true},
        {401, ScrollPart::PageAfter, WM_VSCROLL, {SB_PAGEDOWN, SB_ENDSCROLL}, true},
        {402, ScrollPart::UpArrow, WM_HSCROLL, {SB_LINELEFT, SB_ENDSCROLL}, true},
        {402, ScrollPart::DownArrow, WM_HSCROLL, {SB_LINERIGHT, SB_ENDSCROLL}, true},
        // A bar with no range still has its arrows; without a tab stop it takes no focus.
        {403, ScrollPart::UpArrow, WM_VSCROLL, {SB_LINEUP, SB_ENDSCROLL}, false},
        {403, ScrollPart::DownArrow, WM_VSCROLL, {SB_LINEDOWN, SB_ENDSCROLL}, false},
    };
    for (const ClickRow& row : rows) {
        // The focus starts on a bar other than the one clicked, so that a change can be seen: on
        // 401 before a click on 402, otherwise on 402. A click on 403 must leave it there.
        SetFocus(bar(row.id == 402 ? 401 : 402));
        const HWND focusBefore = GetFocus();
        // Read rather than taken as 5, since 403 was never given a position.
        const int positionBefore = GetScrollPos(bar(row.id), SB_CTL);
        recording.heard.clear();
        int x = 0, y = 0;
        ASSERT_TRUE(scrollPartCentre(bar(row.id), row.part, &x, &y));
        clickAt(bar(row.id), x, y);
        EXPECT_EQ(row.codes, codesFrom(row.id, row.message)) << "bar " << row.id;
        EXPECT_EQ(positionBefore, GetScrollPos(bar(row.id), SB_CTL)) << "bar " << row.id;
        EXPECT_EQ(row.takesFocus ? bar(row.id) : focusBefore, GetFocus()) << "bar " << row.id;
    }
}

TEST_F(ScrollBar, DraggingTheThumbTracksItsPositionsThenGivesTheLastAndEnds) {
    int x = 0, y = 0;
    ASSERT_TRUE(scrollPartCentre(bar(401), ScrollPart::Thumb, &x, &y));
    pressMouse(bar(401), x, y);
    // The bar is 120 pixels long for 10 positions and the thumb's travel is shorter still, so 12
    // pixels are worth more than one position and each step should tell a new one.
    for (int step = 1; step <= 3; ++step)
        moveMouse(bar(401), x, y + 12 * step);
    releaseMouse(bar(401), x, y + 36);

    const std::vector<Heard> told = heardOf(WM_VSCROLL);
    // One track message, the final position and the end are the least there can be; with fewer,
    // the size() - 2 below could wrap round.
    ASSERT_GE(told.size(), 3u);
    int last = 5;
    // The last two messages are left for the checks after the loop: of five, only 0 to 2 are
    // looked at. Adding to i avoids subtracting from an unsigned size.
    for (size_t i = 0; i + 2 < told.size(); ++i) {
        EXPECT_EQ(SB_THUMBTRACK, told[i].code);
        EXPECT_GT(told[i].position, last); // further down at each step
        last = told[i].position;
    }
    EXPECT_LE(last, 10);
    EXPECT_EQ((Heard{WM_VSCROLL, 401, SB_THUMBPOSITION, last}), told[told.size() - 2]);
    EXPECT_EQ(SB_ENDSCROLL, told.back().code);
    EXPECT_EQ(5, GetScrollPos(bar(401), SB_CTL)); // the program never set it
}

struct KeyRow {
    Key key;
    int code;
};

TEST_F(ScrollBar, ArrowKeysOnTheFocusedBarGiveLineCodesAndEndWhenReleased) {
    // On a vertical bar Left and Right count as Up and Down.
    const KeyRow rows[] = {{Key::Up, SB_LINEUP},     {Key::Down, SB_LINEDOWN},
                           {Key::Left, SB_LINEUP},   {Key::Right, SB_LINEDOWN},
                           {Key::PageUp, SB_PAGEUP}, {Key::PageDown, SB_PAGEDOWN},
                           {Key::Home, SB_TOP},      {Key::End, SB_BOTTOM}};
    SetFocus(bar(401));
    for (const KeyRow& row : rows) {
        recording.heard.clear();
        pressKey(row.key);
        EXPECT_EQ((std::vector<int>{row.code, SB_ENDSCROLL}), codesFrom(401, WM_VSCROLL));
    }
    // A key held down repeats its code; one end comes when it is let go.
    recording.heard.clear();
    keyDown(Key::Down);
    keyDown(Key::Down);
    keyUp(Key::Down);
    EXPECT_EQ((std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}),
              codesFrom(401, WM_VSCROLL));
    EXPECT_EQ(5, GetScrollPos(bar(401), SB_CTL));
}

struct PositionRow {
    int set;
    int previous;
    int now;
};

TEST_F(ScrollBar, ThePositionTheProgramSetsStaysWithinTheRange) {
    // The rows form a chain, so their order matters: each previous is the now of the row before,
    // starting from the 5 of SetUp. 12 is held to 10 and -3 to 0.
    const PositionRow rows[] = {{7, 5, 7}, {12, 7, 10}, {-3, 10, 0}, {0, 0, 0}};
    for (const PositionRow& row : rows) {
        EXPECT_EQ(row.previous, SetScrollPos(bar(401), SB_CTL, row.set, true));
        EXPECT_EQ(row.now, GetScrollPos(bar(401), SB_CTL));
    }
    SetScrollRange(bar(401), SB_CTL, -7, 7, true);
    int minimum = 0, maximum = 0;
    GetScrollRange(bar(401), SB_CTL, &minimum, &maximum);
    EXPECT_EQ(-7, minimum);
    EXPECT_EQ(7, maximum);
    SetScrollPos(bar(401), SB_CTL, -7, true);
    EXPECT_EQ(-7, GetScrollPos(bar(401), SB_CTL)); // negative positions, as the Envelope panel's
}

} // namespace
