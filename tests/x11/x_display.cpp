// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Runs an X server of the test's own, Xvfb with openbox as its window manager, and lets a test
// look at its windows and act on them. start() brings up the server, then the Xlib connection,
// then the manager, each needing the one before, and stop() takes them down in reverse. Windows,
// focus and pixels are read over the connection, while mouse and keyboard input goes through
// xdotool processes that find the server by the DISPLAY variable set in startServer(). Nothing
// here is told when a change happens, so waits poll through waitUntil() up to a bound.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int FirstDisplay = 40;
// Tried as well: 40 to 199 makes 160 numbers at most.
constexpr int LastDisplay = 199;
// Bounds each wait by itself, for the server and for the manager's steps, so a failing start can
// take several times this long.
constexpr milliseconds ServerStartBound{20000};

// A null connection stays null, which is what the query methods test for before they use it.
Display* displayOf(void* connection) {
    return static_cast<Display*>(connection);
}

// A window can go between being listed and being asked about; that is no error here.
int ignoreErrors(Display*, XErrorEvent*) {
    // Xlib's own handler would end the process on such an error. With this one the failed call
    // returns its failure value, so callers have to check it.
    return 0;
}

// Either file is enough to pass the number over. An error while looking counts as not there.
bool displayInUse(int number) {
    const std::string n = std::to_string(number);
    std::error_code ignored;
    return std::filesystem::exists("/tmp/.X11-unix/X" + n, ignored) ||
           std::filesystem::exists("/tmp/.X" + n + "-lock", ignored);
}

// The process id written in an X server's lock file, or -1.
long lockHolder(const std::string& lock) {
    std::ifstream in(lock);
    long pid = -1;
    // The -1 is given explicitly because a failed read of a number can leave 0 in pid.
    return in >> pid ? pid : -1;
}

// Reads a property holding window ids from window. A property that is missing or of another type
// gives an empty list, the same as one with no entries.
std::vector<unsigned long> windowList(Display* display, Window window, const char* property) {
    const Atom name = XInternAtom(display, property, False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> windows;
    if (XGetWindowProperty(display, window, name, 0, 4096, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands over 32-bit items as an array of long, which is 8 bytes each on 64-bit Linux,
        // so the cast must be to unsigned long and not to a 32-bit type.
        const auto* ids = reinterpret_cast<unsigned long*>(data);
        windows.assign(ids, ids + count);
    }
    if (data) XFree(data);
    return windows;
}

// Prefers the UTF-8 title and falls back to the older WM_NAME when a window has none. Xlib
// allocates either text, so it is copied before it is freed.
std::string titleOf(Display* display, Window window) {
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
    } else {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name) title = name;
        if (name) XFree(name);
    }
    if (data) XFree(data);
    return title;
}

// False when the window has gone, with rect left as it was. The two pointers may be null when the
// caller has no use for them.
bool rectOf(Display* display, Window window, XRect& rect, bool* overrideRedirect = nullptr,
            bool* mapped = nullptr) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return false;
    int x = 0, y = 0;
    Window child = 0;
    // The position in attributes is relative to the parent, and a managed window's parent is
    // usually the manager's frame, so the corner is translated to the root window.
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return false;
    rect = {x, y, attributes.width, attributes.height};
    if (overrideRedirect) *overrideRedirect = attributes.override_redirect;
    // Viewable means that its ancestors are mapped too, not just the window itself.
    if (mapped) *mapped = attributes.map_state == IsViewable;
    return true;
}

} // namespace

// Size first, then the position with its sign: x 10, y 20, width 300, height 200 gives
// "300x200+10+20", and an x of -5 shows as "-5".
std::string describe(const XRect& rect) {
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d%+d%+d", rect.width, rect.height, rect.x, rect.y);
    return text;
}

// The condition is tested at least once, even with a timeout of zero, and again after the last
// sleep. Its own running time is not cut short, so a slow condition can overrun the timeout.
bool waitUntil(const std::function<bool()>& condition, milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(milliseconds(15));
    }
}

