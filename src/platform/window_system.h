// SPDX-License-Identifier: GPL-3.0-or-later
// The windowing layer: the operations, messages and notifications the program
// uses, in the manner of a windowing system of the Windows 3.0 kind. One
// implementation lives behind it (platform/qt, over Qt 6 Widgets).
//
// Contents
//   types and parameter packing
//   messages, notification codes, scroll codes, colour types
//   styles, show commands and other constants
//   start and end of the windowing system
//   window classes, windows, dialogs, the message queue
//   focus, text, rectangles, scroll bars
//   menu items
//   brushes and colours, resources
//   message boxes, beep, help, directory listing, file test, character set
//
// Numeric values are our own except where the program relies on them: BN_CLICKED 0,
// EN_KILLFOCUS 512, the scroll codes 0 1 2 3 4 5 8, the colour types 4 (dialog) and
// 6 (static), show command 3 (maximised), the directory attribute sets 0x8027 and
// 0xC010 and the existence-test mode 0x4000. Private messages of the program start
// at WM_USER; every message of the layer lies below it.
//
// Texts cross the layer as bytes of the Latin-1 character set, one byte a character.
#pragma once

#include <cstdint>

#include "platform/handles.h"
#include "platform/message_box.h"
#include "platform/resource_types.h"

// ---- types and parameter packing

using UINT = unsigned;
using WPARAM = std::uintptr_t;  // wide enough for a handle
using LPARAM = std::intptr_t;   // wide enough for a pointer
using LRESULT = std::intptr_t;  // wide enough for a brush answered to WM_CTLCOLOR
using COLORREF = std::uint32_t; // 0xRRGGBB, as the palettes of PixelImage

struct BrushObject;
struct BitmapObject;
struct IconObject;
struct CursorObject;
struct DrawingContext;
using HBRUSH = BrushObject*;
using HBITMAP = BitmapObject*;
using HICON = IconObject*;
using HCURSOR = CursorObject*;
using HDC = DrawingContext*;

// A window procedure, and a dialog procedure: a dialog procedure answers non-zero
// for a message it handled (a brush for WM_CTLCOLOR) and 0 to leave the message
// to the dialog manager.
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using DLGPROC = LRESULT (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

constexpr COLORREF RGB(int red, int green, int blue) {
    return (static_cast<COLORREF>(red & 0xFF) << 16) | (static_cast<COLORREF>(green & 0xFF) << 8) |
           static_cast<COLORREF>(blue & 0xFF);
}

// The two 16-bit halves of a long parameter.
constexpr LPARAM makeLParam(int low, int high) {
    return static_cast<LPARAM>(
        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16) |
        static_cast<std::uint16_t>(low));
}
constexpr int lowWord(LPARAM value) {
    return static_cast<std::uint16_t>(value & 0xFFFF);
}
constexpr int highWord(LPARAM value) {
    return static_cast<std::uint16_t>((value >> 16) & 0xFFFF);
}
constexpr int signedLowWord(LPARAM value) {
    return static_cast<std::int16_t>(value & 0xFFFF);
}
constexpr int signedHighWord(LPARAM value) {
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}

