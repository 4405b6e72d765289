// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/patch_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "files/settings.h"
#include "midi/roland_link.h"
#include "model/patch_fields.h"
#include "program/edit_state.h"
#include "program/image_history.h"
#include "resources/patch_layout.h"
#include "resources/resource_ids.h"
#include "ui/app/grid_editor.h"
#include "ui/app/memory_names.h"
#include "ui/app/midi_port_command.h"
#include "ui/app/patch_commands.h"
#include "ui/midi/instrument_link.h"

namespace {

// Runs the patch editor's box over editedPatch, which the patch commands share. patchBoxProc hands
// keys and commands to the grid editor, and that calls back through PatchGrid to read and change
// cells. A change is made on an unpacked copy from edited(), put back into editedPatch, recorded
// in patchHistory and, with Auto-Send on, sent. Undo, redo and Compare go the other way: the
// history's image replaces editedPatch, then the box is redrawn and the instrument brought up to
// date.
constexpr unsigned SharedVoices = 30; // the seven reserves share them
// Channels are stored from 0: 0 to 15 stand for channels 1 to 16, and from 16 on there is none.
constexpr unsigned ChannelOff = 16;

// editedPatch must not be longer than the packed form; nibbles it lacks read as 0.
PackedPatch edited() {
    PackedPatch patch{};
    std::copy(editedPatch.begin(), editedPatch.end(), patch.nibbles);
    return patch;
}

InstrumentModel shownModel = InstrumentModel::U220; // from the settings, as the window opens

const PatchCellField& cellField(int cell) {
    return PatchCells[static_cast<std::size_t>(cell)].field;
}

// The field in the model's terms; the place in the packed form is the same.
const PatchField& shownField(const PatchCellField& cell) {
    return cell.part == 0 ? fieldOf(cell) : patchField(cell.partField, shownModel);
}

// Part 0 marks a field of the patch's common data, other numbers the part it belongs to. Values
// are read through fieldOf whatever the model; shownField serves names and value ranges.
unsigned valueOf(const PackedPatch& patch, const PatchCellField& cell) {
    return cell.part == 0 ? patchCommonValue(patch, fieldOf(cell))
                          : patchPartValue(patch, cell.part, fieldOf(cell));
}

InstrumentModel settingsModel() {
    Settings settings;
    std::string ignored;
    loadSettings(settingsPath(), settings, ignored);
    return instrumentModelNamed(settings.instrumentModel.c_str());
}

void showTimbreNames(HWND dialog, const PackedPatch& patch) {
    for (int part = 1; part <= PartAreaCount; ++part) {
        const auto timbre =
            static_cast<int>(patchPartValue(patch, part, patchField(PatchPart::Timbre)));
        SetDlgItemText(dialog, PatchTimbreNameBase + part - 1, memoryTimbreName(timbre).c_str());
    }
}

// The sum is only told, not held to the limit: a rhythm reserve of 6 and six parts with 5 each
// show 36 of 30 with the warning, and the patch can still be sent.
void showReserve(HWND dialog, const PackedPatch& patch) {
    unsigned total = patchCommonValue(patch, patchField(PatchCommon::RhythmVoiceReserve));
    for (int part = 1; part <= PartAreaCount; ++part)
        total += patchPartValue(patch, part, patchField(PatchPart::VoiceReserve));
    char text[64];
    std::snprintf(text, sizeof text, "Voice reserve: %u of %u%s", total, SharedVoices,
                  total > SharedVoices ? "  ** more than the instrument has **" : "");
    SetDlgItemText(dialog, PatchReserveText, text);
}

// One per-parameter DT1, paced by the interface as every exchange is.
void autoSend(const PatchCellField& cell, unsigned value) {
    if (editState.autoSend != 1) return;
    // The parameter goes out as one byte at its own address, not as the nibbles editedPatch keeps.
    const auto byte = static_cast<std::uint8_t>(value);
    sendParameters(
        instrumentLink(),
        bulkAddress(BulkKind::PatchParameters, 0, patchFieldOffset(fieldOf(cell), cell.part)),
        &byte, 1);
}

FieldValues cellValues(int cell) {
    return fieldValues(shownField(cellField(cell)));
}

unsigned cellValue(int cell) {
    return valueOf(edited(), cellField(cell));
}

// The grid editor calls this with a new value for a cell. editedPatch has to be set before the
// step is recorded, since the step takes the image after the change.
void changeCell(HWND dialog, int cell, unsigned value) {
    const PatchCellField& field = cellField(cell);
    PackedPatch patch = edited();
    if (field.part == 0)
        setPatchCommonValue(patch, fieldOf(field), value);
    else
        setPatchPartValue(patch, field.part, fieldOf(field), value);
    editedPatch.assign(std::begin(patch.nibbles), std::end(patch.nibbles));
    recordImageStep(patchHistory, editedPatch, std::string(shownField(field).name) + " change");
    // Redrawn after a change to any cell, which spares testing whether it was a timbre or a
    // reserve.
    showTimbreNames(dialog, patch);
    showReserve(dialog, patch);
    autoSend(field, value);
}

int cellGroup(int cell) {
    return PatchCells[static_cast<std::size_t>(cell)].group;
}

// The callbacks get a cell's index in PatchCells, so the control ids from patchCellId(0, 0) on
// have to follow that table's order.
constexpr GridEditor PatchGrid = {patchCellId(0, 0), PatchCellCount, cellValues,
                                  cellValue,         changeCell,     cellGroup};

void showAll(HWND dialog) {
    const PackedPatch patch = edited();
    char name[PatchNameLength + 1];
    patchName(patch, name);
    // Keeps the typed name within the buffer takeName reads it into.
    SendDlgItemMessage(dialog, PatchNameField, EM_LIMITTEXT, PatchNameLength, 0);
    SetDlgItemText(dialog, PatchNameField, name);
    for (int row = 0; row < PatchGridRowCount; ++row) {
        const PatchPart field = PatchGridRows[row].partField;
        // On a U-20 the two velocity rows take the model's own field names; other rows, and other
        // models, keep the layout's labels.
        const bool velocity = field == PatchPart::VelocityLow || field == PatchPart::VelocityHigh;
        SetDlgItemText(dialog, PatchRowLabelBase + row,
                       velocity && shownModel == InstrumentModel::U20
                           ? patchField(field, shownModel).name
                           : PatchGridRows[row].label);
    }
    showGridCells(dialog, PatchGrid);
    showTimbreNames(dialog, patch);
    showReserve(dialog, patch);
}

// With Auto-Send, the name's 24 nibbles in one DT1.
void sendName(const PackedPatch& patch) {
    if (editState.autoSend != 1) return;
    sendParameters(instrumentLink(), bulkAddress(BulkKind::PatchParameters, 0, 0), patch.nibbles,
                   2 * PatchNameLength);
}

// The name as typed, padded with blanks.
void takeName(HWND dialog) {
    char text[PatchNameLength + 1] = {};
    GetDlgItemText(dialog, PatchNameField, text, sizeof text);
    PackedPatch patch = edited();
    const PackedPatch before = patch;
    setPatchName(patch, text);
    // This runs at each loss of focus and before each history command, so an unchanged name must
    // not leave a step that undoes nothing.
    if (std::equal(std::begin(patch.nibbles), std::end(patch.nibbles), before.nibbles)) return;
    editedPatch.assign(std::begin(patch.nibbles), std::end(patch.nibbles));
    recordImageStep(patchHistory, editedPatch, "Name change");
    sendName(patch);
}

// Undo and redo: with Auto-Send, what differs goes out as it would have by hand. Compare
// sends the edit buffer whole, so that the instrument plays the patch shown.
void showStep(HWND dialog, bool stepped, bool wholeBuffer) {
    if (!stepped) return MessageBeep(0);
    // Has to be copied before the next line replaces editedPatch, or there would be no difference
    // left to send.
    const PackedPatch before = edited();
    editedPatch = shownImage(patchHistory);
    const PackedPatch after = edited();
    showAll(dialog);
    // Unlike the single changes below, this goes out with Auto-Send off as well.
    if (wholeBuffer) return sendPatchCommand();
    // The name is no grid cell, so the loop below would miss it; it fills the first 24 nibbles.
    if (!std::equal(before.nibbles, before.nibbles + 2 * PatchNameLength, after.nibbles))
        sendName(after);
    // One message for each cell that differs, so undoing a single change sends a single parameter.
    for (int cell = 0; cell < PatchCellCount; ++cell) {
        const PatchCellField& field = cellField(cell);
        const unsigned value = valueOf(after, field);
        if (valueOf(before, field) != value) autoSend(field, value);
    }
}

bool historyKey(HWND dialog, int key) {
    // Letter keys arrive as their capital letter's code, and the Undo, Redo and Compare buttons
    // pass the same letters.
    switch (key) {
    case 'Z': showStep(dialog, undoImageStep(patchHistory), false); return true;
    case 'Y': showStep(dialog, redoImageStep(patchHistory), false); return true;
    case 'K':
        // Compare has no end to run into as undo and redo have, so the step is passed on as made.
        toggleImageCompare(patchHistory);
        showStep(dialog, true, true);
        return true;
    default: return false;
    }
}

// A name or value typed and not yet taken is a step first.
bool historyCommand(HWND dialog, int key) {
    // The pending text becomes the newest step, so Ctrl+Z right after typing takes back just that
    // text.
    takeName(dialog);
    if (const int cell = focusedGridCell(dialog, PatchGrid); cell >= 0)
        takeGridText(dialog, PatchGrid, cell);
    return historyKey(dialog, key);
}

// F9: the test note through the part of the focused cell (the rhythm part's channel in
// the rhythm column), else as the menu's Test note plays it.
void playFocusedPart(HWND dialog) {
    const int cell = focusedGridCell(dialog, PatchGrid);
    const PackedPatch patch = edited();
    const PatchCell* at = cell < 0 ? nullptr : &PatchCells[static_cast<std::size_t>(cell)];
    unsigned channel = 0;
    // A cell of a part uses that part's channel, and a common cell in group 0, the rhythm column,
    // the rhythm channel. Elsewhere, as in the name field, the settings choose.
    if (at && at->field.part != 0)
        channel = patchPartValue(patch, at->field.part, patchField(PatchPart::Channel));
    else if (at && at->group == 0)
        channel = patchCommonValue(patch, patchField(PatchCommon::RhythmChannel));
    else
        return testNoteCommand();
    if (channel >= ChannelOff) return MessageBeep(0); // the part hears no channel
    // From the stored form to the 1 to 16 testNoteOnChannel takes: a stored 9 plays on channel 10.
    testNoteOnChannel(static_cast<int>(channel) + 1);
}

} // namespace

