// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/main_window.h"

#include <cstring>

#include "files/keyboard_config.h"
#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "program/title.h"
#include "resources/resource_ids.h"
#include "ui/app/about_box.h"
#include "ui/app/arrange_memory.h"
#include "ui/app/commands.h"
#include "ui/app/edit_commands.h"
#include "ui/app/instrument_commands.h"
#include "ui/app/instrument_model_command.h"
#include "ui/app/memory_backup_commands.h"
#include "ui/app/midi_port_command.h"
#include "ui/app/patch_commands.h"
#include "ui/app/patch_window.h"
#include "ui/app/rhythm_commands.h"
#include "ui/app/rhythm_window.h"
#include "ui/app/startup_report.h"
#include "ui/app/whole_instrument_commands.h"
#include "ui/panels/panel_colours.h"
#include "ui/panels/panel_edits.h"
#include "ui/panels/panel_framework.h"

namespace {

// The docked panels follow the main window; the Envelope panel does not.
void forwardMoveToDockedPanels(UINT message, WPARAM wParam, LPARAM lParam) {
    // The handles are read again at each move, since recreateDockedPanels may have replaced them;
    // a null one is a panel that is not open.
    const HWND docked[] = {editState.panels.levelBox, editState.panels.nameBox,
                           editState.panels.pitchBox, editState.panels.vibratoBox};
    for (HWND panel : docked)
        if (panel) SendMessage(panel, message, wParam, lParam);
}

// Empties the edited timbre (name, valid flag and block), then renews what shows it. Any answer
// but OK leaves everything as it was.
void clearTimbre(HWND window) {
    if (MessageBox(window, "Clear current timbre?", "Warning", MB_OKCANCEL | MB_ICONQUESTION) !=
        IDOK)
        return;
    editState.currentTimbreName[0] = '\0';
    // With this at 0, editedMemorySlot reports no slot, so Where used asks for one instead of
    // looking for the sound of the zeroed block.
    editState.timbreValid = 0;
    std::memset(timbreBlock.bytes, 0, sizeof timbreBlock.bytes);
    SendMessage(window, WM_PAINT, 0, 0); // the paint renews the title
    // Comes after the block is zeroed; in the other order the panels would be made while the old
    // timbre was still in place.
    recreateDockedPanels();
    SetFocus(window);
}

// Window > Name/Tone, Level, Pitch, Vibrato: a closed panel is not made again.
void focusPanel(HWND panel) {
    // SetFocus with a null handle would take the keyboard focus from the whole program, so a
    // closed panel is passed over.
    if (panel) SetFocus(panel);
}

// Turns a menu or control id into a call. The result is 0 whether the command was done, cancelled
// or failed, so the caller cannot tell these apart and ends a step in each case.
LRESULT runCommand(HWND window, int command, int notification) {
    switch (command) {
    case AdsrButtonId:
        // A button can send other notifications than a click, and those must not open the panel.
        if (notification == BN_CLICKED) openEnvelopePanel();
        return 0;
    case CmdOpenLibrary: openLibraryCommand(); return 0;
    case CmdLoadTimbre: loadTimbreCommand(); return 0;
    case CmdNewLibrary: newLibraryCommand(); return 0;
    case CmdSave: saveCommand(); return 0;
    case CmdSaveAs: saveAsCommand(); return 0;
    case CmdMidiRead: midiReadCommand(); return 0;
    case CmdMidiSend: midiSendCommand(); return 0;
    case CmdConfigure: configureCommand(); return 0;
    case CmdClearTimbre: clearTimbre(window); return 0;
    case CmdAutoSend: autoSendCommand(); return 0;
    case CmdSendOnRequest: sendOnRequestCommand(); return 0;
    case CmdEditToneFile: editToneFileCommand(); return 0;
    case CmdNewToneFile: newToneFileCommand(); return 0;
    case CmdHelpIndex: helpIndexCommand(); return 0;
    case CmdReadMemory: readMemoryCommand(); return 0;
    case CmdWriteTimbreToMemory: writeTimbreToMemoryCommand(); return 0;
    case CmdWriteLibraryToMemory: writeLibraryToMemoryCommand(); return 0;
    case CmdImportSyx: importSyxCommand(); return 0;
    case CmdExportTimbreSyx: exportTimbreSyxCommand(); return 0;
    case CmdExportLibrarySyx: exportLibrarySyxCommand(); return 0;
    case CmdMidiPort: midiPortCommand(); return 0;
    case CmdTestNote: testNoteCommand(); return 0;
    case CmdFindInstrument: findInstrumentCommand(); return 0;
    case CmdBackupMemory: backupMemoryCommand(); return 0;
    case CmdRestoreMemory: restoreMemoryCommand(); return 0;
    case CmdCompareLibrary: compareLibraryCommand(); return 0;
    case CmdArrangeMemory: arrangeMemoryCommand(); return 0;
    case CmdReadPatch: readPatchCommand(); return 0;
    case CmdSendPatch: sendPatchCommand(); return 0;
    case CmdReadPatchMemory: readPatchMemoryCommand(); return 0;
    case CmdWritePatchToMemory: writePatchToMemoryCommand(); return 0;
    case CmdWritePatchLibrary: writePatchLibraryCommand(); return 0;
    case CmdImportPatchSyx: importPatchSyxCommand(); return 0;
    case CmdExportPatchSyx: exportPatchSyxCommand(); return 0;
    case CmdReadRhythmSetups: readRhythmSetupsCommand(); return 0;
    case CmdWriteRhythmSetups: writeRhythmSetupsCommand(); return 0;
    case CmdReadRhythmEdit: readRhythmEditCommand(); return 0;
    case CmdWriteRhythmEdit: writeRhythmEditCommand(); return 0;
    case CmdBackUpInstrument: backUpInstrumentCommand(); return 0;
    case CmdRestoreInstrument: restoreInstrumentCommand(); return 0;
    case CmdWhereUsed: whereUsedCommand(); return 0;
    case CmdEditPatch: editPatchCommand(); return 0;
    case CmdEditRhythm: editRhythmCommand(); return 0;
    case CmdInstrumentModel: instrumentModelCommand(); return 0;
    case CmdLoadPatch: loadPatchCommand(); return 0;
    case CmdSavePatch: savePatchCommand(); return 0;
    case CmdWindowNameTone: focusPanel(editState.panels.nameBox); return 0;
    case CmdWindowLevel: focusPanel(editState.panels.levelBox); return 0;
    case CmdWindowPitch: focusPanel(editState.panels.pitchBox); return 0;
    case CmdWindowEnvelope:
        // Unlike the docked panels, this one is opened on request. The handle is read only after
        // the call, so one set by it is seen, and a null one is passed over.
        openEnvelopePanel();
        focusPanel(editState.panels.adsrBox);
        return 0;
    case CmdWindowVibrato: focusPanel(editState.panels.vibratoBox); return 0;
    case CmdAbout: showAboutBox(); return 0;
    case CmdUndo: undoCommand(); return 0;
    case CmdRedo: redoCommand(); return 0;
    case CmdCompare: compareCommand(); return 0;
    case CmdShowDifferences: showDifferencesCommand(); return 0;
    case CmdQuit:
        // Nothing is asked and nothing is saved.
        SendMessage(window, WM_CLOSE, 0, 0);
        // By now the window is gone: SendMessage waits, mainWindowProc has no case for WM_CLOSE,
        // and DefWindowProc destroys the window, which brings WM_DESTROY and the quit message.
        // Nothing after this may use the handle.
        return 0;
    // An id without a case lands here, so a menu entry added to the resources alone shows this
    // text.
    default: MessageBox(window, UnfinishedCommandText, nullptr, MB_OK | MB_ICONSTOP); return 0;
    }
}

} // namespace

