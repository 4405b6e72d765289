// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/program_state.h"

#include "files/tone_file.h"
#include "midi/mpu_port_io.h"
#include "program/edit_history.h"
#include "program/edit_state.h"
#include "program/image_history.h"
#include "ui/app/about_box.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/memory_names.h"
#include "ui/app/midi_port_command.h"
#include "ui/app/patch_commands.h"
#include "ui/app/rhythm_window.h"
#include "ui/app/startup_report.h"
#include "ui/files/library_dialogs.h"
#include "ui/files/patch_library_dialog.h"
#include "ui/files/syx_file_dialog.h"
#include "ui/files/tone_editor.h"
#include "ui/midi/instrument_link.h"
#include "ui/panels/panel_colours.h"
#include "ui/panels/panel_framework.h"

// Returns the program's run-wide state to its starting values, by calling the reset of each module
// that has one and by assigning empty or default-built values to the rest. State added elsewhere
// that must not outlive a run needs a line here too.
void resetProgramState() {
    resetEditState();
    resetEditHistory();
    toneTable = ToneTable{};
    setMpuPortIo(nullptr);
    releasePanelColours();
    for (DockRecord& dock : dockRecords)
        dock = DockRecord{};
    resetLibraryDialogs();
    resetToneEditor();
    resetAboutBox();
    resetExchangeDialogs();
    resetPatchCommands();
    // The set-up is cleared together with its history, so that no undo step of an earlier run can
    // bring back an image this run never had.
    editedRhythm.clear();
    patchHistory = ImageHistory{};
    rhythmHistory = ImageHistory{};
    resetPatchLibraryDialog();
    resetSyxFileDialog();
    resetMemoryNames();
    resetPortDialog();
    resetStartupReport();
    resetExchangeTally();
}
