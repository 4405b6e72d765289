// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/arrange_memory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/library_records.h"
#include "midi/memory_order_exchange.h"
#include "model/count_text.h"
#include "model/memory_order.h"
#include "model/packed_timbre.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/memory_names.h"
#include "ui/app/memory_order_commands.h"
#include "ui/app/memory_slot_writes.h"
#include "ui/midi/instrument_link.h"

namespace {

// Lets the user rearrange the instrument's memory timbres in a dialog, then writes the slots that
// changed. arrangeMemoryCommand fills the one shared arrangement from the instrument, runs the
// dialog and calls writeArrangement only when it ends with OK; until then nothing is sent.
// swapSlots and copyRecord each build a new order and hand it to change, which keeps the previous
// one for Undo and redraws the list through showSlots. The memory and patches as read stay
// untouched, because the stars, the followed patches and the slots to write are all worked out
// against them.
struct Arrangement {
    std::vector<PackedTimbre> memory;   // as read
    std::vector<PackedTimbre> arranged; // as it will be
    std::vector<PackedTimbre> undone;   // before the last change, for Undo
    std::vector<PackedPatch> patches;   // as read
    std::vector<LibraryEntry> library;  // the open library's records, to copy from
    bool follow = true;
};

// Kept at file level because the dialog procedure is given nothing but window messages; it holds
// data only while arrangeMemoryCommand runs.
Arrangement arrangement;

std::string ownName(const PackedTimbre& timbre) {
    char name[LibraryNameSize];
    timbreOwnName(unpackTimbre(timbre), name);
    return name;
}

// The patches as they will be: following the sounds, or as they are.
std::vector<PackedPatch> patchesAfter() {
    // Works on a copy and always starts from the patches as read, so repeated changes do not pile
    // up and clearing the follow box brings the original patches back.
    std::vector<PackedPatch> patches = arrangement.patches;
    if (arrangement.follow)
        followPatches(patches, followSounds(arrangement.memory, arrangement.arranged));
    return patches;
}

// Gives -1 (LB_ERR) when no line is selected, which the callers must allow for.
int selectedLine(HWND dialog, int list) {
    return static_cast<int>(SendDlgItemMessage(dialog, list, LB_GETCURSEL, 0, 0));
}

// Every line anew: slot, a star when it changes, the name, the patches that will play it.
void showSlots(HWND dialog, int selected) {
    // Counted on the patches as they will be, so the numbers change with the follow box as well as
    // with the order.
    const std::vector<int> playing = patchesPlaying(patchesAfter());
    const HWND list = GetDlgItem(dialog, ArrangeList);
    // Drawing is off while the list is emptied and refilled, to avoid flicker, and must be turned
    // on again afterwards.
    SendMessage(list, WM_SETREDRAW, 0, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // One line is added for each slot, in order, since the other functions take a line's index as
    // the slot's index.
    for (std::size_t slot = 0; slot < arrangement.arranged.size(); ++slot) {
        const PackedTimbre& timbre = arrangement.arranged[slot];
        // Compares contents, not edits made: a timbre moved away and back again loses its star.
        const bool changed = !std::equal(timbre.bytes, timbre.bytes + PackedTimbreSize,
                                         arrangement.memory[slot].bytes);
        char line[48];
        std::snprintf(line, sizeof line, "%3zu%c %-12s %3d", slot + 1, changed ? '*' : ' ',
                      ownName(timbre).c_str(), playing[slot]);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
    }
    SendMessage(list, WM_SETREDRAW, 1, 0);
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// Keeps a single step back, as each change overwrites undone. The new order must not be a
// reference to arrangement.undone, which is assigned first; the callers pass a local copy.
void change(HWND dialog, const std::vector<PackedTimbre>& arranged, int selected) {
    arrangement.undone = arrangement.arranged;
    arrangement.arranged = arranged;
    showSlots(dialog, selected);
}

void swapSlots(HWND dialog, int a, int b) {
    // Ignores no selection, Up on the first slot, Down on the last and a typed number out of
    // range. Returning before change also keeps the Undo step.
    if (a < 0 || b < 0 || a >= MemoryTimbreCount || b >= MemoryTimbreCount || a == b) return;
    std::vector<PackedTimbre> arranged = arrangement.arranged;
    std::swap(arranged[static_cast<std::size_t>(a)], arranged[static_cast<std::size_t>(b)]);
    // Selects b, where the timbre has gone, so pressing Up or Down again carries the same timbre
    // further.
    change(dialog, arranged, b);
}

// A timbre held by no other slot, and not by the library either, is lost when overwritten:
// the user is asked first.
void copyRecord(HWND dialog) {
    const int slot = selectedLine(dialog, ArrangeList);
    const int record = selectedLine(dialog, ArrangeLibList);
    if (slot < 0 || record < 0 || record >= static_cast<int>(arrangement.library.size())) return;
    const PackedTimbre copied =
        packTimbre(arrangement.library[static_cast<std::size_t>(record)].block);
    std::vector<PackedTimbre> arranged = arrangement.arranged;
    const PackedTimbre old = arranged[static_cast<std::size_t>(slot)];
    int holders = 0;
    // The count runs over the arrangement as it stands and includes the slot itself, so 1 means no
    // other slot has this sound. Copying the same sound onto it asks nothing.
    for (const PackedTimbre& timbre : arranged)
        holders += sameSound(timbre, old) ? 1 : 0;
    if (holders == 1 && !sameSound(copied, old)) {
        const std::string question = "Slot " + std::to_string(slot + 1) + " (" + ownName(old) +
                                     ") holds the only copy of its timbre. Overwrite it?";
        if (!confirm(question.c_str())) return;
    }
    arranged[static_cast<std::size_t>(slot)] = copied;
    change(dialog, arranged, slot);
}

LRESULT arrangeBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        showSlots(dialog, 0);
        const HWND library = GetDlgItem(dialog, ArrangeLibList);
        for (std::size_t record = 0; record < arrangement.library.size(); ++record) {
            char line[48];
            std::snprintf(line, sizeof line, "%3zu  %s", record + 1,
                          arrangement.library[record].name);
            SendMessage(library, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        }
        if (!arrangement.library.empty()) SendMessage(library, LB_SETCURSEL, 0, 0);
        SendDlgItemMessage(dialog, ArrangeFollowBox, BM_SETCHECK, arrangement.follow ? 1 : 0, 0);
        SetFocus(GetDlgItem(dialog, ArrangeList));
        // Zero tells the system that the focus has been set here; otherwise it would move it to
        // the first control.
        return 0;
    }
    case WM_COMMAND: {
        const int slot = selectedLine(dialog, ArrangeList);
        switch (wParam) {
        case ArrangeUpButton: swapSlots(dialog, slot, slot - 1); return 1;
        case ArrangeDownButton: swapSlots(dialog, slot, slot + 1); return 1;
        case ArrangeSwapButton: {
            char text[8];
            GetDlgItemText(dialog, ArrangeSlotField, text, sizeof text);
            // Slots are typed from 1: "5" gives index 4. An empty field or plain text gives 0 - 1
            // = -1, which swapSlots ignores.
            swapSlots(dialog, slot, std::atoi(text) - 1);
            return 1;
        }
        case ArrangeCopyButton: copyRecord(dialog); return 1;
        case ArrangeUndoButton:
            // Empty means there is nothing to undo. Clearing it after use makes a second Undo do
            // nothing, not bring the change back.
            if (!arrangement.undone.empty()) {
                arrangement.arranged = arrangement.undone;
                arrangement.undone.clear();
                showSlots(dialog, std::max(0, slot));
            }
            return 1;
        case ArrangeFollowBox:
            // Undo does not cover this choice: it restores the timbres only.
            arrangement.follow =
                SendDlgItemMessage(dialog, ArrangeFollowBox, BM_GETCHECK, 0, 0) != 0;
            showSlots(dialog, std::max(0, slot));
            return 1;
        case OkButton: EndDialog(dialog, 1); return 1;
        case CancelButton: EndDialog(dialog, 0); return 1;
        }
        return 0;
    }
    }
    return 0;
}

// The changed slots in one run with the progress window; what was verified is kept.
void writeArrangement() {
    // Worked out once, so that the count, the write and the memory kept afterwards all use the
    // same patches.
    const std::vector<PackedPatch> followed = patchesAfter();
    // Empty lists stand in for the other kind, so timbres and patches are counted apart for the
    // closing message.
    const int timbres = changedSlotCount(arrangement.memory, arrangement.arranged, {}, {});
    const int patches = changedSlotCount({}, {}, arrangement.patches, followed);
    const int slots = timbres + patches;
    // With nothing changed, OK closes the dialog with no exchange and no message.
    if (slots == 0) return;
    RestoreReport report;
    exchangeWithProgress("Writing", "slot", slots, [&](const ExchangeProgress& step) {
        report = writeChangedSlots(
            patchLink(), arrangement.memory, arrangement.arranged, arrangement.patches, followed,
            defaultRestorePacing(), [&](int done, int all) {
                // Scales the exchange's steps to slots, rounding down: with 6 slots, step 3 of 4
                // shows 18 / 4 = 4.
                return step(std::min(slots, slots * done / std::max(1, all)), slots);
            });
        return report.end;
    });
    // Finishing is not enough: a single slot that read back differently makes the whole result
    // unverified.
    const bool verified = report.end == ExchangeEnd::Done && report.mismatched.empty();
    if (verified) {
        std::vector<SlotTimbre> written;
        // Takes all the slots, not only the changed ones: the rest still hold what was read, so
        // the whole memory is known.
        for (int slot = 0; slot < MemoryTimbreCount; ++slot)
            written.push_back({slot, arrangement.arranged[static_cast<std::size_t>(slot)]});
        keepWrittenTimbres(written);
        keepPatchMemory(patchNibbles(followed));
    } else {
        forgetKnownMemory(); // what the memory holds now is not known
    }
    if (report.end == ExchangeEnd::Cancelled)
        tell(("Writing cancelled after " + std::to_string(report.unitsSent) + " slots.").c_str());
    // Comes after the memory has been kept or forgotten, which has to happen however the run
    // ended.
    if (report.end != ExchangeEnd::Done) return; // a failed exchange has said why
    if (!report.mismatched.empty()) {
        std::string text = "Read back otherwise than written:";
        for (const std::string& slot : report.mismatched)
            text += "\n" + slot;
        MessageBox(editState.mainWindow, text.c_str(), nullptr, MB_OK | MB_ICONSTOP);
        return;
    }
    tell(counted(timbres, "memory timbre", "memory timbres") + " and " +
         counted(patches, "patch", "patches") + " written and verified.");
}

} // namespace

void arrangeMemoryCommand() {
    arrangement = Arrangement{};
    if (!readMemoryAndPatches(arrangement.memory, arrangement.patches)) return;
    // Starts equal to the memory as read, so no slot has a star and OK at once writes nothing.
    arrangement.arranged = arrangement.memory;
    std::string error; // no library, or one that cannot be read: nothing to copy from
    if (editState.libraryName[0] != '\0')
        readLibraryRecords(editState.libraryPath, arrangement.library, error);
    // Compared with exactly 1 because DialogBox gives -1 when the box cannot be opened, and that
    // must not start a write.
    if (DialogBox(editState.instance, "ARRANGEBOX", editState.mainWindow, arrangeBoxProc) == 1)
        writeArrangement();
    // Releases the timbres, patches and library records, and leaves no Undo step for the next run.
    arrangement = Arrangement{};
}
