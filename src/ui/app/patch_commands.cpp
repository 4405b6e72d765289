// SPDX-License-Identifier: GPL-3.0-or-later
// Sections: helpers; the edited patch; the patch memory; rhythm set-ups; the whole
// instrument; where used.
#include "ui/app/patch_commands.h"
#include "ui/app/collection_commands.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/backup_file.h"
#include "files/slot_library.h"
#include "files/syx_file.h"
#include "midi/area_exchange.h"
#include "midi/backup_exchange.h"
#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/packed_words.h"
#include "model/patch_fields.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "ui/app/instrument_commands.h"
#include "ui/app/memory_names.h"

std::vector<std::uint8_t> editedPatch;

namespace {

constexpr const char PatchCaption[] = "Patch";
constexpr int MemoryBackupArea = 1; // in BackupAreaTable, after the set-up area

// The last patch memory read, for Where used.
std::vector<std::uint8_t> patchMemory;

// ---- helpers

void tell(const std::string& text) {
    MessageBox(editState.mainWindow, text.c_str(), PatchCaption, MB_OK | MB_ICONINFORMATION);
}

bool confirm(const std::string& text) {
    return MessageBox(editState.mainWindow, text.c_str(), "Warning",
                      MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

bool askFile(std::string& file) {
    return askPromptText("SYXFILEBOX", SyxFileField, file);
}

// Always with a reset, Auto-Send on or off: it lets the interface hand on the last
// bytes it holds, which no later exchange may come to fetch.
void closeLink() {
    mpuReset();
}

std::string nameOf(const std::vector<std::uint8_t>& nibbles) {
    char name[13];
    packedName(nibbles.data(), 12, name);
    return name;
}

// One request for a whole memory area; raw gets the instrument's answers as they came.
ExchangeEnd readArea(int area, const char* unit, std::vector<std::uint8_t>& bytes, MidiBytes& raw) {
    const BackupAreaInfo& info = BackupAreaTable[area];
    bytes.assign(static_cast<std::size_t>(backupAreaBytes(info)), 0);
    return exchangeWithProgress("Reading", unit, info.units, [&](const MemoryProgress& step) {
        if (!openLink(Rq1Header)) return ExchangeEnd::Failed;
        const ExchangeEnd end =
            readRun(info.first, backupAreaBytes(info), bytes.data(), &raw,
                    [&](int done, int) { return step(done / info.size, info.units); });
        closeLink();
        return end;
    });
}

// Sent, read back and compared; one box says how it went.
void writeVerified(const BackupImage& image, int slots, const char* what) {
    RestoreReport report;
    exchangeWithProgress("Writing", "slot", slots, [&](const MemoryProgress& step) {
        report = restoreInstrument(image, defaultRestorePacing(), [&](int done, int all) {
            return step(std::min(slots, slots * done / std::max(1, all)), slots);
        });
        return report.end;
    });
    if (report.end == ExchangeEnd::Cancelled)
        tell("Writing cancelled after " + std::to_string(report.unitsSent) + " slots.");
    if (report.end != ExchangeEnd::Done) return; // a failed exchange has said why
    if (!report.mismatched.empty()) {
        std::string text = "Read back otherwise than written:";
        for (const std::string& slot : report.mismatched)
            text += "\n" + slot;
        MessageBox(editState.mainWindow, text.c_str(), PatchCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    tell(std::to_string(report.unitsSent) + " " + what + " written and verified.");
}

bool readFile(const std::string& file, std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (readBinaryFile(file, bytes, error)) return true;
    reportError(ErrSyxFile);
    return false;
}

bool writeFile(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (writeBinaryFile(file, bytes, error)) return true;
    reportError(ErrSyxFile);
    return false;
}

bool haveEditedPatch() {
    if (!editedPatch.empty()) return true;
    tell("No patch has been read or imported.");
    return false;
}

// The memory timbres of a backup, as the instrument sent them.
std::vector<PackedTimbre> memoryTimbresOf(const BackupImage& image) {
    const std::vector<std::uint8_t>& bytes = image.areas[MemoryBackupArea].bytes;
    std::vector<PackedTimbre> timbres(MemoryTimbreCount);
    for (std::size_t slot = 0; slot < timbres.size(); ++slot)
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(slot * PackedTimbreSize),
                    PackedTimbreSize, timbres[slot].bytes);
    return timbres;
}

std::string slotList(const std::vector<SlotEntry>& entries) {
    std::string text;
    for (const SlotEntry& entry : entries) {
        // Appended piece by piece: "\n" + a temporary string trips GCC 12's -Wrestrict.
        text += '\n';
        text += std::to_string(entry.slot + 1);
        text += "  ";
        text += entry.name;
    }
    return text;
}

struct LibraryChoice {
    const std::vector<SlotEntry>* entries = nullptr;
    int chosen = -1;
};

LibraryChoice libraryChoice;

LRESULT patchLibBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const HWND list = GetDlgItem(dialog, PatchLibList);
        for (const SlotEntry& entry : *libraryChoice.entries) {
            char line[32];
            std::snprintf(line, sizeof line, "%2d  %s", entry.slot + 1, entry.name);
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        }
        SendMessage(list, LB_SETCURSEL, 0, 0);
        SetFocus(list);
        return 0;
    }
    case WM_COMMAND:
        switch (wParam) {
        case PatchLibList:
            if (highWord(lParam) != LBN_DBLCLK) return 1;
            [[fallthrough]];
        case OkButton:
            libraryChoice.chosen =
                static_cast<int>(SendDlgItemMessage(dialog, PatchLibList, LB_GETCURSEL, 0, 0));
            EndDialog(dialog, 1);
            return 1;
        case CancelButton: EndDialog(dialog, 0); return 1;
        }
        return 0;
    }
    return 0;
}

// The patches of a patch library the user names, in slot order; false (told) when the
// file cannot be read or holds none.
bool askPatchLibrary(std::string& file, std::vector<SlotEntry>& entries) {
    std::vector<std::uint8_t> bytes;
    if (!askFile(file) || !readFile(file, bytes)) return false;
    entries = slotEntries(readBackup(bytes, editState.modelId), PatchArea);
    if (!entries.empty()) return true;
    tell(file + " holds no patch.");
    return false;
}

// A patch slot 1..64 from the prompt box, as an index 0..63; false when cancelled or
// out of range (told).
bool askPatchSlot(const char* box, int& slot) {
    std::string text;
    if (!askPromptText(box, SlotField, text)) return false;
    slot = std::atoi(text.c_str());
    if (slot < 1 || slot > PatchCount) {
        tell("A patch slot is 1 to 64.");
        return false;
    }
    --slot;
    return true;
}

SlotEntry editedPatchAt(int slot) {
    SlotEntry entry{};
    entry.slot = slot;
    entry.bytes = editedPatch;
    return entry;
}

} // namespace

