// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/commands.h"

#include "files/library_file.h"
#include "midi/roland_link.h"
#include "program/edit_history.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "program/title.h"
#include "ui/files/config_dialog.h"
#include "ui/files/library_dialogs.h"
#include "ui/files/tone_editor.h"
#include "ui/midi/instrument_link.h"
#include "ui/midi/part_dialog.h"
#include "ui/panels/panel_framework.h"

namespace {

// Load timbre, Save and Save As need an open library, before any dialog.
bool libraryOpen() {
    if (editState.libraryName[0] != '\0') return true;
    reportError(ErrNoLibrary);
    return false;
}

// After the refresh has sent its twelve parameters with Auto-Send on, the whole
// block goes too, so that the instrument is left with all of the new timbre.
void sendWholeTimbre() {
    if (editState.autoSend == 1) sendTimbre(instrumentLink(), editState.selectedPart);
}

} // namespace

void openLibraryCommand() {
    char name[TextBufferSize];
    if (!openLibrary(name)) return;
    copyText(editState.libraryName, TextBufferSize, name);
    updateTitle();
}

void loadTimbreCommand() {
    if (!libraryOpen()) return;
    char name[TextBufferSize];
    if (!loadTimbre(name)) return;
    editState.timbreValid = 1;
    copyText(editState.currentTimbreName, TextBufferSize, name);
    updateTitle();
    broadcastRefresh();
    sendWholeTimbre();
    takeStartingTimbre();
}

void newLibraryCommand() {
    char name[TextBufferSize];
    if (!newLibrary(name)) return;
    copyText(editState.libraryName, TextBufferSize, name);
    updateTitle();
}

// A timbre that has no record in the open library (never saved, cleared, or
// brought from another library) is asked a name and appended, so that no other
// timbre's record is written over. Save never sorts.
void saveCommand() {
    if (!libraryOpen()) return;
    if (editState.currentTimbreName[0] == '\0' || !hasCurrentRecord()) {
        char name[TextBufferSize];
        if (!appendTimbre(name)) return;
        copyText(editState.currentTimbreName, TextBufferSize, name);
    } else if (!writeTimbreRecord(editState.currentTimbreName)) {
        return;
    }
    editState.timbreValid = 1;
    updateTitle();
    takeStartingTimbre();
}

void saveAsCommand() {
    if (!libraryOpen()) return;
    char name[TextBufferSize];
    if (!appendTimbre(name)) return;
    editState.timbreValid = 1;
    copyText(editState.currentTimbreName, TextBufferSize, name);
    sortLibrary(); // a failed sort leaves the appended record; it has been reported
    updateTitle();
    takeStartingTimbre();
}

void midiReadCommand() {
    choosePart();
    if (!isPartChosen() || !readTimbre(instrumentLink(), editState.selectedPart)) return;
    editState.timbreValid = 1;
    broadcastRefresh();
    sendWholeTimbre();
    takeStartingTimbre();
}

void midiSendCommand() {
    choosePart();
    if (isPartChosen()) sendTimbre(instrumentLink(), editState.selectedPart);
}

void configureCommand() {
    configureKeyboard();
}

void editToneFileCommand() {
    editToneFiles();
}

void newToneFileCommand() {
    newToneFile();
}

void helpIndexCommand() {
    WinHelp(editState.mainWindow, HelpFileName, HELP_INDEX, 0);
}