// Gives the program's exit code, or -1 when it could not be started, was ended by a signal or ran
// past the timeout. The list must not be empty, as its first entry names the program.
int runToEnd(const std::vector<std::string>& arguments, milliseconds timeout) {
    std::vector<char*> argv;
    // The pointers lead into the caller's strings, which outlive the spawn call.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    const bool ended = waitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeout);
    if (!ended) {
        ::kill(pid, SIGKILL);
        // Collects the killed child, which would otherwise stay behind as a zombie.
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

XDisplay::~XDisplay() {
    stop();
}

// On failure whatever did start keeps running until stop() or the destructor ends it.
bool XDisplay::start(std::string& error) {
    if (!startServer(error)) return false;
    // Set for the whole process, and before any request that could fail.
    XSetErrorHandler(ignoreErrors);
    connection_ = XOpenDisplay(name_.c_str());
    if (!connection_) {
        error = "cannot connect to " + name_;
        return false;
    }
    return startManager(error);
}

// The first display whose socket and lock file are free; another test starting a
// server there at the same moment makes ours give up, and the next is tried.
bool XDisplay::startServer(std::string& error) {
    for (int number = FirstDisplay; number <= LastDisplay; ++number) {
        if (displayInUse(number)) continue;
        const std::string name = ":" + std::to_string(number);
        // With -noreset the server keeps its state when its last client leaves. If the process
        // cannot be started at all, the search ends here and does not go on to the next number.
        if (!server_.start(
                {"Xvfb", name, "-screen", "0",
                 std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24",
                 "-nolisten", "tcp", "-noreset"},
                error, true))
            return false;
        // Ours once its socket is there and the lock names it; another server on the
        // same number makes ours end.
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        const bool up = waitUntil(
            [&] {
                // A server that has ended also stops the wait, so that a taken number does not
                // cost the full bound; that is why running() is asked again below.
                return !server_.running() ||
                       (std::filesystem::exists(socket) && lockHolder(lock) == server_.pid());
            },
            ServerStartBound);
        if (up && server_.running()) {
            name_ = name;
            // Programs started from here on inherit this, among them openbox and each xdotool
            // call.
            setenv("DISPLAY", name_.c_str(), 1);
            return true;
        }
        // A server that ran out of time may still be alive and has to end before server_ is used
        // for the next number.
        server_.stop();
    }
    error = "no free X display from :" + std::to_string(FirstDisplay);
    return false;
}

bool XDisplay::startManager(std::string& error) {
    if (!manager_.start({"openbox", "--sm-disable"}, error, true)) return false;
    Display* display = displayOf(connection_);
    const bool up = waitUntil(
        [&] {
            // The manager sets this property on the root window when it starts; until then the
            // list is empty.
            return !windowList(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK")
                        .empty();
        },
        ServerStartBound);
    if (!up) {
        error = "openbox did not start on " + name_;
        return false;
    }
    // Its mark on the root window comes before it takes over the mapping of windows: a
    // window mapped then is never managed. A window of ours, mapped until the manager
    // takes it and then let go, shows that it manages what the program maps.
    const Window root = DefaultRootWindow(display);
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    const auto listed = [&] {
        for (const unsigned long id : windowList(display, root, "_NET_CLIENT_LIST"))
            if (id == probe) return true;
        return false;
    };
    const bool managed = waitUntil(
        [&] {
            // Mapping a window that is mapped already does nothing, so each round unmaps it first
            // to make a new request that the manager can take. It then has 300 ms to list the
            // probe before the next round.
            XUnmapWindow(display, probe);
            XMapWindow(display, probe);
            XFlush(display);
            return waitUntil(listed, milliseconds(300));
        },
        ServerStartBound);
    XDestroyWindow(display, probe);
    XFlush(display);
    // Waits for the probe to leave the list too, or the first managedWindows() of a test could
    // still meet it.
    if (!managed || !waitUntil([&] { return !listed(); }, ServerStartBound)) {
        error = "openbox does not manage windows on " + name_;
        return false;
    }
    return true;
}

void XDisplay::stop() {
    // The connection goes before the server: Xlib ends the whole process when it finds its server
    // gone.
    if (connection_) XCloseDisplay(displayOf(connection_));
    connection_ = nullptr;
    manager_.stop();
    server_.stop();
}

// The windows in the manager's list that are on view. One that closes between the listing and the
// questions, or is not mapped, is passed over.
std::vector<XWindowInfo> XDisplay::managedWindows() {
    Display* display = displayOf(connection_);
    std::vector<XWindowInfo> windows;
    if (!display) return windows;
    for (const unsigned long id :
         windowList(display, DefaultRootWindow(display), "_NET_CLIENT_LIST")) {
        XWindowInfo info;
        info.id = id;
        bool mapped = false;
        if (!rectOf(display, id, info.rect, nullptr, &mapped) || !mapped) continue;
        info.title = titleOf(display, id);
        windows.push_back(info);
    }
    return windows;
}

// Menus and the like ask the manager to leave them alone (override-redirect), so they are missing
// from its list and are looked for among the root's children. These come in stacking order, the
// topmost last.
std::vector<XWindowInfo> XDisplay::popups() {
    Display* display = displayOf(connection_);
    std::vector<XWindowInfo> windows;
    if (!display) return windows;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return windows;
    for (unsigned i = 0; i < count; ++i) {
        XWindowInfo info;
        info.id = children[i];
        bool overrideRedirect = false, mapped = false;
        if (!rectOf(display, children[i], info.rect, &overrideRedirect, &mapped)) continue;
        // Openbox keeps small windows of its own off screen or 1 x 1.
        if (!overrideRedirect || !mapped || info.rect.width < 8 || info.rect.height < 8) continue;
        if (info.rect.x < 0 || info.rect.y < 0) continue;
        windows.push_back(info);
    }
    if (children) XFree(children);
    return windows;
}

// The class part of WM_CLASS, not the instance name; empty when the window has none or has gone.
// Both parts are allocated by Xlib and freed here.
std::string XDisplay::windowClass(unsigned long id) {
    Display* display = displayOf(connection_);
    XClassHint hint{};
    if (!display || !XGetClassHint(display, id, &hint)) return {};
    const std::string name = hint.res_class ? hint.res_class : "";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return name;
}

// Climbs from the window with the input focus towards the root until it meets the one the manager
// calls active: with the focus on a child of window A, the answer is A. If the climb meets none,
// the manager's active window is given, or 0 when there is none.
unsigned long XDisplay::focusedWindow() {
    Display* display = displayOf(connection_);
    if (!display) return 0;
    const std::vector<unsigned long> active =
        windowList(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW");
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // The input focus may sit on a child of the active window (Qt's focus proxy).
    for (Window window = focus; window && window != DefaultRootWindow(display);) {
        for (const unsigned long id : active)
            if (id == window) return id;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        // The focus can also be the special value PointerRoot, which is no window; the query then
        // fails and ends the climb.
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) break;
        if (children) XFree(children);
        window = parent;
    }
    return active.empty() ? 0 : active.front();
}

// The screen's pixels as 0xRRGGBB, row by row: in an area 100 wide, the pixel at x 3, y 2 is entry
// 203. They come from the root window, so whatever covers the area is what is seen.
std::vector<unsigned> XDisplay::grab(const XRect& area) {
    Display* display = displayOf(connection_);
    std::vector<unsigned> pixels;
    if (!display || area.width <= 0 || area.height <= 0) return pixels;
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                              AllPlanes, ZPixmap);
    // An area reaching past the screen's edge is an X error, which ignoreErrors() lets pass, and
    // ends here with no pixels at all rather than a part of them.
    if (!image) return pixels;
    pixels.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            pixels.push_back(static_cast<unsigned>(XGetPixel(image, x, y) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}

// True when xdotool ran and ended with 0, which says that the input was sent, not that the program
// has handled it. Callers have to wait for the effect.
bool XDisplay::xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runToEnd(command) == 0;
}

// XTest events are taken in order, so a click lands where the move before it went; no
// --sync, which waits forever when the pointer is there already.
bool XDisplay::click(int x, int y, int button) {
    return xdotool(
        {"mousemove", std::to_string(x), std::to_string(y), "click", std::to_string(button)});
}

// The presses are 60 ms apart, close enough together to count as one double click.
bool XDisplay::doubleClick(int x, int y) {
    return xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "--repeat", "2",
                    "--delay", "60", "1"});
}

// Pressed, moved in two steps with pauses (so that the program sees each move), let go.
bool XDisplay::drag(int fromX, int fromY, int toX, int toY) {
    // The whole drag is one xdotool command, so the press, the moves and the release keep their
    // order and pauses. From x 10 to 21 the pointer stops at 15, then at 21.
    std::vector<std::string> arguments = {"mousemove", std::to_string(fromX), std::to_string(fromY),
                                          "mousedown", "1"};
    for (const auto& [x, y] :
         {std::pair{(fromX + toX) / 2, (fromY + toY) / 2}, std::pair{toX, toY}})
        arguments.insert(arguments.end(),
                         {"sleep", "0.1", "mousemove", std::to_string(x), std::to_string(y)});
    arguments.insert(arguments.end(), {"sleep", "0.1", "mouseup", "1"});
    return xdotool(arguments);
}

// Keys are parted by blanks and pressed one after another: "shift+F6 Tab Up" becomes three
// arguments, the first a chord.
bool XDisplay::key(const std::string& keys) {
    std::vector<std::string> arguments = {"key", "--delay", "40"};
    std::istringstream each(keys);
    for (std::string one; each >> one;)
        arguments.push_back(one);
    return xdotool(arguments);
}

// The text stays one argument with its blanks, where key() would split it.
bool XDisplay::type(const std::string& text) {
    return xdotool({"type", "--delay", "40", "--", text}); // "-1" is text, not an option
}