struct MSG {
    HWND hwnd; // null for a message posted to no window (the quit message)
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct RECT {
    int left, top, right, bottom;
};

// ---- messages
//
// Parameters, where the message has any:
//   WM_CREATE       lParam: the creation parameter of CreateWindow; answer -1 to refuse
//   WM_MOVE         lParam: makeLParam(x, y) of the client area's new top-left corner
//   WM_SIZE         lParam: makeLParam(width, height) of the client area
//   WM_SETFOCUS     wParam: the window that lost the focus (may be null)
//   WM_KILLFOCUS    wParam: the window that receives the focus (may be null)
//   WM_SETTEXT      lParam: const char*
//   WM_GETTEXT      wParam: buffer size, lParam: char*; answers the length copied
//   WM_SETREDRAW    wParam: 0 stops redrawing, 1 resumes it and redraws
//   WM_QUIT         wParam: the exit code
//   WM_KEYDOWN ...  wParam: the virtual key (VK_...); lParam: ours, see KF_...
//   WM_CHAR         wParam: the character (a Latin-1 byte)
//   WM_DIALOGKEY    sent to a dialog's procedure for a key pressed in it, before the
//                   dialog's keyboard interface and the focused control see it;
//                   wParam, lParam: as WM_KEYDOWN's; answer non-zero to take the key
//   WM_COMMAND      wParam: the command or control number;
//                   highWord(lParam): the notification code (0 for a menu command
//                   and for a button click); lowWord(lParam): the control number
//                   again, 0 for a menu command
//   WM_HSCROLL,     wParam: the scroll code (SB_...);
//   WM_VSCROLL      signedLowWord(lParam): the thumb position (for SB_THUMBPOSITION
//                   and SB_THUMBTRACK; the current position for the other codes);
//                   highWord(lParam): the scroll bar's control number
//   WM_INITDIALOG   wParam: the first tab stop (an HWND); lParam: the dialog's
//                   parameter; answer non-zero to let the focus go to that tab stop
//   WM_CTLCOLOR     wParam: the HDC to set colours on; highWord(lParam): the colour
//                   type (CTLCOLOR_...); lowWord(lParam): the control number (0 for
//                   the dialog itself); answer a brush, or 0 for the system's colours
enum : UINT {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0010,
    WM_DESTROY = 0x0011,
    WM_MOVE = 0x0012,
    WM_SIZE = 0x0013,
    WM_PAINT = 0x0014,
    WM_CLOSE = 0x0015,
    WM_QUIT = 0x0016,
    WM_SETFOCUS = 0x0017,
    WM_KILLFOCUS = 0x0018,
    WM_SETTEXT = 0x0019,
    WM_GETTEXT = 0x001A,
    WM_GETTEXTLENGTH = 0x001B,
    WM_SETREDRAW = 0x001C,

    WM_KEYDOWN = 0x0020,
    WM_KEYUP = 0x0021,
    WM_CHAR = 0x0022,
    WM_SYSKEYDOWN = 0x0023, // a key pressed with Alt held
    WM_SYSKEYUP = 0x0024,
    WM_SYSCHAR = 0x0025,
    WM_DIALOGKEY = 0x0026,

    WM_COMMAND = 0x0030,
    WM_HSCROLL = 0x0031,
    WM_VSCROLL = 0x0032,
    WM_INITDIALOG = 0x0033,
    WM_CTLCOLOR = 0x0034,

    // check boxes (BS_AUTOCHECKBOX)
    BM_GETCHECK = 0x00F0, // answers 1 when checked, else 0
    BM_SETCHECK = 0x00F1, // wParam: 1 to check, 0 to clear; sends no notification

    // edit fields
    EM_LIMITTEXT = 0x0100, // wParam: most characters the user may type (0: no limit of ours)
    EM_SETSEL = 0x0101,    // lParam: makeLParam(first, end); end -1: to the end

    // list boxes; an index is 0-based, LB_ERR answers a bad one
    LB_ADDSTRING = 0x0110, // lParam: const char*; sorted boxes insert in order; answers the index
    LB_INSERTSTRING = 0x0111, // wParam: index (-1: at the end), lParam: const char*; never sorts
    LB_DELETESTRING = 0x0112, // wParam: index; answers the lines left
    LB_RESETCONTENT = 0x0113,
    LB_SETCURSEL = 0x0114,  // wParam: index, -1 for none; sends no notification
    LB_GETCURSEL = 0x0115,  // answers the selected index or LB_ERR
    LB_GETTEXT = 0x0116,    // wParam: index, lParam: char* big enough (LB_GETTEXTLEN + 1)
    LB_GETTEXTLEN = 0x0117, // wParam: index
    LB_GETCOUNT = 0x0118,
    LB_DIR = 0x0119, // wParam: DDL_ attributes, lParam: pattern; as CB_DIR

    // combo boxes, the same for their list part
    CB_ADDSTRING = 0x0130,
    CB_INSERTSTRING = 0x0131,
    CB_DELETESTRING = 0x0132,
    CB_RESETCONTENT = 0x0133,
    CB_SETCURSEL = 0x0134, // also puts the line's text into the edit part
    CB_GETCURSEL = 0x0135,
    CB_GETLBTEXT = 0x0136,
    CB_GETLBTEXTLEN = 0x0137,
    CB_GETCOUNT = 0x0138,
    CB_DIR = 0x0139, // wParam: DDL_ attributes, lParam: pattern (may hold a directory);
                     // adds the entries; answers the index of the last one added or CB_ERR

