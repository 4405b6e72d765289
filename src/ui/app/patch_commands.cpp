// SPDX-License-Identifier: GPL-3.0-or-later
// Sections: helpers; the edited patch; the patch library; the patch memory; where used.
#include "ui/app/patch_commands.h"

#include <algorithm>
#include <string>

#include "files/backup_file.h"
#include "files/slot_library.h"
#include "files/slot_save.h"
#include "files/syx_file.h"
#include "midi/area_exchange.h"
#include "midi/backup_exchange.h"
#include "midi/exclusive_io.h"
#include "midi/roland_link.h"
#include "model/count_text.h"
#include "model/decimal_text.h"
#include "model/instrument_areas.h"
#include "model/packed_words.h"
#include "model/patch_fields.h"
#include "platform/file_system.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "ui/app/area_transfers.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/memory_names.h"
#include "ui/app/memory_order_commands.h"
#include "ui/app/syx_prompts.h"
#include "ui/files/patch_library_dialog.h"
#include "ui/midi/instrument_link.h"

// Moves patches, rhythm set-ups and whole backups between the instrument, .syx files and
// editedPatch, the one patch held for editing. Reading, importing or loading a patch fills
// editedPatch; sending, exporting, saving and writing start from it. Memory areas are read through
// readArea and written through writeVerified, which has them read back and compared. Slots count
// from 0 in the code and from 1 in prompts and boxes. patchMemory keeps the last patch area read,
// so whereUsedCommand need not fetch it each time.
std::vector<std::uint8_t> editedPatch;

namespace {

// ---- helpers

void tellPatch(const std::string& text) {
    tell(text, PatchCaption);
}

// Takes the name from the front of a patch's nibbles. The buffer holds 12 characters and the
// closing zero.
std::string nameOf(const std::vector<std::uint8_t>& nibbles) {
    char name[13];
    packedName(nibbles.data(), 12, name);
    return name;
}

bool haveEditedPatch() {
    if (!editedPatch.empty()) return true;
    tellPatch("No patch has been read or imported.");
    return false;
}

// The patches of a patch library the user names, in slot order; false (told) when the
// file cannot be read, holds none or gives one twice.
bool askPatchLibrary(std::string& file, std::vector<SlotEntry>& entries,
                     std::vector<std::string>& skipped) {
    return askSlotLibrary(PatchArea, file, entries, skipped);
}

// A patch slot 1..64 from the prompt box, as an index 0..63; false when cancelled or
// out of range (told).
bool askPatchSlot(const char* box, int& slot) {
    std::string text;
    if (!askPromptText(box, SlotField, text)) return false;
    if (!wholeDecimal(text, 1, PatchCount, slot)) {
        tellPatch("A patch slot is 1 to 64.");
        return false;
    }
    --slot;
    return true;
}

// Sent with Auto-Send on, after a load replaced the edited patch.
void sendEditedPatch() {
    const BulkAreaInfo& edit = bulkAreaInfo(BulkKind::PatchEdit);
    const Link link = patchLink();
    if (!openLink(link)) return;
    writeRun(link, edit.first, editedPatch.data(), edit.size);
    closeLink(link);
}

// A name as a question shows it, without the blanks that fill it out.
std::string shownName(const std::vector<std::uint8_t>& nibbles) {
    std::string name = nameOf(nibbles);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// "patch 5, STAGE 5"
std::string patchNamed(int slot, const std::vector<std::uint8_t>& nibbles) {
    return "patch " + std::to_string(slot + 1) + ", " + shownName(nibbles);
}

// Wraps the edited patch as the entry of one slot, for an image or a library. The name field is
// not filled in; the slot and the bytes are what is set.
SlotEntry editedPatchAt(int slot) {
    SlotEntry entry{};
    entry.slot = slot;
    entry.bytes = editedPatch;
    return entry;
}

} // namespace

void resetPatchCommands() {
    editedPatch.clear();
}

// ---- the edited patch

void readPatchCommand() {
    const BulkAreaInfo& edit = bulkAreaInfo(BulkKind::PatchEdit);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(edit.size));
    if (readArea(patchLink(), edit.first, edit.size, bytes.data(), nullptr) != ExchangeEnd::Done)
        return;
    editedPatch = bytes;
    tellPatch("Patch \"" + nameOf(editedPatch) + "\" read.");
}

void sendPatchCommand() {
    if (haveEditedPatch()) sendEditedPatch();
}

