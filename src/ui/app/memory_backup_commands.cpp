// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/memory_backup_commands.h"

#include <string>
#include <vector>

#include "files/library_records.h"
#include "files/memory_backup.h"
#include "files/memory_compare.h"
#include "files/slot_report.h"
#include "files/syx_file.h"
#include "midi/memory_exchange.h"
#include "model/count_text.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/memory_names.h"
#include "ui/app/memory_slot_writes.h"
#include "ui/app/syx_prompts.h"
#include "ui/midi/instrument_link.h"

namespace {

// What one box shows; korva-lib compare lists them all.
constexpr int ShownDifferences = 12;
constexpr int NamedParameters = 4;

// The vector gets its full size first, because the exchange writes through a bare pointer into it.
// After false it may hold only part of the memory and must not be used.
bool readWholeMemory(std::vector<PackedTimbre>& timbres) {
    timbres.assign(MemoryTimbreCount, PackedTimbre{});
    const ExchangeEnd end =
        runWithProgress("Reading", MemoryTimbreCount, [&](const ExchangeProgress& step) {
            return readMemoryTimbres(instrumentLink(), timbres.data(), MemoryRequest::WholeArea,
                                     step);
        });
    if (end == ExchangeEnd::Cancelled) tell("Reading cancelled. Nothing was done.");
    return end == ExchangeEnd::Done; // a failed exchange has said why
}

} // namespace

// The file is named first, so that a read is never lost to a name refused afterwards.
void backupMemoryCommand() {
    std::string file;
    if (!askSyxToWrite(file)) return;
    std::vector<PackedTimbre> timbres;
    if (!readWholeMemory(timbres)) return;
    // Kept before the file is written: the read is complete, and what it found holds even if the
    // file cannot be written.
    keepMemoryNames(timbres);
    if (!writeSyxFile(file, memoryBackupSyx(timbres.data(), editState.deviceId, editState.modelId)))
        return;
    const std::string text = "The 128 memory timbres are backed up in " + file + ".";
    tell(text);
}

// Nothing is sent until the file has yielded timbres to write, differingSlots has found none in
// the timbre area, and the user has agreed.
void restoreMemoryCommand() {
    std::string file;
    std::vector<std::uint8_t> bytes;
    if (!askAndReadSyx(file, bytes)) return;
    std::vector<SlotTimbre> writes;
    std::string summary;
    // The summary serves both ways: with nothing to restore it heads the refusal, otherwise the
    // question.
    if (!memoryRestoreSlots(bytes, editState.modelId, writes, summary)) {
        tell(summary + "\nNo memory timbre to restore.");
        return;
    }
    const std::vector<std::string> differing =
        differingSlots(readBackup(bytes, editState.modelId), MemoryTimbreArea);
    if (!differing.empty()) {
        refuse(slotLines(file + " is refused: nothing was sent.", differing));
        return;
    }
    const int count = static_cast<int>(writes.size());
    const std::string question = summary + "\nWrite " +
                                 counted(count, "memory timbre", "memory timbres") + " of " + file +
                                 " to the instrument as they are?";
    if (!confirm(question)) return;
    // A restore is compared bit for bit, where writing a library compares fields. The outcome is
    // told inside, so the result is not looked at.
    writeSlotsVerified(writes, VerifyCompare::EveryBit, "Restoring");
}

void compareLibraryCommand() {
    if (editState.libraryName[0] == '\0') {
        reportError(ErrNoLibrary);
        return;
    }
    std::vector<LibraryEntry> entries;
    std::string error;
    // The library is read before the memory, so a file that cannot be read is reported without
    // waiting for the instrument.
    if (!readLibraryRecords(editState.libraryPath, entries, error)) {
        reportError(ErrFileNotFound);
        return;
    }
    std::vector<PackedTimbre> timbres;
    if (!readWholeMemory(timbres)) return;
    const std::vector<std::string> lines =
        compareWithMemory(entries, timbres.data(), NamedParameters);
    // The summary gets the full number of differences, not the number shown.
    std::string text = compareSummary(entries, timbres.data(), static_cast<int>(lines.size()));
    for (std::size_t i = 0; i < lines.size() && i < ShownDifferences; ++i)
        text += "\n" + lines[i];
    // With 15 differences, 12 are listed and the text ends "... and 3 more."; with exactly 12
    // there is no such line.
    if (lines.size() > ShownDifferences)
        text += "\n... and " + std::to_string(lines.size() - ShownDifferences) + " more.";
    tell(text);
}
