// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/rhythm_window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "files/backup_file.h"
#include "files/slot_library.h"
#include "files/tone_file.h"
#include "midi/area_exchange.h"
#include "midi/backup_exchange.h"
#include "midi/exclusive_io.h"
#include "midi/roland_link.h"
#include "model/decimal_text.h"
#include "model/instrument_map.h"
#include "model/patch_fields.h"
#include "model/rhythm_fields.h"
#include "program/edit_state.h"
#include "program/image_history.h"
#include "resources/resource_ids.h"
#include "resources/rhythm_layout.h"
#include "ui/app/area_transfers.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/grid_editor.h"
#include "ui/app/midi_port_command.h"
#include "ui/app/patch_commands.h"
#include "ui/app/syx_prompts.h"
#include "ui/midi/instrument_link.h"

// Edits one rhythm set-up in a dialog of grid cells. The set-up lives here as a flat run of
// nibbles; an edit unpacks a copy, changes it, stores it back, records a history step and, with
// Auto-Send on, sends just what changed. Undo, redo and Compare take their image from the history,
// so whatever replaces the set-up from outside must start the history anew. Reading, sending,
// loading, saving and writing to memory all work on this same run, which must have its full size
// before the window opens.
std::vector<std::uint8_t> editedRhythm;

namespace {

constexpr char RhythmCaption[] = "Rhythm set-up";
// Both ends are included: 64 keys from 35 give 35 + 64 - 1 = 98.
constexpr FieldValues KeyChoice = {RhythmFirstKey, RhythmFirstKey + RhythmKeyCount - 1,
                                   FieldShown::Note, nullptr, 0};
// The patch stores its channel from 0, so 0 to 15 are channels 1 to 16, and 16 upwards means no
// channel. UsualRhythmChannel below is already counted from 1.
constexpr unsigned ChannelOff = 16;
constexpr int UsualRhythmChannel = 10;

// Outlives the window, which therefore opens again on the key last shown. It is no part of the
// set-up, so changing it makes no history step.
int shownKey = RhythmFirstKey;

void tellRhythm(const std::string& text) {
    tell(text, RhythmCaption);
}

// Returns a copy, so a change to it counts only once keep has stored it. The stored run must be no
// longer than the nibbles array, as the copy does not check; after an empty run the result is all
// zeros.
PackedRhythm edited() {
    PackedRhythm setup{};
    std::copy(editedRhythm.begin(), editedRhythm.end(), setup.nibbles);
    return setup;
}

void keep(const PackedRhythm& setup) {
    editedRhythm.assign(std::begin(setup.nibbles), std::end(setup.nibbles));
}

const RhythmCell& cellAt(int cell) {
    return RhythmCells[static_cast<std::size_t>(cell)];
}

// The key choice cell has no field of its own and would fall through to the key fields, so callers
// must deal with that kind first.
const RhythmField& fieldOf(const RhythmCell& cell) {
    return cell.kind == RhythmCellKind::Common ? RhythmCommonFields[cell.field]
                                               : RhythmKeyFields[cell.field];
}

// The key matters only for the key choice and the key fields; common fields give the same value
// for every key.
unsigned valueOf(const PackedRhythm& setup, const RhythmCell& cell, int key) {
    switch (cell.kind) {
    case RhythmCellKind::KeyChoice: return static_cast<unsigned>(key);
    case RhythmCellKind::Common: return rhythmCommonValue(setup, fieldOf(cell));
    case RhythmCellKind::Key: return rhythmKeyValue(setup, key, fieldOf(cell));
    }
    return 0;
}

int settleMs() {
    return defaultRestorePacing().settleMs[RhythmArea];
}

// One DT1 with Auto-Send on, then the set-up's settle time: the instrument is slow to
// take its rhythm set-ups.
void sendRun(SysexAddress address, const std::uint8_t* bytes, int size) {
    // Every automatic send of this window passes here, so this one test silences them all. The
    // link is opened and closed for each run.
    if (editState.autoSend != 1) return;
    const Link link = instrumentLink();
    if (!openLink(link)) return;
    writeRun(link, address, bytes, size,
             [] { std::this_thread::sleep_for(std::chrono::milliseconds(settleMs())); });
    closeLink(link);
}

// The middle address byte picks the common block or the block of the given key, and the field's
// parameter number is the low byte. The value must fit in one byte.
void sendField(const RhythmCell& cell, int key, unsigned value) {
    const auto byte = static_cast<std::uint8_t>(value);
    const std::uint8_t middle =
        cell.kind == RhythmCellKind::Common ? RhythmCommonParameters : rhythmKeyParameters(key);
    sendRun(sysexAddress(RhythmParameterHigh, middle, fieldOf(cell).parameter), &byte, 1);
}

// The name lies at the start of the set-up with two nibbles to a character, so it goes out as one
// run instead of a message per letter.
void sendName(const PackedRhythm& setup) {
    sendRun(sysexAddress(RhythmParameterHigh, RhythmCommonParameters, 0), setup.nibbles,
            2 * RhythmNameLength);
}

FieldValues cellValues(int cell) {
    return cellAt(cell).kind == RhythmCellKind::KeyChoice ? KeyChoice
                                                          : fieldValues(fieldOf(cellAt(cell)));
}

unsigned cellValue(int cell) {
    return valueOf(edited(), cellAt(cell), shownKey);
}

int cellGroup(int cell) {
    return cellAt(cell).group;
}

// Declared ahead because changeCell calls them, while showAll needs the grid table, which in turn
// holds changeCell.
void showAll(HWND dialog);
void showToneName(HWND dialog, const PackedRhythm& setup);

// The grid calls this with a cell's new value. The set-up is stored before the step is recorded,
// because the history takes its image from the stored run, and the send comes last.
void changeCell(HWND dialog, int cell, unsigned value) {
    const RhythmCell& at = cellAt(cell);
    // Choosing another key only changes what is shown: all cells are filled again, and nothing is
    // recorded or sent.
    if (at.kind == RhythmCellKind::KeyChoice) {
        shownKey = static_cast<int>(value);
        return showAll(dialog);
    }
    PackedRhythm setup = edited();
    if (at.kind == RhythmCellKind::Common)
        setRhythmCommonValue(setup, fieldOf(at), value);
    else
        setRhythmKeyValue(setup, shownKey, fieldOf(at), value);
    keep(setup);
    recordImageStep(rhythmHistory, editedRhythm, std::string(fieldOf(at).name) + " change");
    // Shown again after any edit, as the field changed may be the tone's medium or number.
    showToneName(dialog, setup);
    sendField(at, shownKey, value);
}

constexpr GridEditor RhythmGrid = {rhythmCellId(0, 0), RhythmCellCount, cellValues,
                                   cellValue,          changeCell,      cellGroup};

// "Tone: PIANO 1" from the tone card file of the key's medium, when it is there.
void showToneName(HWND dialog, const PackedRhythm& setup) {
    const unsigned medium = rhythmKeyValue(setup, shownKey, rhythmField(RhythmKey::ToneMedium));
    const unsigned tone = rhythmKeyValue(setup, shownKey, rhythmField(RhythmKey::ToneNumber));
    char name[ToneSlotSize] = {}, type[ToneSlotSize] = {};
    const bool known =
        readToneInfo(static_cast<std::uint8_t>(medium), static_cast<int>(tone), name, type);
    // An unknown tone clears the line, so that the name of an earlier tone does not stay. The
    // temporary string lives until the call returns.
    SetDlgItemText(dialog, RhythmToneName, known ? ("Tone: " + std::string(name)).c_str() : "");
}

void showAll(HWND dialog) {
    const PackedRhythm setup = edited();
    showToneName(dialog, setup);
    char name[RhythmNameLength + 1];
    rhythmName(setup, name);
    // The limit keeps typing within what a set-up's name can hold; text set by the program is not
    // subject to it.
    SendDlgItemMessage(dialog, RhythmNameField, EM_LIMITTEXT, RhythmNameLength, 0);
    SetDlgItemText(dialog, RhythmNameField, name);
    for (int cell = 0; cell < RhythmCellCount; ++cell)
        SetDlgItemText(dialog, RhythmLabelBase + cell,
                       cellAt(cell).kind == RhythmCellKind::KeyChoice ? "Key"
                                                                      : fieldOf(cellAt(cell)).name);
    showGridCells(dialog, RhythmGrid);
}

// Takes the name from its field when the focus leaves it, before a history command and on closing.
// An unchanged name ends at the comparison, so these repeated calls add no empty steps and send
// nothing.
void takeName(HWND dialog) {
    char text[RhythmNameLength + 1] = {};
    GetDlgItemText(dialog, RhythmNameField, text, sizeof text);
    PackedRhythm setup = edited();
    setRhythmName(setup, text);
    if (std::equal(std::begin(setup.nibbles), std::end(setup.nibbles), editedRhythm.begin()))
        return;
    keep(setup);
    recordImageStep(rhythmHistory, editedRhythm, "Name change");
    sendName(setup);
}

// What an undo or redo changed goes out as the edits did; Compare sends the whole edit
// buffer, so that the instrument plays the set-up shown.
void showStep(HWND dialog, bool stepped, bool wholeBuffer) {
    // With nothing to undo or redo there is only a beep; the set-up and the instrument stay as
    // they are.
    if (!stepped) return MessageBeep(0);
    // Copied before the stored run is replaced, since the differences below are found between the
    // two images.
    const PackedRhythm before = edited();
    editedRhythm = shownImage(rhythmHistory);
    const PackedRhythm after = edited();
    showAll(dialog);
    if (wholeBuffer) {
        sendRun(bulkAddress(BulkKind::RhythmEdit, 0), after.nibbles, PackedRhythmSize);
        return;
    }
    if (!std::equal(before.nibbles, before.nibbles + 2 * RhythmNameLength, after.nibbles))
        sendName(after);
    // Goes through every cell of every key, not only the one shown, as a step may concern another
    // key. Common fields are looked at on the first key only; otherwise one changed common value
    // would be sent once for each of the 64 keys. Each difference is its own send with its own
    // settle time.
    for (int key = RhythmFirstKey; key < RhythmFirstKey + RhythmKeyCount; ++key)
        for (int cell = 0; cell < RhythmCellCount; ++cell) {
            const RhythmCell& at = cellAt(cell);
            if (at.kind == RhythmCellKind::KeyChoice ||
                (at.kind == RhythmCellKind::Common && key != RhythmFirstKey))
                continue;
            const unsigned value = valueOf(after, at, key);
            if (valueOf(before, at, key) != value) sendField(at, key, value);
        }
}

// True means that the key is a history key, even if there was no step to take and it only beeped.
bool historyKey(HWND dialog, int key) {
    switch (key) {
    case 'Z': showStep(dialog, undoImageStep(rhythmHistory), false); return true;
    case 'Y': showStep(dialog, redoImageStep(rhythmHistory), false); return true;
    case 'K':
        toggleImageCompare(rhythmHistory);
        // Compare sends the whole buffer in one run, as the two images may differ in many fields
        // and a settle time for each would add up.
        showStep(dialog, true, true);
        return true;
    default: return false;
    }
}

// A name or value typed and not yet taken is a step first.
bool historyCommand(HWND dialog, int key) {
    takeName(dialog);
    if (const int cell = focusedGridCell(dialog, RhythmGrid); cell >= 0)
        takeGridText(dialog, RhythmGrid, cell);
    return historyKey(dialog, key);
}

// F9: the key shown, on the edited patch's rhythm channel (channel 10, where rhythm
// parts usually listen, when no patch was read).
void playShownKey() {
    // Any size but the full one means that there is no patch to ask for its channel.
    if (editedPatch.size() != static_cast<std::size_t>(PackedPatchSize))
        return testNoteOnChannel(UsualRhythmChannel, shownKey);
    PackedPatch patch{};
    std::copy(editedPatch.begin(), editedPatch.end(), patch.nibbles);
    const unsigned channel = patchCommonValue(patch, patchField(PatchCommon::RhythmChannel));
    if (channel >= ChannelOff) return MessageBeep(0);
    // A stored 9 plays on channel 10.
    testNoteOnChannel(static_cast<int>(channel) + 1, shownKey);
}

// A failed or cancelled read leaves the edited set-up and its history untouched. A successful one
// starts the history anew, so undo cannot reach back to the set-up before it.
bool readEdited() {
    std::vector<std::uint8_t> bytes;
    if (readEditBuffer(instrumentLink(), BulkKind::RhythmEdit, bytes, nullptr) != ExchangeEnd::Done)
        return false;
    editedRhythm = bytes;
    startImageHistory(rhythmHistory, editedRhythm);
    return true;
}

// Sends whatever Auto-Send says, since it does not go through sendRun, and tells success only if
// the buffer reads back equal.
void sendEdited() {
    std::vector<std::uint8_t> back;
    if (writeEditBuffer(instrumentLink(), BulkKind::RhythmEdit, editedRhythm, settleMs(), back) !=
        ExchangeEnd::Done)
        return; // a failed exchange has said why
    if (back != editedRhythm)
        refuse("The rhythm set-up edit buffer read back otherwise than written.", RhythmCaption);
    else
        tellRhythm("Rhythm set-up edit buffer written and verified.");
}

// An edit buffer's .syx, or the first set-up of a file of rhythm set-ups.
void loadFile() {
    std::string file;
    std::vector<std::uint8_t> bytes;
    if (!askAndReadSyx(file, bytes)) return;
    std::vector<std::uint8_t> setup;
    // An edit buffer in the file wins over set-ups; only without one is the first whole set-up
    // taken, whatever its slot.
    if (!editBufferFromSyx(bytes, editState.modelId, BulkKind::RhythmEdit, setup)) {
        const std::vector<SlotEntry> entries =
            slotEntries(readBackup(bytes, editState.modelId), RhythmArea);
        if (entries.empty()) return tellRhythm(file + " holds no whole rhythm set-up.");
        setup = entries.front().bytes;
    }
    editedRhythm = setup;
    startImageHistory(rhythmHistory, editedRhythm);
    // Reaches the instrument only with Auto-Send on; otherwise the loaded set-up waits for the
    // send button.
    sendRun(bulkAddress(BulkKind::RhythmEdit, 0), setup.data(), PackedRhythmSize);
}

void saveFile() {
    std::string file;
    if (!askSyxToWrite(file)) return; // asked before a file is replaced
    // Built as messages to the edit buffer's address, so the file holds an edit buffer and names
    // no memory slot.
    const MidiBytes messages = runMessages(instrumentLink(), bulkAddress(BulkKind::RhythmEdit, 0),
                                           editedRhythm.data(), PackedRhythmSize);
    if (writeSyxFile(file, std::vector<std::uint8_t>(messages.begin(), messages.end())))
        tellRhythm("Rhythm set-up saved to " + file + ".");
}

void writeToMemory() {
    std::string text;
    if (!askPromptText("RHYTHMSLOTBOX", SlotField, text)) return;
    // Typed from 1 and used from 0: "3" reads and writes slot 2.
    int slot = 0;
    if (!wholeDecimal(text, 1, RhythmSetupCount, slot))
        return tellRhythm("A rhythm set-up is 1 to 4.");
    // The question names the set-up there, read first, and the one that replaces it.
    std::vector<std::uint8_t> there;
    // If the slot cannot be read, the command ends here, before anything is overwritten.
    if (!readSlot(bulkAddress(BulkKind::RhythmMemory, slot - 1), PackedRhythmSize, there)) return;
    PackedRhythm old{};
    std::copy(there.begin(), there.end(), old.nibbles);
    char oldName[RhythmNameLength + 1], newName[RhythmNameLength + 1];
    rhythmName(old, oldName);
    rhythmName(edited(), newName);
    if (!confirm("Overwrite rhythm set-up " + std::to_string(slot) + ", " + oldName + ", with " +
                 newName + "?"))
        return;
    SlotEntry entry{};
    entry.slot = slot - 1;
    entry.bytes = editedRhythm;
    writeVerified(slotImage(RhythmArea, {entry}), 1, "rhythm set-up", "rhythm set-ups");
}

// Returns false for an id that is not one of these buttons, so that the dialog can offer it to the
// grid.
bool buttonCommand(HWND dialog, int id) {
    switch (id) {
    case RhythmReadButton:
        if (readEdited()) showAll(dialog);
        return true;
    case RhythmSendButton: sendEdited(); return true;
    case RhythmLoadButton:
        loadFile();
        showAll(dialog);
        return true;
    case RhythmSaveButton: saveFile(); return true;
    case RhythmWriteButton: writeToMemory(); return true;
    case RhythmUndoButton: return historyCommand(dialog, 'Z');
    case RhythmRedoButton: return historyCommand(dialog, 'Y');
    case RhythmCompareButton: return historyCommand(dialog, 'K');
    default: return false;
    }
}

} // namespace

