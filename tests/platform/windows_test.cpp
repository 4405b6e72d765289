// SPDX-License-Identifier: GPL-3.0-or-later
// Windows and their places: dialog units, pixel-placed children, icon statics,
// showing maximised and the first paint, moving, texts, the help viewer.

#include "platform_fixture.h"
#include "support/temp_directory.h"

namespace {

using enum ControlClass;

// The result is in screen coordinates, so the tests subtract one rectangle from another to get
// sizes and distances.
RECT rectOf(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

// The screen position of a window's client area: where a child at 0, 0 lies.
RECT clientOriginOf(HWND window) {
    // A one-pixel child at 0, 0 marks the spot, so no border or title bar has to be reckoned with.
    // Only left and top of the result are of use; the number 99 keeps clear of the controls the
    // tests look up.
    const HWND marker = CreateWindow("static", "", Child, 0, 0, 1, 1, window, 99, nullptr, nullptr);
    const RECT origin = rectOf(marker);
    DestroyWindow(marker);
    return origin;
}

// Control 1 at 0, 0 is the reference point: distances from it to control 2 leave out the dialog's
// own border.
constexpr ControlTemplate UnitControls[] = {
    {1, Static, "", 0, 0, 1, 1, Child},
    {2, Static, "", 5, 6, 30, 12, Child},
};
const DialogTemplate UnitDialog = {"UNITS", 10,      20, 60,           40, WS_POPUP | WS_VISIBLE,
                                   nullptr, nullptr, 0,  UnitControls, 2};
// The same as UnitDialog but for its name and the named font, so a difference in size comes from
// the font.
const DialogTemplate HelvDialog = {"HELV",  10,     20, 60,           40, WS_POPUP | WS_VISIBLE,
                                   nullptr, "Helv", 8,  UnitControls, 2};

TEST_F(PlatformTest, TheSystemFontsDialogUnitsAreTwoPixelsFromTheOwnersClientArea) {
    const HWND frame = openFrame();
    ShowWindow(frame, SW_SHOWNORMAL);
    const RECT origin = clientOriginOf(frame);
    const HWND dialog = openModeless(UnitDialog, frame);
    const RECT outer = rectOf(dialog);
    // The template's 10, 20 units become 20, 40 pixels, counted from the owner's client area and
    // not from its outer edge.
    EXPECT_EQ(origin.left + 20, outer.left);
    EXPECT_EQ(origin.top + 40, outer.top);
    RECT client;
    GetClientRect(dialog, &client);
    // The template's 60 x 40 units are the size of the client area. A client rectangle starts at
    // 0, 0, so right and bottom are its width and height.
    EXPECT_EQ(120, client.right);
    EXPECT_EQ(80, client.bottom);
    const RECT first = rectOf(GetDlgItem(dialog, 1));
    const RECT second = rectOf(GetDlgItem(dialog, 2));
    EXPECT_EQ(10, second.left - first.left);
    EXPECT_EQ(12, second.top - first.top);
    EXPECT_EQ(60, second.right - second.left);
    EXPECT_EQ(24, second.bottom - second.top);
}

TEST_F(PlatformTest, ANamedFontsDialogUnitsComeFromItsBaseUnits) {
    const HWND dialog = openModeless(HelvDialog);
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height, so mapping 4 x 8 units gives the base units themselves.
    RECT units = {0, 0, 4, 8}; // one base unit each way
    MapDialogRect(dialog, &units);
    // The exact figures depend on the font found, so only their proportions are checked.
    EXPECT_GT(units.right, 2);
    EXPECT_GT(units.bottom, units.right);
    // MapDialogRect overwrites the units with pixels. With base units of 6 x 13, for example, 30
    // units across would give 30 * 6 / 4 = 45 pixels; the control must have the size the mapping
    // gives.
    RECT size = {0, 0, 30, 12}; // of the second control
    MapDialogRect(dialog, &size);
    const RECT second = rectOf(GetDlgItem(dialog, 2));
    EXPECT_EQ(size.right, second.right - second.left);
    EXPECT_EQ(size.bottom, second.bottom - second.top);
}

TEST_F(PlatformTest, AChildPlacedInPixelsSitsThereAndTellsItsClick) {
    const HWND frame = openFrame();
    ShowWindow(frame, SW_SHOWNORMAL);
    const HWND button = CreateWindow("button", "A.D.S.R.", Child | BS_PUSHBUTTON, 310, 170, 80, 80,
                                     frame, 3, nullptr, nullptr);
    // For a child window the argument after the parent is its control number, here 3, and not a
    // menu.
    ASSERT_EQ(button, GetDlgItem(frame, 3));
    const RECT origin = clientOriginOf(frame);
    const RECT place = rectOf(button);
    EXPECT_EQ(310, place.left - origin.left);
    EXPECT_EQ(170, place.top - origin.top);
    EXPECT_EQ(80, place.right - place.left);
    EXPECT_EQ(80, place.bottom - place.top);
    // The frame's procedure also records creation, so the list is emptied to hold only what the
    // click causes.
    recording.frameHeard.clear();
    click(button);
    EXPECT_EQ((std::vector<Heard>{{WM_COMMAND, 3, BN_CLICKED, 0}}), recording.frameHeard);
}

TEST_F(PlatformTest, AnIconStaticWithoutASizeTakesItsIconsSize) {
    const HWND frame = openFrame();
    ShowWindow(frame, SW_SHOWNORMAL);
    // The text of an SS_ICON static names the icon to show; the size of 0 x 0 leaves the extent to
    // the icon, which is 4 x 3 pixels.
    const HWND icon = CreateWindow("static", "TESTICON", Child | SS_ICON, 340, 80, 0, 0, frame, 4,
                                   nullptr, nullptr);
    const RECT place = rectOf(icon);
    EXPECT_EQ(4, place.right - place.left);
    EXPECT_EQ(3, place.bottom - place.top);
    // Two neighbouring pixels of different colours show that the icon itself is drawn, not just
    // room made for it.
    EXPECT_EQ(RGB(0, 0, 0), pixelAt(icon, 0, 0));
    EXPECT_EQ(RGB(255, 255, 0), pixelAt(icon, 1, 0));
}

TEST_F(PlatformTest, AWindowShownMaximisedIsPaintedAtOnce) {
    const HWND frame = openFrame();
    char title[32];
    GetWindowText(frame, title, sizeof title);
    EXPECT_STREQ("frame", title);
    const RECT before = rectOf(frame);
    ShowWindow(frame, SW_SHOWMAXIMIZED);
    UpdateWindow(frame);
    // More than one paint is allowed; what matters is that one has come by the time UpdateWindow
    // returns, with no message loop run here. The new title is a second sign of it, as the frame's
    // procedure sets it on WM_PAINT.
    EXPECT_GE(recording.paints, 1);
    GetWindowText(frame, title, sizeof title);
    EXPECT_STREQ("painted", title);
    const RECT after = rectOf(frame);
    EXPECT_GT(after.right - after.left, before.right - before.left);
}

TEST_F(PlatformTest, MovingADialogTellsItOnceWhereItWent) {
    // The test needs no control, but an array cannot have length zero, so one tiny static fills
    // the template.
    constexpr ControlTemplate none[] = {{-1, Static, "", 0, 0, 1, 1, Child}};
    const DialogTemplate plain = modelessTemplate("MOVED", none);
    const HWND dialog = openModeless(plain);
    const RECT start = rectOf(dialog);
    const int width = start.right - start.left, height = start.bottom - start.top;
    // Drops what opening the dialog caused, so that the count at the end covers the two calls
    // below alone.
    recording.heard.clear();
    MoveWindow(dialog, start.left + 30, start.top + 40, width, height, true);
    MoveWindow(dialog, start.left + 30, start.top + 40, width, height, true); // no move at all
    const RECT moved = rectOf(dialog);
    EXPECT_EQ(start.left + 30, moved.left);
    EXPECT_EQ(start.top + 40, moved.top);
    EXPECT_EQ(width, moved.right - moved.left);
    EXPECT_EQ(1u, heardOf(WM_MOVE).size());
}

TEST_F(PlatformTest, TextsKeepEveryLatin1Character) {
    constexpr ControlTemplate controls[] = {{101, Edit, "", 5, 5, 80, 12, Child | ES_AUTOHSCROLL},
                                            {102, Static, "", 5, 20, 80, 12, Child}};
    const DialogTemplate texts = modelessTemplate("TEXTS", controls);
    const HWND dialog = openModeless(texts);
    for (int id : {101, 102}) {
        SetDlgItemText(dialog, id, "Caf\xE9 \xBD");
        char text[32];
        // Six characters of one byte each; the closing null is not counted.
        EXPECT_EQ(6, GetDlgItemText(dialog, id, text, sizeof text));
        EXPECT_STREQ("Caf\xE9 \xBD", text);
        // A buffer of 4 has room for three characters and the null.
        EXPECT_EQ(3, GetDlgItemText(dialog, id, text, 4)); // cut to the buffer
        EXPECT_STREQ("Caf", text);
    }
}

struct NumberRow {
    const char* text;
    bool isSigned;
    // Signed results come back in an unsigned too, so -7 is compared as its converted value.
    unsigned value;
    bool translated;
};

TEST_F(PlatformTest, NumbersInFieldsReadAsDecimal) {
    constexpr ControlTemplate controls[] = {{101, Edit, "", 5, 5, 80, 12, Child | ES_AUTOHSCROLL}};
    const DialogTemplate numbers = modelessTemplate("NUMBERS", controls);
    const HWND dialog = openModeless(numbers);
    SetDlgItemInt(dialog, 101, static_cast<unsigned>(-7), true);
    char text[16];
    GetDlgItemText(dialog, 101, text, sizeof text);
    EXPECT_STREQ("-7", text);
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // 12x" gives 12. For "abc" the value is 0, and only the flag tells that from a real zero.
    const NumberRow rows[] = {{" 12x", false, 12, true},
                              {"-7", true, static_cast<unsigned>(-7), true},
                              {"abc", true, 0, false}};
    for (const NumberRow& row : rows) {
        SetDlgItemText(dialog, 101, row.text);
        // Starts as the opposite of what is expected, so a call that never writes the flag fails
        // the test.
        bool translated = !row.translated;
        EXPECT_EQ(row.value, GetDlgItemInt(dialog, 101, &translated, row.isSigned)) << row.text;
        EXPECT_EQ(row.translated, translated) << row.text;
    }
}

TEST_F(PlatformTest, HelpOpensTheDocumentWhateverTheCaseOfItsName) {
    // Comes before the file is written: the relative name below has to land in this folder for the
    // path comparison to hold.
    TempDirectory folder;
    writeFileBytes("krv.hlp", Bytes{'<', 'a', ' ', 'n', 'a', 'm', 'e', '=', 'i', 'n', 'd', 'e', 'x',
                                    '>', 'I', '<', '/', 'a', '>'});
    const HWND frame = openFrame();
    // The file's name is in small letters and the one asked for in capitals, which matters where
    // file names are case-sensitive.
    EXPECT_TRUE(WinHelp(frame, "KRV.HLP", HELP_INDEX, 0));
    EXPECT_EQ(folder.path() + "/krv.hlp", helpShown());
    WinHelp(frame, "KRV.HLP", HELP_QUIT, 0);
    EXPECT_EQ("", helpShown());
    EXPECT_FALSE(WinHelp(frame, "MISSING.HLP", HELP_INDEX, 0));
    // Quitting without a document name, after a help file that was not found, has only to return;
    // nothing is checked after it.
    WinHelp(frame, nullptr, HELP_QUIT, 0);
}

} // namespace