void resetPatchCommands() {
    editedPatch.clear();
    patchMemory.clear();
    libraryChoice = LibraryChoice{};
}

// ---- the edited patch

void readPatchCommand() {
    const BulkAreaInfo& edit = bulkAreaInfo(BulkKind::PatchEdit);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(edit.size));
    if (!openLink(Rq1Header)) return;
    const ExchangeEnd end = readRun(edit.first, edit.size, bytes.data(), nullptr);
    closeLink();
    if (end != ExchangeEnd::Done) return;
    editedPatch = bytes;
    collectPacked(SoundForm::PackedPatch, bytes.data(), bytes.size(), -1);
    tell("Patch \"" + nameOf(editedPatch) + "\" read.");
}

void sendPatchCommand() {
    if (!haveEditedPatch()) return;
    const BulkAreaInfo& edit = bulkAreaInfo(BulkKind::PatchEdit);
    if (!openLink(Dt1Header)) return;
    writeRun(edit.first, editedPatch.data(), edit.size);
    closeLink();
}

void importPatchSyxCommand() {
    std::string file;
    std::vector<std::uint8_t> bytes;
    if (!askFile(file) || !readFile(file, bytes)) return;
    std::vector<std::uint8_t> patch;
    std::string from = "the patch edit buffer";
    if (!editBufferFromSyx(bytes, editState.modelId, BulkKind::PatchEdit, patch)) {
        const std::vector<SlotEntry> entries =
            slotEntries(readBackup(bytes, editState.modelId), PatchArea);
        if (entries.empty()) {
            tell(file + " holds no patch.");
            return;
        }
        patch = entries.front().bytes;
        from = "patch " + std::to_string(entries.front().slot + 1);
    }
    editedPatch = patch;
    tell("Patch \"" + nameOf(editedPatch) + "\" imported from " + from + ".");
}

void exportPatchSyxCommand() {
    if (!haveEditedPatch()) return;
    std::string file;
    if (!askFile(file)) return;
    const BulkAreaInfo& edit = bulkAreaInfo(BulkKind::PatchEdit);
    writeFile(file, runMessages(edit.first, editedPatch.data(), edit.size));
}