LRESULT patchBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // Read at each opening, and before showAll, which picks the row labels by it. The history
        // is kept from the last opening while editedPatch is still the image it shows, so earlier
        // steps can still be undone.
        shownModel = settingsModel();
        // A patch read, loaded or imported since: the one to compare with, nothing to undo.
        if (patchHistory.steps.empty() || shownImage(patchHistory) != editedPatch)
            startImageHistory(patchHistory, editedPatch);
        showAll(dialog);
        return 1;
    case WM_DIALOGKEY:
        // Any key with Ctrl alone comes here and ends here. One other than Z, Y or K still has the
        // typed text taken, then returns 0.
        if ((lParam & KF_CONTROL) && !(lParam & (KF_SHIFT | KF_ALT)))
            return historyCommand(dialog, static_cast<int>(wParam)) ? 1 : 0;
        if (static_cast<int>(wParam) == static_cast<int>(TestNoteKey)) {
            playFocusedPart(dialog);
            return 1;
        }
        return gridKey(dialog, PatchGrid, static_cast<int>(wParam), lParam) ? 1 : 0;
    case WM_COMMAND: {
        const auto id = static_cast<int>(wParam);
        if (id == PatchNameField) {
            if (highWord(lParam) == EN_KILLFOCUS) takeName(dialog);
            return 1;
        }
        // OK and Cancel do the same: changes are already in editedPatch as they are made, so there
        // is nothing to discard, and Undo is the way back.
        if (id == OkButton || id == CancelButton) {
            // Escape leaves a field without its focus going elsewhere.
            takeName(dialog);
            if (const int cell = focusedGridCell(dialog, PatchGrid); cell >= 0)
                takeGridText(dialog, PatchGrid, cell);
            EndDialog(dialog, 1);
            return 1;
        }
        if (id == PatchUndoButton) return historyCommand(dialog, 'Z') ? 1 : 0;
        if (id == PatchRedoButton) return historyCommand(dialog, 'Y') ? 1 : 0;
        if (id == PatchCompareButton) return historyCommand(dialog, 'K') ? 1 : 0;
        return gridCommand(dialog, PatchGrid, id, highWord(lParam)) ? 1 : 0;
    }
    }
    return 0;
}

void editPatchCommand() {
    if (editedPatch.empty()) readPatchCommand();
    // Still empty when the read failed or was cancelled; the box is not opened without a patch.
    if (editedPatch.empty()) return;
    DialogBox(editState.instance, "PATCHBOX", editState.mainWindow, patchBoxProc);
}
