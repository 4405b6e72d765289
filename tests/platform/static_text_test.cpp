// SPDX-License-Identifier: GPL-3.0-or-later
// Texts of data (SS_NOPREFIX statics): one line whatever their length, a long one shortened
// from the left with "..." on the screen while the control keeps its whole text.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <string>

#include "platform_fixture.h"

namespace {

using enum ControlClass;

constexpr ControlTemplate StaticControls[] = {
    {201, Static, "", 5, 5, 76, 24, Child | WS_VISIBLE | SS_NOPREFIX}, // room for two lines
};
const DialogTemplate StaticDialog = modelessTemplate("STATICS", StaticControls);

// Rows and the rightmost column of the control that hold dark pixels.
struct Ink {
    int rows = 0;
    int right = -1;
    int width = 0;
};

Ink inkOf(HWND control) {
    UpdateWindow(control);
    QCoreApplication::processEvents();
    RECT rect;
    GetWindowRect(control, &rect);
    const QImage shot =
        QGuiApplication::primaryScreen()
            ->grabWindow(0, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top)
            .toImage();
    Ink ink;
    ink.width = shot.width();
    int firstRow = -1, lastRow = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y).lightness() < 100) {
                if (firstRow < 0) firstRow = y;
                lastRow = y;
                ink.right = std::max(ink.right, x);
            }
    ink.rows = firstRow < 0 ? 0 : lastRow - firstRow + 1;
    return ink;
}

class StaticText : public PlatformTest {};

TEST_F(StaticText, ALongPathStaysOnOneLineShortenedFromTheLeft) {
    const HWND dialog = openModeless(StaticDialog);
    const HWND text = GetDlgItem(dialog, 201);
    SetDlgItemText(dialog, 201, "short");
    const Ink shortInk = inkOf(text);
    const std::string path = "/home/someone/music/roland/u220/libraries/strings/archive/26";
    ASSERT_EQ(60u, path.size());
    SetDlgItemText(dialog, 201, path.c_str());
    const Ink longInk = inkOf(text);
    EXPECT_GT(shortInk.rows, 0);
    EXPECT_LE(longInk.rows, shortInk.rows + 3) << "wrapped onto a second line";
    EXPECT_LT(longInk.right, longInk.width - 1)
        << "cut at the edge instead of shortened: " << longInk.right << " of " << longInk.width
        << ", rows " << longInk.rows << " against " << shortInk.rows;
    EXPECT_GT(longInk.right, longInk.width * 3 / 4) << "shortened more than it needs";
    char kept[80];
    GetDlgItemText(dialog, 201, kept, sizeof kept);
    EXPECT_EQ(path, kept) << "the control keeps the whole text";
}

} // namespace
