// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/area_transfers.h"

#include <algorithm>
#include <string>

#include "files/slot_report.h"
#include "midi/area_exchange.h"
#include "midi/backup_exchange.h"
#include "model/count_text.h"
#include "program/edit_state.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/memory_names.h"
#include "ui/app/syx_prompts.h"
#include "ui/midi/instrument_link.h"

// Reads instrument memory into byte buffers, and writes slots and tells the user how that went.
// Both reading functions size the buffer first and have the exchange fill it in place, so its
// contents count only when the exchange ended as Done. askSlotLibrary gathers a file's entries and
// the slots it skips before anything is sent; writeVerified takes an image with such a list of
// skipped slots and checks the outcome from the worst case to the best.
ExchangeEnd readArea(int area, const char* unit, std::vector<std::uint8_t>& bytes, MidiBytes& raw) {
    const BackupAreaInfo& info = BackupAreaTable[area];
    bytes.assign(static_cast<std::size_t>(backupAreaBytes(info)), 0);
    return exchangeWithProgress("Reading", unit, info.units, [&](const ExchangeProgress& step) {
        return readArea(patchLink(), info.first, backupAreaBytes(info), bytes.data(), &raw, step,
                        info.size);
    });
}

// Shows no progress window and keeps no raw answers; after false, bytes still has the full size
// but must not be used.
bool readSlot(SysexAddress first, int size, std::vector<std::uint8_t>& bytes) {
    bytes.assign(static_cast<std::size_t>(size), 0);
    // a failed exchange has said why
    return readArea(patchLink(), first, size, bytes.data(), nullptr) == ExchangeEnd::Done;
}

// Differences found on reading back are reported ahead of skipped slots, and the plain success box
// appears only when there are neither.
void writeVerified(const BackupImage& image, int slots, const char* one, const char* many,
                   const std::vector<std::string>& skipped) {
    const std::string notSent = slotLines("\n\nNot sent:", skipped);
    RestoreReport report;
    exchangeWithProgress("Writing", "slot", slots, [&](const ExchangeProgress& step) {
        report = restoreInstrument(
            instrumentLink(), image, defaultRestorePacing(), [&](int done, int all) {
                // Progress arrives in the exchange's own steps and is scaled to slots: with 4
                // slots, step 5 of 10 shows 4 * 5 / 10 = 2. The max avoids dividing by zero when
                // there are no steps.
                return step(std::min(slots, slots * done / std::max(1, all)), slots);
            });
        return report.end;
    });
    // Called before the early returns, so that a cancelled or failed run is passed on too, as not
    // verified.
    keepRestored(image, report.end == ExchangeEnd::Done && report.mismatched.empty());
    if (report.end == ExchangeEnd::Cancelled)
        tell("Writing cancelled after " + counted(report.unitsSent, "slot", "slots") + ".",
             PatchCaption);
    if (report.end != ExchangeEnd::Done) return; // a failed exchange has said why
    if (!report.mismatched.empty()) {
        std::string text = "Read back otherwise than written:";
        for (const std::string& slot : report.mismatched)
            text += "\n" + slot;
        refuse(text + notSent, PatchCaption);
        return;
    }
    const std::string done = counted(report.unitsSent, one, many) + " written and verified.";
    if (!skipped.empty()) {
        refuse(done + notSent, PatchCaption);
        return;
    }
    tell(done, PatchCaption);
}

bool refuseDiffering(const std::string& file, const BackupContents& contents) {
    const std::vector<std::string> differing = differingSlots(contents);
    if (differing.empty()) return false;
    refuse(slotLines(file + " is refused: nothing was sent.", differing), PatchCaption);
    return true;
}

bool askSlotLibrary(int area, std::string& file, std::vector<SlotEntry>& entries,
                    std::vector<std::string>& skipped) {
    std::vector<std::uint8_t> bytes;
    if (!askAndReadSyx(file, bytes)) return false;
    const BackupContents contents = readBackup(bytes, editState.modelId);
    entries = slotEntries(contents, area);
    if (entries.empty()) {
        tell(file + " holds no " + BackupAreaTable[area].name + ".", PatchCaption);
        return false;
    }
    // Checked after the area is known to have entries, and over the whole file, not just this
    // area. On refusal, file and entries are already filled, so callers must go by the result.
    if (refuseDiffering(file, contents)) return false;
    skipped = skippedSlots(contents, area, false);
    return true;
}
