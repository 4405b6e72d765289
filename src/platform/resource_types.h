// SPDX-License-Identifier: GPL-3.0-or-later
// The forms of the program's resources: dialog templates, the menu, icons and
// bitmaps, all kept as constant C++ tables and turned into windows by the
// windowing layer.
#pragma once

#include <cstdint>

// Window and control styles (the values are ours).
enum : std::uint32_t {
    // windows and dialogs
    WS_POPUP = 1u << 0,
    WS_CHILD = 1u << 1,
    WS_VISIBLE = 1u << 2,
    WS_CAPTION = 1u << 3,    // title bar
    WS_SYSMENU = 1u << 4,    // system menu in the title bar
    WS_DLGFRAME = 1u << 5,   // dialog frame
    WS_THICKFRAME = 1u << 6, // sizing frame
    DS_MODALFRAME = 1u << 7, // modal dialog frame
    WS_BORDER = 1u << 8,
    WS_TABSTOP = 1u << 9,
    WS_DISABLED = 1u << 10,
    WS_VSCROLL = 1u << 11, // vertical scroll bar of a list or combo box

    // "static"
    SS_LEFT = 1u << 12,
    SS_CENTER = 1u << 13,
    SS_ICON = 1u << 14, // the text names the icon resource shown
    SS_NOPREFIX = 1u << 15,

    // "button"
    BS_PUSHBUTTON = 1u << 16,
    BS_DEFPUSHBUTTON = 1u << 17,

    // "edit"
    ES_LEFT = 1u << 18,
    ES_UPPERCASE = 1u << 19,
    ES_AUTOHSCROLL = 1u << 20, // without it typing stops at the visible width
    ES_OEMCONVERT = 1u << 21,

    // "listbox"
    LBS_NOTIFY = 1u << 22,
    LBS_SORT = 1u << 23,
    LBS_HASSTRINGS = 1u << 24,

    // "combobox"
    CBS_DROPDOWN = 1u << 25, // drop-down list with an edit part
    CBS_SORT = 1u << 26,

    // "scrollbar"
    SBS_HORZ = 1u << 27,
    SBS_VERT = 1u << 28,

    // "edit", beside ES_LEFT
    ES_RIGHT = 1u << 29, // right-aligned text

    // "button": a check box that turns itself on and off when clicked
    BS_AUTOCHECKBOX = 1u << 30,
    // "button", beside BS_PUSHBUTTON: held down, it clicks again as a scroll arrow steps
    BS_AUTOREPEAT = 1u << 31,
};

// The window class of a control, named as the windowing system names it.
enum class ControlClass : std::uint8_t { Static, Button, Edit, ListBox, ComboBox, ScrollBar };

struct ControlTemplate {
    int id; // -1: a static text the program never addresses
    ControlClass controlClass;
    const char* text;        // for SS_ICON: the icon's resource name
    int x, y, width, height; // dialog units
    std::uint32_t style;
};

struct DialogTemplate {
    const char* name;        // resource name, e.g. "NAMEBOX"
    int x, y, width, height; // dialog units
    std::uint32_t style;
    const char* caption;  // null: no title text
    const char* fontName; // null: the system font
    int pointSize;
    const ControlTemplate* controls;
    int controlCount;
};

// A menu bar: each popup holds items up to the next popup entry.
struct MenuItem {
    enum Kind : std::uint8_t { Popup, Item, Separator, RightJustifiedPopup } kind;
    const char* text;
    int command; // 0 for popups and separators
};

struct MenuTemplate {
    const char* name;
    const MenuItem* items;
    int itemCount;
};

// An icon or bitmap as rows of palette letters, top row first.
struct PixelImage {
    const char* name;
    int width, height;
    const char* paletteLetters;   // letter i stands for palette[i]
    const std::uint32_t* palette; // 0xRRGGBB; the letter '.' is transparent in icons
    const char* const* rows;
};
