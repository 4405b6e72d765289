// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/panels/panel_colours.h"

PanelColour PanelColours[PanelCount] = {
    {RGB(0, 255, 255), RGB(0, 0, 0), nullptr},       // NAMEBOX: black on cyan
    {RGB(255, 255, 0), RGB(0, 0, 0), nullptr},       // LEVELBOX: black on yellow
    {RGB(128, 128, 128), RGB(255, 255, 0), nullptr}, // PITCHBOX: yellow on grey
    {RGB(192, 192, 192), RGB(0, 0, 255), nullptr},   // VIBRATOBOX: blue on light grey
    {RGB(0, 0, 255), RGB(255, 255, 255), nullptr},   // ADSRBOX: white on blue
};

void setupPanelColours() {
    for (PanelColour& colour : PanelColours)
        if (!colour.brush) colour.brush = CreateSolidBrush(colour.background);
}

void releasePanelColours() {
    for (PanelColour& colour : PanelColours) {
        if (colour.brush) DeleteObject(colour.brush);
        colour.brush = nullptr;
    }
}
