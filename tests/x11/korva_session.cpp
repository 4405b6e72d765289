// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/korva_session.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "resources/resources.h"

namespace {

// Runs one test session: a private display, a demo folder, an instrument process and then the
// program itself, taken down in the reverse order. The program talks to a pseudo-terminal, the
// instrument logs what arrives, and tests read that log back as byte messages. Windows are told
// apart by mainId_, which waitForMainWindow() sets and stopProgram() clears, so otherWindows()
// leaves out the main window only between those two calls. The waits poll, taking the window list
// or the log anew on each look.
bool known(const std::vector<XWindowInfo>& windows, unsigned long id) {
    return std::any_of(windows.begin(), windows.end(),
                       [id](const XWindowInfo& window) { return window.id == id; });
}

// Compares the window's present place with rect, then stores the present one there, so that the
// next poll measures against the last look and not the first. A window that is gone gives false
// and leaves rect alone.
bool sameWindowStill(XDisplay& display, const XWindowInfo& window, XRect& rect) {
    for (const XWindowInfo& now : display.managedWindows())
        if (now.id == window.id) {
            const bool same = now.rect == rect;
            rect = now.rect;
            return same;
        }
    return false;
}

} // namespace

// The program ends first because it uses the other two. dataFolder() lies beside folder(), not
// inside it, so it needs a removal of its own; the error_code form keeps a filesystem error from
// throwing out of the destructor.
KorvaSession::~KorvaSession() {
    stopProgram();
    instrument_.stop();
    display_.stop();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder(), ignored);
}

bool KorvaSession::prepare(std::string& error, const std::vector<std::string>& instrumentOptions) {
    if (!display_.start(error)) return false;
    if (runToEnd({KORVA_MAKE_DEMO, folder()}) != 0) {
        error = "korva-make-demo failed";
        return false;
    }
    std::vector<std::string> instrument{KORVA_INSTRUMENT, "--pty", file("midi"), "--log",
                                        file("heard")};
    instrument.insert(instrument.end(), instrumentOptions.begin(), instrumentOptions.end());
    if (!instrument_.start(instrument, error)) return false;
    // Awaited so that no program is started against an instrument that is still coming up.
    if (instrument_.waitForLine("ready ", WaitBound).empty()) {
        error = "korva-instrument did not start";
        return false;
    }
    return true;
}

bool KorvaSession::startProgram(std::string& error, const std::vector<std::string>& extra) {
    return launchProgram(error, extra) && waitForMainWindow(error);
}

bool KorvaSession::launchProgram(std::string& error, const std::vector<std::string>& extra,
                                 bool port) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The user's own settings neither steer the program nor take its choices.
    setenv("XDG_CONFIG_HOME", file("config").c_str(), 1);
    // Nor the collection theirs, unless the test made a home of its own in the session.
    const char* home = std::getenv("HOME");
    // rfind with position 0 tests the beginning: a HOME of folder() + "/home" keeps its own
    // collection, while an unset one or one elsewhere is steered to dataFolder(). setenv changes
    // the test process itself, so the values stay for later launches.
    if (!home || std::string(home).rfind(folder(), 0) != 0)
        setenv("XDG_DATA_HOME", dataFolder().c_str(), 1);
    setenv("KORVA_BOX_LOG", boxLog().c_str(), 1); // what each message box drew
    std::vector<std::string> arguments{programPath_.empty() ? KORVA_PROGRAM : programPath_};
    if (port) arguments.insert(arguments.end(), {"--midi", "raw:" + file("midi")});
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return program_.start(arguments, error);
}

bool KorvaSession::waitForMainWindow(std::string& error) {
    const bool shown = waitUntil([&] {
        for (const XWindowInfo& window : display_.managedWindows())
            if (window.title.rfind("KORVA", 0) == 0) {
                mainId_ = window.id;
                return true;
            }
        return false;
    });
    if (!shown) error = "the main window did not come";
    return shown;
}

void KorvaSession::stopProgram() {
    program_.stop(milliseconds(3000));
    mainId_ = 0;
}

XWindowInfo KorvaSession::mainWindow() {
    for (const XWindowInfo& window : display_.managedWindows())
        if (window.id == mainId_) return window;
    return {};
}

bool KorvaSession::waitForTitle(const std::string& title) {
    return waitUntil([&] { return mainTitle() == title; });
}

std::vector<XWindowInfo> KorvaSession::otherWindows() {
    std::vector<XWindowInfo> windows = display_.managedWindows();
    windows.erase(
        std::remove_if(windows.begin(), windows.end(),
                       [this](const XWindowInfo& window) { return window.id == mainId_; }),
        windows.end());
    return windows;
}

// A window is taken once the manager has left its place alone for two looks in a row.
bool KorvaSession::waitForNewWindow(const std::vector<XWindowInfo>& before, XWindowInfo& found,
                                    milliseconds timeout) {
    const bool appeared = waitUntil(
        [&] {
            for (const XWindowInfo& window : otherWindows())
                if (!known(before, window.id)) {
                    found = window;
                    return true;
                }
            return false;
        },
        timeout);
    if (!appeared) return false;
    XRect rect = found.rect;
    // This second wait runs with waitUntil's own bound, not with timeout. A window that closes
    // meanwhile does not count as still, so the wait runs out and the result is false.
    if (!waitUntil([&] { return sameWindowStill(display_, found, rect); })) return false;
    found.rect = rect;
    for (const XWindowInfo& window : otherWindows())
        if (window.id == found.id) found.title = window.title;
    return true;
}

bool KorvaSession::isShown(unsigned long id) {
    return known(display_.managedWindows(), id);
}

bool KorvaSession::waitUntilGone(unsigned long id) {
    return waitUntil([&] { return !isShown(id); });
}

bool KorvaSession::waitForFocus(unsigned long id) {
    return waitUntil([&] { return display_.focusedWindow() == id; });
}

// Reads the log from its start on each call, one message a line: "F0 41 F7" gives three bytes. A
// missing log gives an empty list, and a line that does not begin with a hex number is dropped.
std::vector<Message> KorvaSession::messages() {
    std::ifstream in(file("heard"));
    std::vector<Message> messages;
    for (std::string line; std::getline(in, line);) {
        std::istringstream hex(line);
        Message bytes;
        // Read as unsigned because >> into a std::uint8_t would take a single character, not a hex
        // value.
        for (unsigned byte; hex >> std::hex >> byte;)
            bytes.push_back(static_cast<std::uint8_t>(byte));
        if (!bytes.empty()) messages.push_back(bytes);
    }
    return messages;
}

bool KorvaSession::waitForMessages(std::size_t count) {
    return waitUntil([&] { return messages().size() >= count; });
}

ParameterMessage parameterOf(const Message& message) {
    // F0 41 device model 12 10 part offset value checksum F7
    if (message.size() != 11 || message[0] != 0xF0 || message[4] != 0x12) return {};
    // Byte 6 numbers the parts from 0x10, so 0x12 there gives part 3.
    return {message[6] - 0x10 + 1, message[7], message[8]};
}

const DialogTemplate& dialogTemplate(const char* name) {
    const DialogTemplate* dialog = findDialog(name);
    if (!dialog) throw std::invalid_argument(std::string("no dialog template ") + name);
    return *dialog;
}
