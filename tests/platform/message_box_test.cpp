// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes: the default caption, the buttons and how each is answered, and
// what the seam records of them.

#include "platform_fixture.h"

namespace {

using enum ControlClass;

// Shows message boxes with scripted user actions and compares the answer, the focus and the record
// kept of each box. MessageBox returns only once the box is answered, so a test hands its script
// to expectModal before the call, and the script checks the open box before it presses a key or
// clicks. The record is read from shownBoxes after the call. One test shows boxes with no script
// to see how they are answered and reported.
enum class Answer { EnterKey, EscapeKey, ClickCancel, ClickOk };

// A null caption asks for the default one, so shownCaption differs from caption only in that row.
struct BoxRow {
    const char* caption;
    unsigned style;
    Answer action;
    int answer;
    const char* shownCaption;
};

TEST_F(PlatformTest, ABoxShowsItsCaptionOrErrorAndAnswersItsButtons) {
    constexpr ControlTemplate none[] = {{-1, Static, "", 0, 0, 1, 1, Child}};
    const DialogTemplate ownerTemplate = modelessTemplate("OWNER", none);
    const HWND owner = openModeless(ownerTemplate);
    // Escape answers IDCANCEL where there is a Cancel button, but IDOK in a box that has only OK.
    const BoxRow rows[] = {
        {nullptr, MB_OK | MB_ICONSTOP, Answer::EnterKey, IDOK, "Error"},
        {"Warning", MB_OKCANCEL | MB_ICONQUESTION, Answer::ClickCancel, IDCANCEL, "Warning"},
        {"Warning", MB_OKCANCEL | MB_ICONQUESTION, Answer::EscapeKey, IDCANCEL, "Warning"},
        {"Korva", MB_OK | MB_ICONINFORMATION, Answer::EscapeKey, IDOK, "Korva"},
        {"Korva", MB_OKCANCEL, Answer::ClickOk, IDOK, "Korva"},
    };
    for (const BoxRow& row : rows) {
        // Without this the second row would find two records, and front() would still be the first
        // row's.
        forgetShownBoxes();
        expectModal([&row](HWND box) {
            EXPECT_TRUE(isMessageBox(box));
            char caption[32];
            GetWindowText(box, caption, sizeof caption);
            EXPECT_STREQ(row.shownCaption, caption);
            EXPECT_EQ(GetDlgItem(box, IDOK), GetFocus()); // OK is the default button
            // MB_OKCANCEL is a single bit and MB_OK is zero, so the test works with icon bits
            // added. It suits only the two button sets used in these rows.
            EXPECT_EQ((row.style & MB_OKCANCEL) != 0, GetDlgItem(box, IDCANCEL) != nullptr);
            switch (row.action) {
            case Answer::EnterKey: pressKey(Key::Enter); break;
            case Answer::EscapeKey: pressKey(Key::Escape); break;
            case Answer::ClickCancel: click(box, IDCANCEL); break;
            case Answer::ClickOk: click(box, IDOK); break;
            }
        });
        EXPECT_EQ(row.answer, MessageBox(owner, "Clear current timbre?", row.caption, row.style));
        // This must stop the test when it fails, since front() of an empty list is undefined.
        ASSERT_EQ(1u, shownBoxes().size());
        const ShownBox& shown = shownBoxes().front();
        EXPECT_EQ(owner, shown.owner);
        EXPECT_EQ("Clear current timbre?", shown.text);
        EXPECT_EQ(row.shownCaption, shown.caption);
        // The caption text alone cannot tell a default "Error" from one the caller passed;
        // ownCaption can.
        EXPECT_EQ(row.caption != nullptr, shown.ownCaption);
        EXPECT_EQ(row.style, shown.style);
        EXPECT_EQ(row.answer, shown.answer);
    }
}

// The box borrows the focus: the field hears neither that it lost it nor that it
// came back, so that showing a box commits nothing.
TEST_F(PlatformTest, TheFocusGoesBackToTheOwnerWhenTheBoxCloses) {
    constexpr ControlTemplate field[] = {
        {101, Edit, "", 5, 5, 50, 12, Child | WS_BORDER | WS_TABSTOP}};
    const DialogTemplate ownerTemplate = modelessTemplate("FIELDOWNER", field);
    const HWND owner = openModeless(ownerTemplate);
    // The rest proves something only if the field has the focus before the box opens. Opening the
    // dialog puts it there, and the notifications of that are then cleared.
    ASSERT_EQ(GetDlgItem(owner, 101), GetFocus());
    recording.heard.clear();
    expectModal([](HWND box) { click(box, IDOK); });
    MessageBox(owner, "Tone file not found. No tone type and name.", nullptr, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(GetDlgItem(owner, 101), GetFocus());
    EXPECT_EQ(std::vector<Heard>{}, heardOf(WM_COMMAND));
}

// Runs without the fixture, whose TearDown would turn seam failures into test failures. The first
// box gets -1 and leaves one failure carrying its text. Taking the failures empties the list, so
// the last check shows that the box answered with IDCANCEL added none.
TEST(TestSeam, ABoxWithNoScriptIsAFailureAndAnsweredAtOnce) {
    EXPECT_EQ(-1, MessageBox(nullptr, "unexpected", nullptr, MB_OK));
    const std::vector<std::string> failures = takeSeamFailures();
    ASSERT_EQ(1u, failures.size());
    EXPECT_NE(std::string::npos, failures.front().find("unexpected"));
    answerUnexpectedBoxes(IDCANCEL);
    EXPECT_EQ(IDCANCEL, MessageBox(nullptr, "answered", nullptr, MB_OKCANCEL));
    answerUnexpectedBoxes(0);
    EXPECT_TRUE(takeSeamFailures().empty());
}

} // namespace