LRESULT mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        // Without krv.cfg the panels keep the system's colours.
        if (readKeyboardConfig(editState.modelId, editState.deviceId)) setupPanelColours();
        // Zero lets the creation of the window go on, with or without the configuration; -1 would
        // stop it.
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_MOVE:
        forwardMoveToDockedPanels(message, wParam, lParam);
        return DefWindowProc(window, message, wParam, lParam);
    // The title is renewed at each paint, so code that changes what it shows needs only to cause
    // one, as clearTimbre does. DefWindowProc must still follow: it marks the window as painted,
    // and without that Windows would go on sending WM_PAINT.
    case WM_PAINT:
        updateTitle();
        noteFirstPaint();
        return DefWindowProc(window, message, wParam, lParam);
    // The test after the command takes the Edit commands as one unbroken run of ids, from CmdUndo
    // to CmdShowDifferences. A new Edit command needs an id inside that run, and a command that
    // changes the timbre needs one outside it.
    case WM_COMMAND: {
        // The id is the whole of wParam and the notification the high word of lParam, as in 16-bit
        // Windows; Win32 packs both into wParam.
        const int command = static_cast<int>(wParam);
        const LRESULT result = runCommand(window, command, highWord(lParam));
        // Each command ends a step: the Edit commands keep their own, Quit leaves no window.
        if (command != CmdQuit && (command < CmdUndo || command > CmdShowDifferences))
            editEnded(commandStepName(command));
        return result;
    }
    }
    return DefWindowProc(window, message, wParam, lParam);
}
