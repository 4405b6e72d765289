// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/edit_commands.h"

#include <cstring>
#include <string>

#include "midi/roland_link.h"
#include "model/parameter_names.h"
#include "model/timbre_block.h"
#include "program/edit_history.h"
#include "program/edit_state.h"
#include "program/title.h"
#include "resources/resource_ids.h"
#include "ui/midi/instrument_link.h"
#include "ui/midi/part_dialog.h"
#include "ui/panels/panel_edits.h"

namespace {

constexpr const char DifferencesCaption[] = "Show differences";
constexpr const char NoDifferencesText[] = "The timbre is as it was read, loaded or saved.";

struct CommandStep {
    int command;
    const char* name;
};

// The commands that replace the edited timbre.
constexpr CommandStep CommandSteps[] = {
    {CmdLoadTimbre, "Load timbre"},
    {CmdMidiRead, "Midi Read"},
    {CmdClearTimbre, "Clear Timbre"},
    {CmdImportSyx, "Import .syx"},
};

struct EditKey {
    WPARAM key;
    int command;
};

constexpr EditKey EditKeys[] = {{'Z', CmdUndo}, {'Y', CmdRedo}, {'K', CmdCompare}};

// With Auto-Send on the instrument follows: each parameter that the step changed
// goes out as its panel sends it (the name as its 24 bytes), paced as Auto-Send is.
// A cleared timbre is not sent, as Clear Timbre sends nothing.
void sendChangedParameters(const TimbreBlock& before) {
    if (editState.autoSend != 1 || editState.timbreValid != 1) return;
    for (int offset = 0; offset < TimbreSize; offset = parameterEnd(offset)) {
        const int end = parameterEnd(offset);
        if (std::memcmp(before.bytes + offset, timbreBlock.bytes + offset,
                        static_cast<std::size_t>(end - offset)) == 0)
            continue;
        for (int byte = offset; byte < end; ++byte)
            sendParameter(instrumentLink(), editState.selectedPart, byte);
    }
}

void stepThrough(bool (*step)()) {
    editEnded(); // a value typed but not yet committed is a step of its own
    const TimbreBlock before = timbreBlock; // what the instrument was last given
    if (!step()) return;
    showRestoredTimbre();
    sendChangedParameters(before);
    updateTitle();
    showEditMenuState();
}

} // namespace

void undoCommand() {
    stepThrough(undoEdit);
}

void redoCommand() {
    stepThrough(redoEdit);
}

// Both timbres go out whole, so that the instrument plays the one shown.
void compareCommand() {
    if (!hasStartingTimbre()) return;
    if (!isPartChosen()) choosePart();
    if (!isPartChosen()) return;
    const bool wasComparing = isComparing();
    editEnded();
    if (wasComparing != isComparing()) return; // the typed value ended the comparison
    toggleCompare();
    showRestoredTimbre();
    sendTimbre(instrumentLink(), editState.selectedPart);
    updateTitle();
    showEditMenuState();
}

void showDifferencesCommand() {
    editEnded();
    const std::string differences = describeDifferences();
    MessageBox(editState.mainWindow, differences.empty() ? NoDifferencesText : differences.c_str(),
               DifferencesCaption, MB_OK | MB_ICONINFORMATION);
}

int editShortcut(const MSG& message) {
    if (message.message != WM_KEYDOWN || !(message.lParam & KF_CONTROL) ||
        (message.lParam & KF_SHIFT))
        return 0;
    for (const EditKey& key : EditKeys)
        if (key.key == message.wParam) return key.command;
    return 0;
}

const char* commandStepName(int command) {
    for (const CommandStep& step : CommandSteps)
        if (step.command == command) return step.name;
    return nullptr;
}
