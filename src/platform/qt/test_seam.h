// SPDX-License-Identifier: GPL-3.0-or-later
// The test seam of the windowing layer. A test drives the program's windows with
// real Qt input events (key presses to the window with the focus, mouse clicks on
// controls), scripts what happens inside each modal dialog or message box as it
// opens, scripts the program's outermost loop when it would wait, and reads what
// every message box said.
//
// A script that leaves its dialog open, a modal dialog or box with no script, and
// the outermost loop waiting with no script left are failures: the dialog ends
// with -1, the loop gets the quit message with -1, and takeSeamFailures() says so.
//
// Contents
//   start and end; scripts and failures; message boxes; input; scroll bars; the loop
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window_system.h"

// ---- start and end

// The windowing system for a test program, on Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise, with the seam's hooks in place.
HINSTANCE startTestWindowSystem(const ResourceLookup& resources = {});
void stopTestWindowSystem();

// ---- scripts and failures

// Runs, in order of expectation, for each modal dialog or message box once its loop
// first waits for input, as a user meets it; the script must make it end.
using ModalScript = std::function<void(HWND dialogOrBox)>;
void expectModal(ModalScript script);
// Runs, in order, each time the program's outermost GetMessage finds nothing to do.
using IdleScript = std::function<void()>;
void expectIdle(IdleScript script);
int pendingScripts();
std::vector<std::string> takeSeamFailures(); // and forget them, with any scripts left
// Message boxes that open with no script are answered with this (IDOK, IDCANCEL)
// instead of failing; 0 makes them failures again.
void answerUnexpectedBoxes(int answer);

// ---- message boxes

struct ShownBox {
    HWND owner;
    std::string text;
    std::string caption; // as shown: "Error" for a box without a caption of its own
    bool ownCaption;     // false when MessageBox was given no caption
    unsigned style;      // MB_ flags
    int answer;          // IDOK or IDCANCEL, 0 while the box is open
};
const std::vector<ShownBox>& shownBoxes();
void forgetShownBoxes();
bool isMessageBox(HWND window);
int beeps(); // MessageBeep calls so far

// ---- input

void click(HWND control); // left button pressed and released at its centre
void click(HWND dialog, int id);
void doubleClick(HWND control);
void clickAt(HWND window, int x, int y); // in the window's client pixels
void pressMouse(HWND window, int x, int y);
void moveMouse(HWND window, int x, int y); // with the left button held
void releaseMouse(HWND window, int x, int y);

enum class Key {
    Tab,
    Enter,
    Escape,
    Space,
    Backspace,
    Delete,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
    F9
};
enum : unsigned { NoModifier = 0, ShiftKey = 1, ControlKey = 2, AltKey = 4 };
// To the window with the input focus, as the keyboard sends them.
void pressKey(Key key, unsigned modifiers = NoModifier); // pressed and released
void keyDown(Key key, unsigned modifiers = NoModifier);
void keyUp(Key key, unsigned modifiers = NoModifier);
void typeText(const char* text,
              unsigned modifiers = NoModifier); // each character pressed and released
// Clicks into the field, selects its text (Ctrl+A) and types the text over it.
void typeInto(HWND dialog, int id, const char* text);
// Clicks the line of a list box; or clicks into a combo box, opens its list with
// Alt+Down and clicks the line there.
void chooseLine(HWND listOrCombo, int index);
void doubleClickLine(HWND list, int index);
// Chooses the item of that command in the window's menu, as the user does.
bool chooseMenuCommand(HWND window, int command);

// ---- what the user sees

// The colour of a pixel of the window as drawn now, in its client pixels.
COLORREF pixelAt(HWND window, int x, int y);
// The help document the viewer shows (a host path); empty when it is closed.
std::string helpShown();

// ---- scroll bars

enum class ScrollPart { UpArrow, DownArrow, PageBefore, PageAfter, Thumb }; // up = left
// The centre of the part, in the scroll bar's own pixels (false when it has none).
bool scrollPartCentre(HWND scrollBar, ScrollPart part, int* x, int* y);

// ---- window operations the program itself has no use for

bool IsWindow(HWND window); // false for a destroyed or null handle
bool IsWindowVisible(HWND window);
bool IsWindowEnabled(HWND window);
int GetDlgCtrlID(HWND window);
int GetWindowText(HWND window, char* buffer, int size); // answers the length copied
void SetDlgItemInt(HWND dialog, int id, unsigned value, bool isSigned);
// Blanks, an optional sign (when signed) and digits; *translated says whether digits came.
unsigned GetDlgItemInt(HWND dialog, int id, bool* translated, bool isSigned);
void GetClientRect(HWND window, RECT* rect); // 0, 0, width, height of the client area
int GetScrollPos(HWND scrollBar, int bar);
void GetScrollRange(HWND scrollBar, int bar, int* minimum, int* maximum);
// Dialogs from a template given, rather than one of the resources.
int DialogBoxIndirect(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                      DLGPROC procedure);
HWND CreateDialogIndirect(HINSTANCE instance, const DialogTemplate* dialog, HWND owner,
                          DLGPROC procedure);
const char* AnsiNext(const char* current);                    // one character on
const char* AnsiPrev(const char* start, const char* current); // one character back

// ---- the loop

// Input given outside a modal dialog and outside the program's own loop is then
// taken from the queue as the program's loop takes it: each message offered to
// these dialogs in order, the rest translated and dispatched. Inside a modal
// script the modal dialog's loop takes it; inside an idle script it stays for the
// program's loop.
void offerMessagesTo(std::vector<HWND> dialogs);
void pumpMessages(); // what the input helpers do after each event
