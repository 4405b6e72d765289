// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/menu_place.h"

#include <algorithm>
#include <array>

namespace {

// Text is drawn black, a highlighted line in a mid colour; backgrounds are light.
constexpr unsigned TextLimit = 90, LineLimit = 180;
constexpr unsigned GreyedDepth = 40; // how much darker than the background greyed text is

// The weights add up to 100, so the result stays within 0 to 255 (white gives 100 * 255 / 100 =
// 255), which inkRows needs to index its 256 counters.
unsigned luminance(unsigned pixel) {
    const unsigned red = pixel >> 16 & 0xFF, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
    return (30 * red + 59 * green + 11 * blue) / 100;
}

bool isInk(unsigned pixel, unsigned limit) {
    return luminance(pixel) < limit;
}

// A blank stretch shorter than gapAtLeast is bridged. With gapAtLeast 3, ink at 0, 1 and 4 has a
// gap of 2 and gives one run [0, 4]; ink at 0, 1 and 5 has a gap of 3 and gives [0, 1] and [5, 5].
std::vector<InkRun> runsOf(const std::vector<bool>& inked, int origin, int gapAtLeast) {
    std::vector<InkRun> runs;
    int gap = gapAtLeast;
    for (int i = 0; i < static_cast<int>(inked.size()); ++i) {
        if (!inked[static_cast<std::size_t>(i)]) {
            ++gap;
            continue;
        }
        if (gap >= gapAtLeast || runs.empty())
            runs.push_back({origin + i, origin + i});
        else
            runs.back().last = origin + i;
        gap = 0;
    }
    return runs;
}

bool isTitle(const MenuItem& item) {
    return item.kind == MenuItem::Popup || item.kind == MenuItem::RightJustifiedPopup;
}

} // namespace

std::vector<InkRun> inkColumns(XDisplay& display, const XRect& area, int gapAtLeast) {
    const std::vector<unsigned> pixels = display.grab(area);
    std::vector<bool> inked(static_cast<std::size_t>(area.width), false);
    // The pixels come row after row, so the remainder by the width is the column; one dark pixel
    // anywhere in a column marks it.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (isInk(pixels[i], TextLimit)) inked[i % static_cast<std::size_t>(area.width)] = true;
    return runsOf(inked, area.x, gapAtLeast);
}

std::vector<InkRun> inkRows(XDisplay& display, const XRect& area, int gapAtLeast) {
    const std::vector<unsigned> pixels = display.grab(area);
    // A greyed item's text is lighter than the limit, but still well below the
    // background, the colour most of the area has.
    std::array<int, 256> counts{};
    for (unsigned pixel : pixels)
        ++counts[luminance(pixel)];
    const unsigned background =
        static_cast<unsigned>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    // The limit rises only on a bright background: 240 gives 200, while 200 would give 160 and so
    // stays at LineLimit, 180.
    const unsigned limit =
        std::max(LineLimit, background > GreyedDepth ? background - GreyedDepth : 0);
    std::vector<bool> inked(static_cast<std::size_t>(area.height), false);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (isInk(pixels[i], limit)) inked[i / static_cast<std::size_t>(area.width)] = true;
    // A line of text is several pixels high; a focus rectangle's edge or a rule is one.
    std::vector<InkRun> runs = runsOf(inked, area.y, gapAtLeast);
    // The difference is one less than the height, so runs of one and two pixels are dropped and
    // three is the least that counts as text.
    std::erase_if(runs, [](const InkRun& run) { return run.last - run.first < 2; });
    return runs;
}

// Titles advance the popup number and restart the item number. Separators advance neither, so
// itemIndex matches the rows inkRows finds.
MenuCommandPlace menuCommandPlace(const MenuTemplate& menu, int command) {
    MenuCommandPlace place;
    int popup = -1, item = 0;
    for (int i = 0; i < menu.itemCount; ++i) {
        const MenuItem& entry = menu.items[i];
        if (isTitle(entry)) {
            ++popup;
            item = 0;
            place.popupText = entry.text;
        } else if (entry.kind == MenuItem::Item) {
            if (entry.command == command) {
                place.popupIndex = popup;
                place.itemIndex = item;
                place.itemText = entry.text;
                return place;
            }
            ++item;
        }
    }
    // A fresh place is returned because the local one already holds the text of the last title
    // passed.
    return {};
}

// Counts by the same rules as menuCommandPlace, so the total can be compared with the rows found
// in an open popup.
int menuItemCount(const MenuTemplate& menu, int popupIndex) {
    int popup = -1, count = 0;
    for (int i = 0; i < menu.itemCount; ++i) {
        if (isTitle(menu.items[i]))
            ++popup;
        else if (popup == popupIndex && menu.items[i].kind == MenuItem::Item)
            ++count;
    }
    return count;
}

int menuPopupCount(const MenuTemplate& menu) {
    int count = 0;
    for (int i = 0; i < menu.itemCount; ++i)
        if (isTitle(menu.items[i])) ++count;
    return count;
}