    WM_USER = 0x0400, // the program's own messages from here (PanelRefresh is 9999)
};

// Notification codes, in highWord(lParam) of WM_COMMAND.
enum : int {
    BN_CLICKED = 0,
    EN_KILLFOCUS = 512,
    EN_SETFOCUS = 513,
    EN_CHANGE = 514,       // the text changed, by typing or by SetWindowText
    LBN_SELCHANGE = 0x301, // the user changed the selection (list boxes with LBS_NOTIFY)
    LBN_DBLCLK = 0x302,    // the user double-clicked a line (LBS_NOTIFY)
    LBN_SETFOCUS = 0x303,
    LBN_KILLFOCUS = 0x304,
    CBN_SELCHANGE = 0x401,  // the user chose another line
    CBN_EDITCHANGE = 0x402, // the user changed the text of the edit part
    CBN_SETFOCUS = 0x403,
    CBN_KILLFOCUS = 0x404,
};

// Scroll codes, in wParam of WM_HSCROLL and WM_VSCROLL. The scroll bar never
// moves its own thumb: the program sets the position.
enum : int {
    SB_LINEUP = 0, // the up or left arrow, or the Up or Left key
    SB_LINELEFT = 0,
    SB_LINEDOWN = 1, // the down or right arrow, or the Down or Right key
    SB_LINERIGHT = 1,
    SB_PAGEUP = 2, // the shaft before the thumb, or Page Up
    SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3, // the shaft after the thumb, or Page Down
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4, // the thumb let go, with its position
    SB_THUMBTRACK = 5,    // the thumb dragged, with its position
    SB_TOP = 6,           // Home
    SB_BOTTOM = 7,        // End
    SB_ENDSCROLL = 8,     // after every mouse press or key press on the bar, when it ends
};

// Which scroll bar SetScrollPos and its kin mean: only scroll bar controls exist.
enum : int { SB_CTL = 2 };

// Colour types of WM_CTLCOLOR.
enum : int {
    CTLCOLOR_EDIT = 1,
    CTLCOLOR_LISTBOX = 2,
    CTLCOLOR_BTN = 3,
    CTLCOLOR_DLG = 4,
    CTLCOLOR_SCROLLBAR = 5,
    CTLCOLOR_STATIC = 6,
    CTLCOLOR_COMBOBOX = 7,
    CTLCOLOR_MSGBOX = 8,
};

// Virtual keys: letters and digits are their upper-case characters.
enum : int {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_LEFT = 0x101,
    VK_UP = 0x102,
    VK_RIGHT = 0x103,
    VK_DOWN = 0x104,
    VK_PRIOR = 0x105, // Page Up
    VK_NEXT = 0x106,  // Page Down
    VK_HOME = 0x107,
    VK_END = 0x108,
    VK_INSERT = 0x109,
    VK_DELETE = 0x10A,
    VK_F1 = 0x111, // VK_F1 + n - 1 for Fn
    VK_SHIFT = 0x130,
    VK_CONTROL = 0x131,
    VK_MENU = 0x132,  // Alt
    VK_OTHER = 0x1FF, // any key without a name of its own
};

// The lParam of the key messages: the repeat count in its low byte, these flags in
// the next one; what lies above is the layer's own.
enum : LPARAM { KF_SHIFT = 0x100, KF_CONTROL = 0x200, KF_ALT = 0x400, KF_REPEAT = 0x800 };

// ---- styles, show commands and other constants

// The main window's style: an overlapped window with a title bar, system menu,
// sizing border, and (as every window with a sizing border) minimise and maximise boxes.
constexpr std::uint32_t WS_OVERLAPPED = 0;
constexpr std::uint32_t WS_OVERLAPPEDWINDOW = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

// Class styles: redraw the whole window when its width or height changes.
enum : UINT { CS_HREDRAW = 1, CS_VREDRAW = 2 };

constexpr int CW_USEDEFAULT = -32768; // the system's default position or size

enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_SHOW = 4,
};

