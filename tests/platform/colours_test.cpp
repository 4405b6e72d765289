// SPDX-License-Identifier: GPL-3.0-or-later
// WM_CTLCOLOR: a dialog colours its background and its statics by answering a
// brush; answering none leaves the system's colours. Checked on the pixels drawn.

#include "platform_fixture.h"

namespace {

using enum ControlClass;

// Opens a small dialog with one static and one push button and reads pixels back to see what
// coloured them. The tests put brushes and a text colour into the shared recording before they
// open the dialog, so that they are in force from its first drawing. Handles that a test leaves
// there would still be in recording for whatever opens next, which is why some tests reset them.
constexpr ControlTemplate ColourControls[] = {
    {601, Static, "Text", 5, 5, 40, 12, Child | SS_LEFT},
    {602, Button, "Push", 5, 30, 40, 14, Child | BS_PUSHBUTTON | WS_TABSTOP},
};
const DialogTemplate ColourDialog = modelessTemplate("COLOURS", ColourControls);

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Yellow = RGB(255, 255, 0);

struct ColourRow {
    bool dialogAnswers;
    bool staticAnswers;
};

TEST_F(PlatformTest, ABrushAnsweredColoursTheBackgroundAndNoneLeavesTheSystemColours) {
    const ColourRow rows[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const ColourRow& row : rows) {
        // A null handle stands for no answer. The four rows cover each combination, so a brush
        // answered for one of the two cannot pass unnoticed onto the other.
        recording.dialogBrush = row.dialogAnswers ? CreateSolidBrush(Red) : nullptr;
        recording.staticBrush = row.staticAnswers ? CreateSolidBrush(Yellow) : nullptr;
        const HWND dialog = openModeless(ColourDialog);
        const HWND label = GetDlgItem(dialog, 601);
        // A corner of the label away from its text, and a spot of the dialog's background.
        const COLORREF labelGround = pixelAt(label, 78, 22);
        const COLORREF dialogGround = pixelAt(dialog, 250, 150);
        // Comparing two truth values checks both directions: red where the dialog answered, and
        // not red where it did not.
        EXPECT_EQ(row.dialogAnswers, dialogGround == Red) << row.dialogAnswers << row.staticAnswers;
        EXPECT_EQ(row.staticAnswers, labelGround == Yellow)
            << row.dialogAnswers << row.staticAnswers;
        // The window goes before its brushes, so that no drawing can ask for a brush already
        // deleted. The handles are then cleared for the next row.
        DestroyWindow(dialog);
        if (recording.dialogBrush) DeleteObject(recording.dialogBrush);
        if (recording.staticBrush) DeleteObject(recording.staticBrush);
        recording.dialogBrush = recording.staticBrush = nullptr;
    }
}

TEST_F(PlatformTest, EachKindOfControlAsksWithItsColourType) {
    const HWND dialog = openModeless(ColourDialog);
    // The colours read are ignored; the reads are there to have the dialog and both controls
    // drawn, and so to ask for their brushes.
    pixelAt(dialog, 0, 0);
    pixelAt(GetDlgItem(dialog, 601), 0, 0);
    pixelAt(GetDlgItem(dialog, 602), 0, 0);
    const std::vector<Heard> asked = heardOf(WM_CTLCOLOR);
    // Looks for each message anywhere among those heard, since neither their order nor their
    // number matters.
    for (const Heard& expected :
         {Heard{WM_CTLCOLOR, 0, CTLCOLOR_DLG, 0}, Heard{WM_CTLCOLOR, 601, CTLCOLOR_STATIC, 0},
          Heard{WM_CTLCOLOR, 602, CTLCOLOR_BTN, 0}})
        EXPECT_NE(asked.end(), std::find(asked.begin(), asked.end(), expected)) << expected;
}

TEST_F(PlatformTest, TheTextColourSetOnTheContextDrawsTheText) {
    recording.staticBrush = CreateSolidBrush(Yellow);
    recording.staticText = RGB(0, 0, 255);
    const HWND dialog = openModeless(ColourDialog);
    const HWND label = GetDlgItem(dialog, 601);
    bool blue = false;
    for (int y = 0; y < 24 && !blue; ++y)
        for (int x = 0; x < 40 && !blue; ++x) {
            const COLORREF pixel = pixelAt(label, x, y);
            blue = (pixel & 0xFF) > 0xC0 && (pixel >> 8 & 0xFF) < 0x40 && (pixel >> 16) < 0x40;
        }
    EXPECT_TRUE(blue);
}

TEST_F(PlatformTest, ADeletedBrushCountsAsNoAnswer) {
    // Deleted before the dialog opens, so that each request for a background brush gets a handle
    // that no longer names one.
    const HBRUSH deleted = CreateSolidBrush(Red);
    DeleteObject(deleted);
    recording.dialogBrush = deleted;
    const HWND dialog = openModeless(ColourDialog);
    EXPECT_NE(Red, pixelAt(dialog, 250, 150));
    recording.dialogBrush = nullptr; // already deleted
}

} // namespace