// ---- the patch library

// A patch library's patches listed in slot order (a bank: the slot is where each goes);
// the one chosen becomes the edited patch.
void loadPatchCommand() {
    std::string file;
    std::vector<SlotEntry> entries;
    if (!askPatchLibrary(file, entries)) return;
    libraryChoice = {&entries, -1};
    const bool chosen =
        DialogBox(editState.instance, "PATCHLIBBOX", editState.mainWindow, patchLibBoxProc) == 1;
    const int line = libraryChoice.chosen;
    libraryChoice = LibraryChoice{};
    if (!chosen || line < 0 || line >= static_cast<int>(entries.size())) return;
    editedPatch = entries[static_cast<std::size_t>(line)].bytes;
}

// Into a slot of a patch library, made when it does not exist; the other slots stay.
void savePatchCommand() {
    if (!haveEditedPatch()) return;
    std::string file;
    int slot = 0;
    if (!askFile(file) || !askPatchSlot("SAVEPATCHBOX", slot)) return;
    std::vector<std::uint8_t> bytes;
    std::string error;
    std::vector<SlotEntry> entries;
    if (readBinaryFile(file, bytes, error))
        entries = slotEntries(readBackup(bytes, editState.modelId), PatchArea);
    entries.push_back(editedPatchAt(slot)); // the last of a slot wins
    writeFile(file, slotLibrarySyx(PatchArea, entries, editState.deviceId, editState.modelId));
}

// ---- the patch memory

// All 64 are read before anything is written: a cancel or a failure leaves no file.
void readPatchMemoryCommand() {
    std::string file;
    if (!askFile(file)) return;
    std::vector<std::uint8_t> bytes;
    MidiBytes raw;
    const ExchangeEnd end = readArea(PatchArea, "patch", bytes, raw);
    if (end == ExchangeEnd::Cancelled) tell("Reading cancelled. No patch library was made.");
    if (end != ExchangeEnd::Done) return;
    patchMemory = bytes;
    collectPacked(SoundForm::PackedPatch, bytes.data(), bytes.size());
    if (writeFile(file, raw)) tell("64 patches read into " + file + ".");
}

void writePatchToMemoryCommand() {
    if (!haveEditedPatch()) return;
    int slot = 0;
    if (!askPatchSlot("PATCHSLOTBOX", slot)) return;
    if (!confirm("Overwrite patch " + std::to_string(slot + 1) + "?")) return;
    writeVerified(slotImage(PatchArea, {editedPatchAt(slot)}), 1, "patch");
}

void writePatchLibraryCommand() {
    std::string file;
    std::vector<SlotEntry> entries;
    if (!askPatchLibrary(file, entries)) return;
    if (!confirm("Write the " + std::to_string(entries.size()) + " patches of " + file +
                 " to their slots?"))
        return;
    writeVerified(slotImage(PatchArea, entries), static_cast<int>(entries.size()), "patches");
}

// ---- rhythm set-ups

void readRhythmSetupsCommand() {
    std::string file;
    if (!askFile(file)) return;
    std::vector<std::uint8_t> bytes;
    MidiBytes raw;
    const ExchangeEnd end = readArea(RhythmArea, "set-up", bytes, raw);
    if (end == ExchangeEnd::Cancelled) tell("Reading cancelled. No file was made.");
    if (end != ExchangeEnd::Done || !writeFile(file, raw)) return;
    collectPacked(SoundForm::PackedRhythm, bytes.data(), bytes.size());
    tell("Rhythm set-ups read into " + file + ":" +
         slotList(slotEntries(readBackup(raw, editState.modelId), RhythmArea)));
}

void writeRhythmSetupsCommand() {
    std::string file;
    std::vector<std::uint8_t> bytes;
    if (!askFile(file) || !readFile(file, bytes)) return;
    const std::vector<SlotEntry> entries =
        slotEntries(readBackup(bytes, editState.modelId), RhythmArea);
    if (entries.empty()) {
        tell(file + " holds no rhythm set-up.");
        return;
    }
    if (!confirm("Write these rhythm set-ups to their slots?" + slotList(entries))) return;
    writeVerified(slotImage(RhythmArea, entries), static_cast<int>(entries.size()),
                  "rhythm set-ups");
}