enum : int { LB_OKAY = 0, LB_ERR = -1, CB_OKAY = 0, CB_ERR = -1 };

enum : int { IDC_ARROW = 1 }; // the standard arrow cursor

// Directory listing attributes: which entries DlgDirList, LB_DIR and CB_DIR list.
enum : UINT {
    DDL_READWRITE = 0x0000, // plain files
    DDL_READONLY = 0x0001,  // also files the user may not write
    DDL_HIDDEN = 0x0002,    // also hidden entries (names starting with '.')
    DDL_SYSTEM = 0x0004,
    DDL_DIRECTORY = 0x0010, // subdirectories, as "[name]", and the parent as "[..]"
    DDL_ARCHIVE = 0x0020,
    DDL_DRIVES = 0x4000,    // drives as "[-x-]"; the host has none to list
    DDL_EXCLUSIVE = 0x8000, // only the kinds named, no plain files
};

enum : UINT { OF_EXIST = 0x4000 };

enum : UINT { HELP_INDEX = 3, HELP_QUIT = 2 };

// ---- start and end of the windowing system

// Where the layer finds the resources the program names: dialog templates, menus,
// icons and bitmaps (resources/resources.h provides these three).
struct ResourceLookup {
    const DialogTemplate* (*dialog)(const char* name);
    const MenuTemplate* (*menu)(const char* name);
    const PixelImage* (*image)(const char* name);
};

// Starts the windowing system for this process (before any other operation) and
// answers the instance of the running program. argc and argv must outlive it. A
// display that cannot be reached ends the process with code 1 and one line on stderr.
HINSTANCE startWindowSystem(int& argc, char** argv, const ResourceLookup& resources);
// Null when a window may be opened; else why not, with what to set, in one line:
// no platform is chosen (QT_QPA_PLATFORM, -platform) and no display is named.
const char* missingDisplay(int argc, char** argv);
// Destroys what is left and ends the windowing system.
void stopWindowSystem();

// ---- window classes

struct WNDCLASS {
    UINT style; // CS_...
    WNDPROC windowProc;
    HINSTANCE instance;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;    // painted over the client area before every WM_PAINT
    const char* menuName; // the menu every window of the class gets; null: none
    const char* className;
};

bool RegisterClass(const WNDCLASS* windowClass); // false when the name is taken

// ---- windows

// className: a registered class, or one of the system classes "button", "static",
// "edit", "listbox", "combobox", "scrollbar" (any case). A top-level window (no
// parent) is placed in screen pixels and gets its class's menu; a child is placed
// in its parent's client pixels and childId is its control number. For an SS_ICON
// static the text names the icon and a zero size means the icon's size.
HWND CreateWindow(const char* className, const char* text, std::uint32_t style, int x, int y,
                  int width, int height, HWND parent, int childId, HINSTANCE instance,
                  void* createParam);
bool DestroyWindow(HWND window); // owned windows first, then the window and its children
bool ShowWindow(HWND window, int showCommand); // answers whether it was visible before
void UpdateWindow(HWND window);                // paints now what awaits painting
bool EnableWindow(HWND window, bool enable);   // answers whether it was disabled before
HWND GetParent(HWND window);                   // a child's parent, a dialog's owner
HWND GetDlgItem(HWND window, int id);          // the child with that control number

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- dialogs

// DialogBox runs a modal dialog from the template of that name and answers the
// value given to EndDialog (-1 when the template is missing). The dialog is placed
// relative to its owner's client area; only its procedure ends it.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure);
// A modeless dialog: shown at once when its template is WS_VISIBLE; its keyboard
// interface works for the messages the program's loop offers to IsDialogMessage.
HWND CreateDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure);
bool EndDialog(HWND dialog, int result);
// Takes a message meant for the dialog or one of its controls, applies the
// keyboard interface of a dialog (Tab and Shift+Tab among its tab stops, arrows
// among its controls, mnemonics, Enter and Escape) and delivers the rest itself.
// Enter gives the command of the focused push button, else of the default push
// button, else 1; Escape gives command 2. False for a message meant elsewhere.
bool IsDialogMessage(HWND dialog, MSG* message);
void MapDialogRect(HWND dialog, RECT* rect); // dialog units to pixels

// ---- the message queue

