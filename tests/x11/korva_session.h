// SPDX-License-Identifier: GPL-3.0-or-later
// The built korva on a private X display, in a fresh folder holding the demo set, talking
// over a pseudo-terminal to korva-instrument, whose log shows every message it heard.
// Everything started here ends with the session, also when a check failed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resource_types.h"
#include "support/temp_directory.h"
#include "x11/template_place.h"
#include "x11/x_display.h"

using Message = std::vector<std::uint8_t>;

class KorvaSession {
  public:
    KorvaSession() = default;
    ~KorvaSession();

    // The display, the demo folder and the instrument (with instrumentOptions, such as
    // "--device", "25"); false with the reason.
    bool prepare(std::string& error, const std::vector<std::string>& instrumentOptions = {});
    // Another build of korva to start, an installed one.
    void useProgram(const std::string& path) { programPath_ = path; }
    // korva itself, up to its About box at start (which is the first window besides
    // the main window), with a configuration folder of its own (config/ in the folder).
    bool startProgram(std::string& error, const std::vector<std::string>& extra = {});
    // The same in two steps, for what the program shows before its main window; without
    // port, the program is given no --midi.
    bool launchProgram(std::string& error, const std::vector<std::string>& extra = {},
                       bool port = true);
    bool waitForMainWindow(std::string& error);
    void stopProgram();
    bool programRunning() { return program_.running(); }

    XDisplay& display() { return display_; }
    const std::string& folder() const { return directory_.path(); }
    // The program's XDG_DATA_HOME (its collection), beside the folder so as not to show in it.
    std::string dataFolder() const { return directory_.path() + "-data"; }
    std::string file(const std::string& name) const { return folder() + "/" + name; }
    std::string boxLog() const { return file("boxes.log"); }

    // The main window, found anew each time (its id stays, its title changes).
    XWindowInfo mainWindow();
    std::string mainTitle() { return mainWindow().title; }
    bool waitForTitle(const std::string& title);

    // Managed windows other than the main window, in mapping order.
    std::vector<XWindowInfo> otherWindows();
    // A window not among before, waited for; its geometry once the manager has placed it.
    bool waitForNewWindow(const std::vector<XWindowInfo>& before, XWindowInfo& found,
                          milliseconds timeout = WaitBound);
    bool waitUntilGone(unsigned long id);
    bool isShown(unsigned long id);
    // Waits for the manager to give window the input focus.
    bool waitForFocus(unsigned long id);

    // The messages the instrument has heard so far, and a wait for a count of them.
    std::vector<Message> messages();
    bool waitForMessages(std::size_t count);

  private:
    XDisplay display_;
    TempDirectory directory_;
    PeerProcess instrument_;
    PeerProcess program_;
    std::string programPath_;
    unsigned long mainId_ = 0;
};

// One DT1 of a single byte of part's timbre, as the instrument logs it.
struct ParameterMessage {
    int part = 0;
    int offset = -1;
    int value = -1;
};
ParameterMessage parameterOf(const Message& message); // offset -1 when it is not one

const DialogTemplate& dialogTemplate(const char* name);
