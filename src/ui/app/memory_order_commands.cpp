// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/memory_order_commands.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "files/memory_follow.h"
#include "midi/memory_order_exchange.h"
#include "model/count_text.h"
#include "model/decimal_text.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "ui/app/collection_commands.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/memory_names.h"
#include "ui/app/memory_slot_writes.h"
#include "ui/midi/instrument_link.h"

namespace {

// Writes library records over the timbre memory, lets the patches follow timbres that move, and
// lists the patches that play a timbre. The write reads timbres and patches first, works out the
// moves, asks, writes and verifies the timbres, and only then updates the patches. In that order a
// timbre write that is cancelled or fails leaves the patches untouched. What is read or verified
// goes to the store of known memory, whose patches showWhereUsed takes before it turns to the
// instrument.
enum class FollowAnswer { Cancel, UpdatePatches, TimbresOnly };

// The box procedure is given no argument for its text, so this pointer carries it across.
const char* followQuestion = ""; // FOLLOWBOX's text while it is up

// Each button ends the box with its FollowAnswer, which DialogBox hands back to askFollow.
// Returning 1 marks a message as handled; 0 leaves it to the default handling.
LRESULT followBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: SetDlgItemText(dialog, FollowText, followQuestion); return 1;
    case WM_COMMAND:
        switch (wParam) {
        case FollowUpdateButton:
            EndDialog(dialog, static_cast<int>(FollowAnswer::UpdatePatches));
            return 1;
        case FollowTimbresButton:
            EndDialog(dialog, static_cast<int>(FollowAnswer::TimbresOnly));
            return 1;
        case CancelButton: EndDialog(dialog, static_cast<int>(FollowAnswer::Cancel)); return 1;
        }
        return 0;
    }
    return 0;
}

FollowAnswer askFollow(const std::string& text) {
    // The pointer is borrowed from the caller's string. That holds because DialogBox returns only
    // once the box has ended, and the pointer is reset straight after.
    followQuestion = text.c_str();
    const auto answer = static_cast<FollowAnswer>(
        DialogBox(editState.instance, "FOLLOWBOX", editState.mainWindow, followBoxProc));
    followQuestion = "";
    return answer;
}

// The patch memory with one request; what is read is kept.
ExchangeEnd readPatches(std::vector<PackedPatch>& patches) {
    // Filled locally first, so a cancelled or failed read changes neither the caller's patches nor
    // the ones already known.
    std::vector<std::uint8_t> nibbles;
    const ExchangeEnd end =
        exchangeWithProgress("Reading", "patch", PatchCount, [&](const ExchangeProgress& step) {
            return readPatchMemory(patchLink(), nibbles, step);
        });
    if (end != ExchangeEnd::Done) return end;
    keepPatchMemory(nibbles);
    patches = patchesOf(nibbles);
    return end;
}

} // namespace

// The memory timbres and the patch memory, each with one request; what is read is kept.
bool readMemoryAndPatches(std::vector<PackedTimbre>& timbres, std::vector<PackedPatch>& patches) {
    timbres.assign(MemoryTimbreCount, PackedTimbre{});
    ExchangeEnd end =
        runWithProgress("Reading", MemoryTimbreCount, [&](const ExchangeProgress& step) {
            return readMemoryTimbres(instrumentLink(), timbres.data(), MemoryRequest::WholeArea,
                                     step);
        });
    if (end == ExchangeEnd::Done) {
        // Kept before the patches are read: if that second exchange fails, the timbres are still
        // known.
        keepMemoryNames(timbres);
        collectPacked(SoundForm::PackedTimbre, timbres.data(),
                      timbres.size() * sizeof(PackedTimbre));
        // The end of the second exchange replaces that of the first, so the two tests below serve
        // both.
        end = readPatches(patches);
    }
    if (end == ExchangeEnd::Cancelled) tell("Reading cancelled. Nothing was written.");
    return end == ExchangeEnd::Done; // a failed exchange has said why
}

namespace {

// The patches that follow, sent, read back and compared.
void writeFollowedPatches(const std::vector<PackedPatch>& patches, const std::vector<int>& follow) {
    // The patches as read are left alone, since writeChangedSlots needs them beside the changed
    // copy.
    std::vector<PackedPatch> followed = patches;
    const int count = static_cast<int>(followPatches(followed, follow).size());
    RestoreReport report;
    exchangeWithProgress("Writing", "patch", count, [&](const ExchangeProgress& step) {
        report = writeChangedSlots(
            patchLink(), {}, {}, patches, followed, defaultRestorePacing(), [&](int done, int all) {
                // Progress arrives in the exchange's own steps and is scaled to patches: with 3
                // patches, step 5 of 12 shows 3 * 5 / 12 = 1. The maximum keeps a total of 0 from
                // dividing by zero, and the minimum keeps the figure within the count.
                return step(std::min(count, count * done / std::max(1, all)), count);
            });
        return report.end;
    });
    const bool verified = report.end == ExchangeEnd::Done && report.mismatched.empty();
    // After anything but a verified write the store is emptied, so the next Where used reads the
    // patches from the instrument instead of relying on an outdated copy.
    keepPatchMemory(verified ? patchNibbles(followed) : std::vector<std::uint8_t>{});
    if (report.end == ExchangeEnd::Cancelled)
        tell(("Updating the patches cancelled after " + std::to_string(report.unitsSent) +
              " patches.")
                 .c_str());
    if (report.end != ExchangeEnd::Done) return; // a failed exchange has said why
    if (!report.mismatched.empty()) {
        std::string text = "Read back otherwise than written:";
        for (const std::string& slot : report.mismatched)
            text += "\n" + slot;
        MessageBox(editState.mainWindow, text.c_str(), nullptr, MB_OK | MB_ICONSTOP);
        return;
    }
    tell(counted(count, "patch", "patches") + " updated and verified.");
}

} // namespace

