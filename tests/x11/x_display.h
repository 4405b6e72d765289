// SPDX-License-Identifier: GPL-3.0-or-later
// A private X server for a test: Xvfb on the first free display from :40 on, with
// openbox managing it, both ended with the object (and killed by the kernel should the
// test die). Queries of its windows through Xlib; input through xdotool, which sends
// real XTest events, so that the program sees what a user's mouse and keyboard give.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "support/peer_process.h"

struct XRect {
    int x = 0, y = 0, width = 0, height = 0;
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
    bool operator==(const XRect&) const = default;
};

std::string describe(const XRect& rect); // "638x176+6+300"

// A top-level window as the window manager holds it: the program's own X window (not
// the manager's frame), its place on the screen and its title.
struct XWindowInfo {
    unsigned long id = 0;
    std::string title;
    XRect rect;
};

using std::chrono::milliseconds;
// The screen of the display: every window of the program must fit it.
constexpr int ScreenWidth = 1024, ScreenHeight = 768;

constexpr milliseconds WaitBound{15000}; // every wait for the program ends within this

// Polls condition every few milliseconds until it holds or timeout passed.
bool waitUntil(const std::function<bool()>& condition, milliseconds timeout = WaitBound);

// Runs a program to its end (at most timeout); its exit status, -1 when it failed or
// was killed for taking too long.
int runToEnd(const std::vector<std::string>& arguments, milliseconds timeout = WaitBound);

class XDisplay {
  public:
    XDisplay() = default;
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // Xvfb and openbox up and answering; false with the reason in error.
    bool start(std::string& error);
    void stop();
    const std::string& name() const { return name_; } // ":41"

    // The windows the manager keeps, in the order they were first mapped.
    std::vector<XWindowInfo> managedWindows();
    // Mapped override-redirect windows (menus, tool tips), topmost last.
    std::vector<XWindowInfo> popups();
    unsigned long focusedWindow();             // the top-level window holding the input focus, or 0
    std::string windowClass(unsigned long id); // the class of its WM_CLASS, "" when none
    // Pixels of a screen area as 0xRRGGBB, row by row.
    std::vector<unsigned> grab(const XRect& area);

    // xdotool with these arguments on this display; true when it succeeded.
    bool xdotool(const std::vector<std::string>& arguments);
    bool click(int x, int y, int button = 1);
    bool doubleClick(int x, int y);
    bool drag(int fromX, int fromY, int toX, int toY);
    bool key(const std::string& keys); // "alt+f", "Tab Tab space": keys one after another
    bool type(const std::string& text);

  private:
    bool startServer(std::string& error);
    bool startManager(std::string& error);
    void* connection_ = nullptr; // Display*
    std::string name_;
    PeerProcess server_;
    PeerProcess manager_;
};
