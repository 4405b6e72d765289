// SPDX-License-Identifier: GPL-3.0-or-later
// List and combo boxes: their messages, sorting without regard to case, and the
// notifications of what the user does (none for what the program does).

#include <cstdio>

#include "platform/qt/layer.h"
#include "platform_fixture.h"

namespace {

using enum ControlClass;

// Sends tables of messages to a sorted list box, an unsorted one and a sorted combo box and
// compares every answer, then plays clicks and keys and checks which notification codes the dialog
// hears. The rows of a table run in order against one control, so an expected answer depends on
// the rows before it. What the dialog hears lands in the shared recording, which tests clear
// between steps to look at one action alone. The search for a sorted place is tested directly,
// without a window.
constexpr ControlTemplate ListControls[] = {
    {501, ListBox, "", 5, 5, 60, 60,
     Child | LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {502, ListBox, "", 70, 5, 60, 60, Child | LBS_NOTIFY | WS_BORDER | WS_TABSTOP},
    {503, ComboBox, "", 5, 70, 60, 60, Child | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
};
const DialogTemplate ListDialog = modelessTemplate("LISTS", ListControls, 160, 140);

// One message and the answer it must give. wParam is signed so that a row can say -1; a null text
// makes lParam 0.
struct MessageRow {
    UINT message;
    int wParam;
    const char* text; // lParam
    LRESULT answer;
};

class Lists : public PlatformTest {
  protected:
    // The base SetUp comes first because it resets recording and the dialogs that are offered
    // messages. Clearing heard at the end drops what opening the dialog recorded, so a test sees
    // only its own notifications.
    void SetUp() override {
        PlatformTest::SetUp();
        dialog_ = openModeless(ListDialog);
        offerMessagesTo({dialog_});
        recording.heard.clear();
    }
    LRESULT send(int id, const MessageRow& row) {
        return SendDlgItemMessage(dialog_, id, row.message, static_cast<WPARAM>(row.wParam),
                                  reinterpret_cast<LPARAM>(row.text));
    }
    // A wrong answer does not stop the run: the rows after it are still sent, so one early mistake
    // can show up as several failures.
    void run(int id, const std::vector<MessageRow>& rows) {
        for (const MessageRow& row : rows)
            EXPECT_EQ(row.answer, send(id, row)) << "message " << row.message << " " << row.wParam;
    }
    // Reads a box back line by line. List and combo boxes have different message numbers for the
    // same questions, so the caller passes the pair to use. The text message carries no buffer
    // size: a line must fit in 63 characters and its terminator. An error count of -1 gives an
    // empty result.
    std::vector<std::string> lines(int id, UINT count, UINT text) {
        std::vector<std::string> result;
        const int n = static_cast<int>(SendDlgItemMessage(dialog_, id, count, 0, 0));
        for (int i = 0; i < n; ++i) {
            char line[64];
            SendDlgItemMessage(dialog_, id, text, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(line));
            result.push_back(line);
        }
        return result;
    }
    // Keeps the order of arrival and includes focus notifications, so a test that moves the focus
    // must expect those codes too.
    std::vector<int> codesFrom(int id) const {
        std::vector<int> codes;
        for (const Heard& heard : heardOf(WM_COMMAND))
            if (heard.id == id) codes.push_back(heard.code);
        return codes;
    }
    HWND dialog_ = nullptr;
};

TEST_F(Lists, ASortedListBoxKeepsItsLinesInOrderWhateverTheirCase) {
    run(501, {
                 {LB_ADDSTRING, 0, "beta", 0},
                 {LB_ADDSTRING, 0, "Alpha", 0},
                 {LB_ADDSTRING, 0, "gamma", 2},
                 {LB_ADDSTRING, 0, "BETA", 2},    // after the line that sorts equal
                 {LB_INSERTSTRING, 1, "zeta", 1}, // inserting does not sort
                 {LB_GETCOUNT, 0, nullptr, 5},
                 {LB_GETTEXTLEN, 1, nullptr, 4},
                 {LB_DELETESTRING, 0, nullptr, 4},
                 {LB_DELETESTRING, 4, nullptr, LB_ERR},
                 {LB_GETCURSEL, 0, nullptr, LB_ERR},
                 {LB_SETCURSEL, 2, nullptr, 2},
                 {LB_GETCURSEL, 0, nullptr, 2},
                 {LB_SETCURSEL, 9, nullptr, LB_ERR},
                 {LB_GETCURSEL, 0, nullptr, LB_ERR},
             });
    EXPECT_EQ((std::vector<std::string>{"zeta", "beta", "BETA", "gamma"}),
              lines(501, LB_GETCOUNT, LB_GETTEXT));
    EXPECT_TRUE(codesFrom(501).empty()); // the program's own changes notify nothing
    run(501, {{LB_RESETCONTENT, 0, nullptr, 0}, {LB_GETCOUNT, 0, nullptr, 0}});
}

TEST_F(Lists, AnUnsortedListBoxKeepsTheOrderOfAdding) {
    // An insert position of -1 means the end of the list, here index 2.
    run(502, {{LB_ADDSTRING, 0, "beta", 0},
              {LB_ADDSTRING, 0, "Alpha", 1},
              {LB_INSERTSTRING, -1, "c", 2}});
    EXPECT_EQ((std::vector<std::string>{"beta", "Alpha", "c"}),
              lines(502, LB_GETCOUNT, LB_GETTEXT));
}

// A line rebuilt in place (deleted, then inserted) leaves the list with no
// selection; a line deleted before the selected one leaves it on its line.
TEST_F(Lists, DeletingTheSelectedLineLeavesNoSelection) {
    run(502, {
                 {LB_ADDSTRING, 0, "one", 0},
                 {LB_ADDSTRING, 0, "two", 1},
                 {LB_ADDSTRING, 0, "three", 2},
                 {LB_ADDSTRING, 0, "four", 3},
                 {LB_SETCURSEL, 2, nullptr, 2},
                 {LB_DELETESTRING, 0, nullptr, 3},
                 {LB_GETCURSEL, 0, nullptr, 1}, // still "three"
                 {LB_DELETESTRING, 1, nullptr, 2},
                 {LB_GETCURSEL, 0, nullptr, LB_ERR},
                 {LB_INSERTSTRING, 1, "THREE", 1},
                 {LB_GETCURSEL, 0, nullptr, LB_ERR},
             });
    EXPECT_EQ((std::vector<std::string>{"two", "THREE", "four"}),
              lines(502, LB_GETCOUNT, LB_GETTEXT));
    EXPECT_TRUE(codesFrom(502).empty());
}

TEST_F(Lists, TheUsersChoicesInAListBoxNotifyTheDialog) {
    run(502,
        {{LB_ADDSTRING, 0, "one", 0}, {LB_ADDSTRING, 0, "two", 1}, {LB_ADDSTRING, 0, "three", 2}});
    chooseLine(GetDlgItem(dialog_, 502), 1);
    // The click first moves the focus to the box and then changes the selection, and the codes
    // must come in that order.
    EXPECT_EQ((std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}), codesFrom(502));
    EXPECT_EQ(1, SendDlgItemMessage(dialog_, 502, LB_GETCURSEL, 0, 0));

    recording.heard.clear();
    pressKey(Key::Down);
    // The box already has the focus, so the arrow key, moving the selection from 1 to 2, brings a
    // single code.
    EXPECT_EQ((std::vector<int>{LBN_SELCHANGE}), codesFrom(502));
    EXPECT_EQ(2, SendDlgItemMessage(dialog_, 502, LB_GETCURSEL, 0, 0));

    recording.heard.clear();
    doubleClickLine(GetDlgItem(dialog_, 502), 0);
    EXPECT_EQ((std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}), codesFrom(502));
    EXPECT_EQ(0, SendDlgItemMessage(dialog_, 502, LB_GETCURSEL, 0, 0));
}

TEST_F(Lists, AComboBoxSortsShowsItsSelectionAndNotifiesTheUsersChoice) {
    // The sorted order is A, b, c, so index 1 selects b, which the box's own text must then show.
    run(503, {
                 {CB_ADDSTRING, 0, "b", 0},
                 {CB_ADDSTRING, 0, "A", 0},
                 {CB_ADDSTRING, 0, "c", 2},
                 {CB_GETCURSEL, 0, nullptr, CB_ERR}, // adding selects nothing
                 {CB_SETCURSEL, 1, nullptr, 1},
             });
    char shown[16];
    GetDlgItemText(dialog_, 503, shown, sizeof shown);
    EXPECT_STREQ("b", shown);
    EXPECT_TRUE(codesFrom(503).empty());

    chooseLine(GetDlgItem(dialog_, 503), 2); // the click gives the box the focus, too
    EXPECT_EQ((std::vector<int>{CBN_SETFOCUS, CBN_SELCHANGE}), codesFrom(503));
    GetDlgItemText(dialog_, 503, shown, sizeof shown);
    EXPECT_STREQ("c", shown);
    // Deleting A leaves two lines. Inserting z at 0 puts it in front of b although the box sorts:
    // as in a list box, only adding looks for the sorted place.
    run(503, {{CB_GETCURSEL, 0, nullptr, 2},
              {CB_GETLBTEXTLEN, 0, nullptr, 1},
              {CB_DELETESTRING, 0, nullptr, 2},
              {CB_INSERTSTRING, 0, "z", 0}});
    EXPECT_EQ((std::vector<std::string>{"z", "b", "c"}), lines(503, CB_GETCOUNT, CB_GETLBTEXT));
    run(503, {{CB_RESETCONTENT, 0, nullptr, 0}, {CB_GETCOUNT, 0, nullptr, 0}});
}

// A sorted box finds a new line's place by halving, and a line that sorts last (as a
// directory listing's lines come) after one look: a folder of 10,000 files fills at once.
struct PositionRow {
    const char* line;
    int position;
    int mostLooks; // lines of the box compared with it
};

// Even lines are in lower case and odd ones in upper, so a comparison that minds case would find
// them out of order. The four padded digits make the sorted order the numeric one.
TEST(SortedPosition, FindsThePlaceAfterEqualLinesWithFewLooks) {
    constexpr int Count = 1024;
    QStringList lines;
    for (int i = 0; i < Count; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, i % 2 ? "LINE%04d" : "line%04d", i);
        lines.push_back(QString::fromLatin1(line));
    }
    // One look at the last line settles whatever sorts at or after it. Otherwise 1023 lines
    // remain, which halving settles in ten looks more, hence 11. The line0500 row equals index 500
    // and so goes to 501; LINE0500x falls between 500 and 501 and gets the same place.
    const PositionRow rows[] = {
        {"zzz", Count, 1},      {"Line1023", Count, 1}, // after the last line, which sorts equal
        {"a", 0, 11},           {"line0000", 1, 11},          {"line0500", 501, 11},
        {"LINE0500x", 501, 11}, {"line1022z", Count - 1, 11},
    };
    for (const PositionRow& row : rows) {
        int looks = 0;
        const int position = sortedPosition(
            Count,
            [&](int i) {
                ++looks;
                return lines[i];
            },
            QString::fromLatin1(row.line));
        EXPECT_EQ(row.position, position) << row.line;
        EXPECT_LE(looks, row.mostLooks) << row.line;
    }
    // B equals the lines at 1, 2 and 3, so its place is 4, after the whole run and not just after
    // the first match.
    const QStringList equal = {"a", "B", "b", "b", "c"};
    EXPECT_EQ(4, sortedPosition(
                     5, [&](int i) { return equal[i]; }, QStringLiteral("B")));
}

} // namespace