void importPatchSyxCommand() {
    std::string file;
    std::vector<std::uint8_t> bytes;
    if (!askAndReadSyx(file, bytes)) return;
    std::vector<std::uint8_t> patch;
    std::string from = "the patch edit buffer";
    if (!editBufferFromSyx(bytes, editState.modelId, BulkKind::PatchEdit, patch)) {
        const std::vector<SlotEntry> entries =
            slotEntries(readBackup(bytes, editState.modelId), PatchArea);
        if (entries.empty()) {
            tellPatch(file + " holds no patch.");
            return;
        }
        patch = entries.front().bytes;
        from = "patch " + std::to_string(entries.front().slot + 1);
    }
    editedPatch = patch;
    tellPatch("Patch \"" + nameOf(editedPatch) + "\" imported from " + from + ".");
}

void exportPatchSyxCommand() {
    if (!haveEditedPatch()) return;
    std::string file;
    if (!askSyxToWrite(file)) return;
    const BulkAreaInfo& edit = bulkAreaInfo(BulkKind::PatchEdit);
    writeSyxFile(file, runMessages(instrumentLink(), edit.first, editedPatch.data(), edit.size));
}

// ---- the patch library

// A patch library's patches listed in slot order (a bank: the slot is where each goes);
// the one chosen becomes the edited patch and, with Auto-Send on, the instrument's.
void loadPatchCommand() {
    std::string file;
    std::vector<SlotEntry> entries;
    std::vector<std::string> skipped;
    if (!askPatchLibrary(file, entries, skipped)) return;
    const int line = choosePatchLine(entries);
    if (line < 0) return;
    editedPatch = entries[static_cast<std::size_t>(line)].bytes;
    if (editState.autoSend == 1) sendEditedPatch();
}

// Into a slot of a patch library, made when it does not exist; every other byte of the
// file stays. One that cannot be read whole is not written.
void savePatchCommand() {
    if (!haveEditedPatch()) return;
    std::string file;
    int slot = 0;
    if (!askSyxFile(file) || !besideLibrary(file) || !askPatchSlot("SAVEPATCHBOX", slot)) return;
    std::vector<std::uint8_t> bytes;
    const bool exists = !fileSystem().fullPath(file.c_str()).empty();
    if (exists && !readSyxFile(file, bytes)) return; // never written over unread
    const std::vector<SlotEntry> entries =
        slotEntries(readBackup(bytes, editState.modelId), PatchArea);
    const auto held = std::find_if(entries.begin(), entries.end(),
                                   [slot](const SlotEntry& entry) { return entry.slot == slot; });
    if (held != entries.end() && !confirm("Replace " + patchNamed(slot, held->bytes) + ", of " +
                                          file + " with " + shownName(editedPatch) + "?"))
        return;
    std::string error;
    if (!saveSlotToLibrary(file, PatchArea, slot, editedPatch, editState.deviceId,
                           editState.modelId, error))
        reportError(ErrSyxFile);
}

// ---- the patch memory

// All 64 are read before anything is written: a cancel or a failure leaves no file.
void readPatchMemoryCommand() {
    std::string file;
    if (!askSyxToWrite(file)) return;
    std::vector<std::uint8_t> bytes;
    MidiBytes raw;
    const ExchangeEnd end = readArea(PatchArea, "patch", bytes, raw);
    if (end == ExchangeEnd::Cancelled) tellPatch("Reading cancelled. No patch library was made.");
    if (end != ExchangeEnd::Done) return;
    keepPatchMemory(bytes);
    if (writeSyxFile(file, raw))
        tellPatch(counted(PatchCount, "patch", "patches") + " read into " + file + ".");
}

void writePatchToMemoryCommand() {
    if (!haveEditedPatch()) return;
    int slot = 0;
    if (!askPatchSlot("PATCHSLOTBOX", slot)) return;
    std::vector<std::uint8_t> there;
    if (!readSlot(bulkAddress(BulkKind::PatchMemory, slot), PackedPatchSize, there)) return;
    if (!confirm("Overwrite " + patchNamed(slot, there) + ", with " + shownName(editedPatch) + "?"))
        return;
    writeVerified(slotImage(PatchArea, {editedPatchAt(slot)}), 1, "patch", "patches");
}

void writePatchLibraryCommand() {
    std::string file;
    std::vector<SlotEntry> entries;
    std::vector<std::string> skipped;
    if (!askPatchLibrary(file, entries, skipped)) return;
    const auto count = static_cast<int>(entries.size());
    if (!confirm("Write " + counted(count, "patch", "patches") + " of " + file +
                 (count == 1 ? " to its slot?" : " to their slots?")))
        return;
    writeVerified(slotImage(PatchArea, entries), count, "patch", "patches", skipped);
}

// ---- where used

void whereUsedCommand() {
    showWhereUsed();
}