// Posted messages and the keyboard input wait in the program's own queue.
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Waits for the next message of the queue; false for the quit message (its
// wParam then holds the exit code). The window and range filters must be 0.
bool GetMessage(MSG* message, HWND window, UINT first, UINT last);
// The next message if one waits, without waiting (the progress of a long exchange).
enum : UINT { PM_NOREMOVE = 0, PM_REMOVE = 1 };
bool PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove);
bool TranslateMessage(const MSG* message); // a key press with a character adds WM_CHAR
LRESULT DispatchMessage(const MSG* message);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam); // at once
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// ---- focus, text, rectangles

HWND SetFocus(HWND window); // a dialog passes it on to its last focused control
HWND GetFocus();

void SetWindowText(HWND window, const char* text);
void SetDlgItemText(HWND dialog, int id, const char* text);
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);

void GetWindowRect(HWND window, RECT* rect); // screen pixels, frame and title bar included
// Top-level windows in screen pixels, children in their parent's client pixels;
// the size is the outer size.
void MoveWindow(HWND window, int x, int y, int width, int height, bool repaint);

// ---- scroll bars (bar: SB_CTL)

int SetScrollPos(HWND scrollBar, int bar, int position, bool redraw); // answers the old one
void SetScrollRange(HWND scrollBar, int bar, int minimum, int maximum, bool redraw);

// ---- menu items of a window's menu bar, found by their command; false when the
// window's menu has no such item

bool EnableMenuItem(HWND window, int command, bool enable); // a disabled item is greyed
bool IsMenuItemEnabled(HWND window, int command);
// The text as in a menu template: "&" before the mnemonic, the key's name after a tab.
bool SetMenuItemText(HWND window, int command, const char* text);
int GetMenuItemText(HWND window, int command, char* buffer, int size); // answers the length

// ---- brushes and colours, resources

HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreatePatternBrush(HBITMAP bitmap); // tiled from the client area's corner
bool DeleteObject(HBRUSH brush);           // a deleted brush answered to WM_CTLCOLOR counts as none
bool DeleteObject(HBITMAP bitmap);
COLORREF SetBkColor(HDC context, COLORREF colour); // answer the previous colour
COLORREF SetTextColor(HDC context, COLORREF colour);

HBITMAP LoadBitmap(HINSTANCE instance, const char* name); // null when unknown
HICON LoadIcon(HINSTANCE instance, const char* name);
HCURSOR LoadCursor(HINSTANCE instance, int standardCursor);

// ---- message boxes (MessageBox: platform/message_box.h), beep, help

void MessageBeep(UINT kind);
// Opens the help file (HTML), looked up beside the program and then in the current
// directory, whatever the case of its name, in a viewer window at its index (its
// anchor "index" when it has one). HELP_QUIT closes the viewer. False when missing.
bool WinHelp(HWND window, const char* helpFile, UINT command, unsigned long data);

// ---- directory listing, file test, character set
//
// Paths in the program's form use "\" between directories and may begin with a
// drive "x:", which names the one file system of the host; the layer maps them to
// host paths. Names match whatever their case: "*.tmb" lists STRINGS.TMB.

// Fills the list box listId (0: none) from pathSpec and shows the current directory
// in the static staticId (0: none). A directory part of pathSpec becomes the
// current directory and pathSpec is cut down to its file part. Answers 0, changing
// nothing, when the directory part names no directory.
int DlgDirList(HWND dialog, char* pathSpec, int listId, int staticId, UINT attributes);
// The selected line of list box listId: a file's name, a directory's name followed
// by "\", a drive followed by ":"; true when it is a directory or drive.
bool DlgDirSelect(HWND dialog, char* buffer, int size, int listId);

// The existence test of OpenFile (mode OF_EXIST), named apart from the OpenFile of
// platform/file_system.h: 0 when the file exists, its full path then in the record
// in the program's form; -1 when it does not.
struct FileOpenRecord {
    char pathName[256];
};
int OpenFileExists(const char* name, FileOpenRecord* record, UINT mode);
// The full path of a record in the program's form, as a host path.
void programPathToHost(const char* programPath, char* hostPath, int size);

// The host's character set is the program's: the conversion copies (to may be from).
void OemToAnsi(const char* from, char* to);
