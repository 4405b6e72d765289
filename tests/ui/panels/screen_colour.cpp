// SPDX-License-Identifier: GPL-3.0-or-later
// Kept apart from the model's headers: Qt's GUI headers declare a Display of X11's.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "ui/panels/panel_fixture.h"

COLORREF panelBackground(HWND panel) {
    RECT rect;
    GetWindowRect(panel, &rect);
    constexpr int Inside = 6; // past the frame, before the first control
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, rect.left + Inside,
                                                                      rect.top + Inside, 1, 1);
    const QColor colour = shot.toImage().pixelColor(0, 0);
    return RGB(colour.red(), colour.green(), colour.blue());
}