LRESULT rhythmBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        // The history is kept when its shown image still is the edited set-up, so undo works
        // across closing and opening the window. It starts anew when empty or when the set-up was
        // changed elsewhere.
        if (rhythmHistory.steps.empty() || shownImage(rhythmHistory) != editedRhythm)
            startImageHistory(rhythmHistory, editedRhythm);
        showAll(dialog);
        return 1;
    case WM_DIALOGKEY:
        // Ctrl without Shift or Alt goes to the history keys alone; a Ctrl key they do not know is
        // left unhandled and not passed to the grid.
        if ((lParam & KF_CONTROL) && !(lParam & (KF_SHIFT | KF_ALT)))
            return historyCommand(dialog, static_cast<int>(wParam)) ? 1 : 0;
        if (static_cast<int>(wParam) == static_cast<int>(TestNoteKey)) {
            playShownKey();
            return 1;
        }
        return gridKey(dialog, RhythmGrid, static_cast<int>(wParam), lParam) ? 1 : 0;
    case WM_COMMAND: {
        const auto id = static_cast<int>(wParam);
        if (id == RhythmNameField) {
            if (highWord(lParam) == EN_KILLFOCUS) takeName(dialog);
            return 1;
        }
        // Both buttons keep the edits: text still being typed is taken and the window closes.
        // Earlier edits were stored as they were made, so there is nothing to discard.
        if (id == OkButton || id == CancelButton) {
            takeName(dialog);
            if (const int cell = focusedGridCell(dialog, RhythmGrid); cell >= 0)
                takeGridText(dialog, RhythmGrid, cell);
            EndDialog(dialog, 1);
            return 1;
        }
        // The buttons come first; any other id is offered to the grid with its notification code.
        if (buttonCommand(dialog, id)) return 1;
        return gridCommand(dialog, RhythmGrid, id, highWord(lParam)) ? 1 : 0;
    }
    }
    return 0;
}

void editRhythmCommand() {
    // A set-up already held is edited as it is, without a new read. If there is none and the read
    // fails, the window does not open.
    if (editedRhythm.size() != static_cast<std::size_t>(PackedRhythmSize) && !readEdited()) return;
    DialogBox(editState.instance, "RHYTHMBOX", editState.mainWindow, rhythmBoxProc);
}
