// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/midi_port_command.h"

#include <algorithm>
#include <vector>

#include "files/settings.h"
#include "midi/mpu_port.h"
#include "midi/test_note.h"
#include "ports/ports.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/app/midi_setup.h"
#include "ui/midi/instrument_link.h"

namespace {

// Holds the one MIDI port in use with the options it was opened with, lets PORTBOX switch it and
// plays test notes. midiPortCommand fills portDialog, portBoxProc leaves the chosen line there,
// and only a port that did open replaces the old one, through adoptProgramMidi. The port is owned
// here and registered elsewhere as a raw pointer, so it has to be swapped and released through
// these functions.
struct ProgramMidi {
    std::unique_ptr<MpuPortIo> port;
    ProgramOptions options; // what the port was opened with; midiPort names it
};

ProgramMidi programMidi;

// What PORTBOX shows and what was chosen in it.
struct PortDialogState {
    std::vector<std::string> choices; // the lines of its list
    std::string chosen;
};

// Carries the list into portBoxProc and the choice back out, since DialogBox is given no argument
// for them.
PortDialogState portDialog;

LRESULT portBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const HWND list = GetDlgItem(dialog, PortList);
        for (const std::string& port : portDialog.choices)
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(port.c_str()));
        const auto current = std::find(portDialog.choices.begin(), portDialog.choices.end(),
                                       programMidi.options.midiPort);
        SendMessage(list, LB_SETCURSEL,
                    current == portDialog.choices.end() ? 0 : current - portDialog.choices.begin(),
                    0);
        return 1;
    }
    case WM_COMMAND: {
        const bool doubleClicked =
            static_cast<int>(wParam) == PortList && highWord(lParam) == LBN_DBLCLK;
        if (wParam == OkButton || doubleClicked) {
            // With no line selected this is negative; chosen then stays empty and midiPortCommand
            // changes nothing, as after Cancel.
            const auto line = SendDlgItemMessage(dialog, PortList, LB_GETCURSEL, 0, 0);
            if (line >= 0 && line < static_cast<LRESULT>(portDialog.choices.size()))
                portDialog.chosen = portDialog.choices[static_cast<std::size_t>(line)];
            EndDialog(dialog, 1);
        } else if (wParam == CancelButton) {
            EndDialog(dialog, 0);
        }
        return 1;
    }
    }
    return 0;
}

void showProblem(const std::string& text) {
    MessageBox(editState.mainWindow, text.c_str(), nullptr, MB_OK | MB_ICONSTOP);
}

} // namespace

void resetPortDialog() {
    portDialog = PortDialogState{};
}

// Takes ownership of port; the pointer registered here holds until the next adopt or release.
void adoptProgramMidi(std::unique_ptr<MpuPortIo> port, const ProgramOptions& options) {
    programMidi.port = std::move(port);
    programMidi.options = options;
    setMpuPortIo(programMidi.port.get());
}

void releaseProgramMidi() {
    // Unregistered first, so that the registered pointer does not outlive the port destroyed next.
    setMpuPortIo(nullptr);
    programMidi.port.reset();
}

// A port that cannot be opened leaves the old one in use.
void midiPortCommand() {
    portDialog.choices = listMidiPorts();
    // The default backend is offered even when the search does not name it, and then as the first
    // line.
    if (std::find(portDialog.choices.begin(), portDialog.choices.end(), DefaultMidiBackend) ==
        portDialog.choices.end())
        portDialog.choices.insert(portDialog.choices.begin(), DefaultMidiBackend);
    // A port given by name (a pty, a device not found by the search) is listed too, so
    // that it shows selected and OK keeps it.
    const std::string& current = programMidi.options.midiPort;
    if (!current.empty() && std::find(portDialog.choices.begin(), portDialog.choices.end(),
                                      current) == portDialog.choices.end())
        portDialog.choices.push_back(current);
    // Cleared so that an earlier choice cannot pass for this one when OK comes with no line
    // selected.
    portDialog.chosen.clear();
    if (DialogBox(editState.instance, "PORTBOX", editState.mainWindow, portBoxProc) != 1 ||
        portDialog.chosen.empty())
        return;
    // A copy, so that the gap and the log file carry over and a failure leaves the options in use
    // untouched.
    ProgramOptions options = programMidi.options;
    options.midiPort = portDialog.chosen;
    std::string error;
    // The old port is still held while the new one is opened, so a failure has nothing to restore.
    std::unique_ptr<MpuPortIo> port = openProgramMidi(options, error);
    if (!port) {
        showProblem("MIDI port " + portDialog.chosen + " cannot be opened: " + error);
        return;
    }
    adoptProgramMidi(std::move(port), options);
    const std::string chosen = portDialog.chosen;
    // The switch stands even when it cannot be saved; only the remembering has failed.
    if (!changeSettings([&](Settings& settings) { settings.midiPort = chosen; }, error))
        showProblem("The MIDI port is not remembered: " + error);
}

namespace {

// Read from the file for each note, so a changed setting counts from the next one; a failed load
// is not told.
Settings testNoteSettings() {
    Settings settings;
    std::string ignored;
    loadSettings(settingsPath(), settings, ignored);
    return settings;
}

} // namespace

void testNoteCommand() {
    const Settings settings = testNoteSettings();
    // A test channel of 0 in the settings means the selected part's number: part 3 plays on
    // channel 3, and with no part selected channel 1 is used.
    const int channel = settings.testChannel != 0     ? settings.testChannel
                        : editState.selectedPart >= 1 ? editState.selectedPart
                                                      : 1;
    playTestNote(instrumentLink(), channel, settings.testNote, settings.testVelocity,
                 settings.testLengthMs);
}

void testNoteOnChannel(int channel, int note) {
    const Settings settings = testNoteSettings();
    playTestNote(instrumentLink(), channel, note < 0 ? settings.testNote : note,
                 settings.testVelocity, settings.testLengthMs);
}