void writeRecordsToMemory(const std::vector<LibraryEntry>& entries,
                          const std::vector<SlotTimbre>& writes) {
    std::vector<PackedTimbre> memory;
    std::vector<PackedPatch> patches;
    // Must come before any write: once the timbres are overwritten, the memory no longer shows
    // which timbre a patch meant by its slot number.
    if (!readMemoryAndPatches(memory, patches)) return;
    // Slot numbers are dropped here and a record's position stands for its slot, so writes must
    // run in order from the first slot.
    std::vector<PackedTimbre> records;
    for (const SlotTimbre& write : writes)
        records.push_back(write.timbre);
    const MemoryFollow follow = memoryFollow(memory, memoryAfterWrite(memory, records), patches);
    const std::string notWritten = notWrittenText(entries);
    const std::string effect = followText(follow.patches, static_cast<int>(patches.size()));
    std::string text = notWritten.empty() ? "" : notWritten + "\n";
    bool update = false;
    // Only when timbres move is there a choice about the patches, and the box has three answers.
    // Otherwise a plain confirmation will do, and update stays false.
    if (follow.patches.movedTimbres > 0) {
        text += effect + " Update the patches to play the same timbres at their new slots?";
        const FollowAnswer answer = askFollow(text);
        if (answer == FollowAnswer::Cancel) return;
        update = answer == FollowAnswer::UpdatePatches;
    } else {
        // With 40 writes the question names records 1-40 and memory timbres 1-40; a single one has
        // its own wording.
        const int count = static_cast<int>(writes.size());
        const std::string library = editState.libraryName;
        text += (effect.empty() ? "" : effect + "\n") +
                (count == 1 ? "Write record 1 of " + library + " to memory timbre 1?"
                            : "Write records 1-" + std::to_string(count) + " of " + library +
                                  " to memory timbres 1-" + std::to_string(count) + "?");
        if (!confirm(text.c_str())) return;
    }
    // The patches are updated only after the timbres are verified; otherwise they could be pointed
    // at slots that do not hold the expected sound.
    if (!writeSlotsVerified(writes, VerifyCompare::Fields, "Writing") || !update) return;
    writeFollowedPatches(patches, follow.follow);
}

// The slot of the edited timbre's sound when the memory is known to hold it, else the one
// asked for; the patches as last read or written, else read now.
void showWhereUsed() {
    // Counted from 1 throughout this function; 0 means the slot is not known and has to be asked
    // for.
    int slot = editedMemorySlot();
    std::string text;
    if (slot == 0 && !askPromptText("USEDSLOTBOX", SlotField, text)) return;
    if (slot == 0 && !wholeDecimal(text, 1, MemoryTimbreCount, slot)) {
        reportError(ErrSlotRange);
        return;
    }
    std::vector<PackedPatch> patches = patchesOf(knownPatchMemory());
    if (patches.empty() && readPatches(patches) != ExchangeEnd::Done) return;
    std::string found;
    for (std::size_t patch = 0; patch < patches.size(); ++patch) {
        std::string parts;
        int playing = 0;
        // Parts count from 1, but partTimbre gives a slot counted from 0, hence the 1 added:
        // memory timbre 5 is found where it gives 4.
        for (int part = 1; part <= PartAreaCount; ++part)
            if (partTimbre(patches[patch], part) + 1 == slot) {
                parts += (parts.empty() ? "" : ", ") + std::to_string(part);
                ++playing;
            }
        if (parts.empty()) continue;
        // One more than the name's length, for the closing zero.
        char name[PatchNameLength + 1];
        patchName(patches[patch], name);
        found += "\nPatch " + std::to_string(patch + 1) + "  " + name + "  (" +
                 (playing == 1 ? "part " : "parts ") + parts + ")";
    }
    // Back to counting from 0 for the name, which is empty when none is known and is then left
    // out.
    const std::string name = memoryTimbreName(slot - 1);
    const std::string timbre =
        "memory timbre " + std::to_string(slot) + (name.empty() ? "" : " (" + name + ")");
    // The first letter is swapped for a capital where the phrase opens the sentence: "memory
    // timbre 5" becomes "Memory timbre 5 is played by:".
    text = found.empty() ? "No patch plays " + timbre + "."
                         : "M" + timbre.substr(1) + " is played by:" + found;
    tell(text, PatchCaption);
}
