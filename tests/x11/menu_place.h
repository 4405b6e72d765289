// SPDX-License-Identifier: GPL-3.0-or-later
// Where the menu bar's titles and a popup's items stand on the screen. The menu has
// no dialog units, so its places are found from where its texts are drawn: runs of
// dark pixels along the bar, rows of them down an open popup (separators are drawn
// light), matched in order against the menu's resource table.
#pragma once

#include <vector>

#include "platform/resource_types.h"
#include "x11/x_display.h"

// Ink runs along one axis of an area: each run's [first, last] pixel.
struct InkRun {
    int first, last;
    int centre() const { return (first + last) / 2; }
};
std::vector<InkRun> inkColumns(XDisplay& display, const XRect& area, int gapAtLeast);
std::vector<InkRun> inkRows(XDisplay& display, const XRect& area, int gapAtLeast);

struct MenuCommandPlace {
    int popupIndex = -1; // the title's number on the bar, from the left
    int itemIndex = -1;  // the item's number in its popup, separators not counted
    const char* popupText = nullptr;
    const char* itemText = nullptr;
};

// The popup and item of a command in the menu; popupIndex -1 when it has none.
MenuCommandPlace menuCommandPlace(const MenuTemplate& menu, int command);
int menuItemCount(const MenuTemplate& menu, int popupIndex); // separators not counted
int menuPopupCount(const MenuTemplate& menu);