// The rhythm set-up edit buffer into a .syx file as the instrument sent it, and back.
void readRhythmEditCommand() {
    std::string file;
    if (!askFile(file)) return;
    std::vector<std::uint8_t> bytes;
    MidiBytes raw;
    if (readEditBuffer(BulkKind::RhythmEdit, bytes, &raw) != ExchangeEnd::Done) return;
    collectPacked(SoundForm::PackedRhythm, bytes.data(), bytes.size(), -1);
    if (writeFile(file, raw)) tell("Rhythm set-up edit buffer read into " + file + ".");
}

void writeRhythmEditCommand() {
    std::string file;
    std::vector<std::uint8_t> bytes;
    if (!askFile(file) || !readFile(file, bytes)) return;
    std::vector<std::uint8_t> edit;
    if (!editBufferFromSyx(bytes, editState.modelId, BulkKind::RhythmEdit, edit)) {
        tell(file + " holds no whole rhythm set-up edit buffer.");
        return;
    }
    std::vector<std::uint8_t> back;
    const ExchangeEnd end = writeEditBuffer(BulkKind::RhythmEdit, edit,
                                            defaultRestorePacing().settleMs[RhythmArea], back);
    if (end != ExchangeEnd::Done) return; // a failed exchange has said why
    if (back != edit) {
        MessageBox(editState.mainWindow,
                   "The rhythm set-up edit buffer read back otherwise than written.", PatchCaption,
                   MB_OK | MB_ICONSTOP);
        return;
    }
    tell("Rhythm set-up edit buffer written and verified.");
}

// ---- the whole instrument

void backUpInstrumentCommand() {
    std::string file;
    if (!askFile(file)) return;
    MidiBytes dump;
    const int total = backupTotalBytes();
    const ExchangeEnd end =
        exchangeWithProgress("Backing up", "byte", total, [&](const MemoryProgress& step) {
            return backUpInstrument(dump, [&](int done, int) { return step(done, total); });
        });
    if (end == ExchangeEnd::Cancelled) tell("Backup cancelled. No file was made.");
    if (end != ExchangeEnd::Done) return;
    const BackupContents contents = readBackup(dump, editState.modelId);
    keepMemoryNames(memoryTimbresOf(contents.image));
    collectExclusive(dump);
    if (!writeFile(file, dump)) return;
    tell("Backed up into " + file + ".\n" + describeBackup(contents));
}

void restoreInstrumentCommand() {
    std::string file;
    std::vector<std::uint8_t> bytes;
    if (!askFile(file) || !readFile(file, bytes)) return;
    const BackupContents contents = readBackup(bytes, editState.modelId);
    int slots = 0;
    for (const int whole : contents.wholeSlots)
        slots += whole;
    if (slots == 0) {
        tell(file + " holds nothing to restore.\n" + describeBackup(contents));
        return;
    }
    if (!confirm(describeBackup(contents) + "\nRestore these " + std::to_string(slots) +
                 " slots to the instrument?"))
        return;
    writeVerified(contents.image, slots, "slots");
}

// ---- where used

// The edited timbre's slot when it is known, else the one asked for.
void whereUsedCommand() {
    int slot = editedMemorySlot();
    std::string text;
    if (slot == 0 && !askPromptText("USEDSLOTBOX", SlotField, text)) return;
    if (slot == 0) slot = std::atoi(text.c_str());
    if (slot < 1 || slot > MemoryTimbreCount) {
        reportError(ErrSlotRange);
        return;
    }
    if (patchMemory.empty()) {
        std::vector<std::uint8_t> bytes;
        MidiBytes raw;
        if (readArea(PatchArea, "patch", bytes, raw) != ExchangeEnd::Done) return;
        patchMemory = bytes;
    }
    std::string found;
    for (int patch = 0; patch < PatchCount; ++patch) {
        PackedPatch packed;
        std::copy_n(patchMemory.begin() + patch * PackedPatchSize, PackedPatchSize, packed.nibbles);
        std::string parts;
        for (int part = 1; part <= PartAreaCount; ++part)
            if (patchPartValue(packed, part, PatchPartFields[0]) + 1 == static_cast<unsigned>(slot))
                parts += (parts.empty() ? "" : ", ") + std::to_string(part);
        if (parts.empty()) continue;
        char name[PatchNameLength + 1];
        patchName(packed, name);
        found += "\nPatch " + std::to_string(patch + 1) + "  " + name + "  (part " + parts + ")";
    }
    tell(found.empty() ? "No patch plays memory timbre " + std::to_string(slot) + "."
                       : "Memory timbre " + std::to_string(slot) + " is played by:" + found);
}
