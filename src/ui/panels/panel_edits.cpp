// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/panels/panel_edits.h"

#include <string>

#include "model/timbre_block.h"
#include "program/edit_history.h"
#include "program/edit_state.h"
#include "program/title.h"
#include "resources/resource_ids.h"
#include "ui/panels/panel_framework.h"

namespace {

// "Undo Level change" as the item "&Undo Level change\tCtrl+Z": the template's key.
std::string itemText(const char* plain, const std::string& named) {
    const std::string text = plain;
    return "&" + named + text.substr(text.find('\t'));
}

} // namespace

void editEnded(const char* commandName) {
    if (panelsQuiet) return; // the panels being redrawn from the history
    const bool comparing = isComparing();
    recordEdit(commandName);
    if (comparing != isComparing()) updateTitle();
    showEditMenuState();
}

void showEditMenuState() {
    const HWND window = editState.mainWindow;
    if (!window) return;
    SetMenuItemText(window, CmdUndo, itemText(EditUndoText, undoText()).c_str());
    SetMenuItemText(window, CmdRedo, itemText(EditRedoText, redoText()).c_str());
    EnableMenuItem(window, CmdUndo, canUndo());
    EnableMenuItem(window, CmdRedo, canRedo());
    EnableMenuItem(window, CmdCompare, hasStartingTimbre());
    EnableMenuItem(window, CmdShowDifferences, hasStartingTimbre());
}

void showRestoredTimbre() {
    if (editState.timbreValid == 1) {
        refreshPanelsQuietly();
        keepRefreshedBlock();
        return;
    }
    // A focused field that goes still commits its text: neither kept nor sent.
    const TimbreBlock restored = timbreBlock;
    panelsQuiet = true;
    recreateDockedPanels();
    panelsQuiet = false;
    timbreBlock = restored;
    SetFocus(editState.mainWindow);
}
