// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes: the default caption, the buttons and how each is answered, what the
// seam records of them, and that every word of a text is drawn inside the screen.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

#include "platform_fixture.h"
#include "support/drawn_boxes.h"
#include "support/temp_directory.h"

namespace {

using enum ControlClass;

// Drives message boxes as a user would and checks the answer, the record kept of each box, the
// owner's focus and the drawn text. MessageBox returns only once the box is answered, so each test
// first hands expectModal a script that runs while the box is open; checks on the open box belong
// in the script, those on the answer and the record after the call. The last test covers a box for
// which no script was given.
enum class Answer { EnterKey, EscapeKey, ClickCancel, ClickOk };

struct BoxRow {
    const char* caption;
    unsigned style;
    Answer action;
    int answer;
    const char* shownCaption;
};

TEST_F(PlatformTest, ABoxShowsItsCaptionOrErrorAndAnswersItsButtons) {
    // The owner needs no real control, but modelessTemplate deduces its count from an array, which
    // cannot have zero elements, so one empty static fills it.
    constexpr ControlTemplate none[] = {{-1, Static, "", 0, 0, 1, 1, Child}};
    const DialogTemplate ownerTemplate = modelessTemplate("OWNER", none);
    const HWND owner = openModeless(ownerTemplate);
    // Escape follows the buttons present: with OK and Cancel it answers IDCANCEL, with OK alone it
    // answers IDOK.
    const BoxRow rows[] = {
        {nullptr, MB_OK | MB_ICONSTOP, Answer::EnterKey, IDOK, "Error"},
        {"Warning", MB_OKCANCEL | MB_ICONQUESTION, Answer::ClickCancel, IDCANCEL, "Warning"},
        {"Warning", MB_OKCANCEL | MB_ICONQUESTION, Answer::EscapeKey, IDCANCEL, "Warning"},
        {"Korva", MB_OK | MB_ICONINFORMATION, Answer::EscapeKey, IDOK, "Korva"},
        {"Korva", MB_OKCANCEL, Answer::ClickOk, IDOK, "Korva"},
    };
    for (const BoxRow& row : rows) {
        // The record keeps growing from box to box, so it is emptied for each row; otherwise the
        // check for exactly one shown box would fail from the second row on.
        forgetShownBoxes();
        expectModal([&row](HWND box) {
            EXPECT_TRUE(isMessageBox(box));
            char caption[32];
            GetWindowText(box, caption, sizeof caption);
            EXPECT_STREQ(row.shownCaption, caption);
            EXPECT_EQ(GetDlgItem(box, IDOK), GetFocus()); // OK is the default button
            // MB_OK is 0 and MB_OKCANCEL is 1, so the lowest style bit tells whether a Cancel
            // button must exist; the icon bits do not disturb it.
            EXPECT_EQ((row.style & MB_OKCANCEL) != 0, GetDlgItem(box, IDCANCEL) != nullptr);
            switch (row.action) {
            case Answer::EnterKey: pressKey(Key::Enter); break;
            case Answer::EscapeKey: pressKey(Key::Escape); break;
            case Answer::ClickCancel: click(box, IDCANCEL); break;
            case Answer::ClickOk: click(box, IDOK); break;
            }
        });
        EXPECT_EQ(row.answer, MessageBox(owner, "Clear current timbre?", row.caption, row.style));
        ASSERT_EQ(1u, shownBoxes().size());
        const ShownBox& shown = shownBoxes().front();
        EXPECT_EQ(owner, shown.owner);
        EXPECT_EQ("Clear current timbre?", shown.text);
        EXPECT_EQ(row.shownCaption, shown.caption);
        // A null caption is shown as "Error", and ownCaption keeps that apart from a caller who
        // passed a caption.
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
    ASSERT_EQ(GetDlgItem(owner, 101), GetFocus());
    // Opening the owner gave its field the focus, which may already have been reported; clearing
    // here leaves only what the box itself causes.
    recording.heard.clear();
    expectModal([](HWND box) { click(box, IDOK); });
    MessageBox(owner, "Tone file not found. No tone type and name.", nullptr, MB_OK | MB_ICONSTOP);
    EXPECT_EQ(GetDlgItem(owner, 101), GetFocus());
    EXPECT_EQ(std::vector<Heard>{}, heardOf(WM_COMMAND));
}

// Numbers the pieces from 1 and puts the separator between them, not after the last: "patch ", 3
// and ", " give "patch 1, patch 2, patch 3". With a separator of " differs\n" the last line is
// therefore just "Slot 128".
std::string repeated(const std::string& piece, int times, const std::string& between) {
    std::string text;
    for (int i = 1; i <= times; ++i)
        text += (i > 1 ? between : "") + piece + std::to_string(i);
    return text;
}

struct LongTextRow {
    const char* what;
    std::string text;
    bool scrolls; // taller than the screen even at its whole width
};

TEST_F(PlatformTest, ABoxDrawsEveryWordOfItsTextInsideTheScreen) {
    const TempDirectory folder;
    const std::string log = folder.path() + "/boxes.log";
    setenv("KORVA_BOX_LOG", log.c_str(), 1);
    const LongTextRow rows[] = {
        {"one short line", "Overwrite patch 5?", false},
        {"one line wider than the box", repeated("patch ", 197, ", "), false},
        {"lines of its own", repeated("Timbre Level 100 -> ", 24, "\n"), false},
        {"more lines than the screen holds", repeated("Slot ", 128, " differs\n"), true},
        {"a word wider than the screen", std::string(300, 'W') + " and more", false},
        {"paragraphs and an empty line", "Backed up 197 slots.\n\nSkipped: none.", false},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const LongTextRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Starting each row without the old log means that the one box expected below is this
        // row's.
        std::remove(log.c_str());
        expectModal([&screen, &row](HWND box) {
            const HWND text = GetDlgItem(box, 0xFFFF);
            // The log is read after the box has closed, so the text is made to paint now, while it
            // is still open.
            UpdateWindow(text);
            QCoreApplication::processEvents();
            RECT frame;
            GetWindowRect(box, &frame);
            EXPECT_TRUE(screen.contains(
                QRect(frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top)));
            // End brings the last lines of a scrolling text into view, Home the first.
            RECT first, last, back;
            GetWindowRect(text, &first);
            pressKey(Key::End);
            GetWindowRect(text, &last);
            pressKey(Key::Home);
            GetWindowRect(text, &back);
            // Scrolling moves the text control itself: End must lift its top edge when the text is
            // too tall and leave it in place otherwise, and Home must restore it.
            EXPECT_EQ(row.scrolls, last.top < first.top);
            EXPECT_EQ(first.top, back.top);
            // Enter closes the box, so it has to come after the measurements.
            pressKey(Key::Enter);
        });
        MessageBox(nullptr, row.text.c_str(), "Korva", MB_OK | MB_ICONINFORMATION);
        const std::vector<DrawnBox> drawn = readDrawnBoxes(log);
        ASSERT_EQ(1u, drawn.size());
        EXPECT_EQ(row.text, drawn[0].text);
        EXPECT_EQ("", textCutIn(drawn[0], row.scrolls));
        // The number of drawn lines times their spacing gives the full height of the text, which
        // may exceed the visible height only in the row that scrolls.
        const int height = static_cast<int>(drawn[0].lines.size()) * drawn[0].lineSpacing;
        EXPECT_EQ(row.scrolls, height > drawn[0].textHeight);
    }
    unsetenv("KORVA_BOX_LOG");
}

// Without a script or a preset answer, the box returns -1 and leaves one failure that quotes its
// text. Taking the failures also empties the list, so the final check shows that the box answered
// with the preset IDCANCEL added none.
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
