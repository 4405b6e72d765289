// SPDX-License-Identifier: GPL-3.0-or-later
// Sections: the memory commands; the .syx commands; the search for the instrument.
#include "ui/app/instrument_commands.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "files/keyboard_config.h"
#include "files/library_file.h"
#include "files/library_records.h"
#include "files/syx_file.h"
#include "midi/instrument_search.h"
#include "midi/memory_exchange.h"
#include "model/decimal_text.h"
#include "model/packed_timbre.h"
#include "platform/file_system.h"
#include "program/edit_history.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "program/title.h"
#include "resources/resource_ids.h"
#include "ui/app/area_transfers.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/memory_names.h"
#include "ui/app/memory_order_commands.h"
#include "ui/app/memory_slot_writes.h"
#include "ui/app/syx_prompts.h"
#include "ui/files/library_dialogs.h"
#include "ui/midi/instrument_link.h"
#include "ui/midi/part_dialog.h"
#include "ui/panels/panel_framework.h"

namespace {

constexpr int TextSize = 80;

bool libraryOpen() {
    if (editState.libraryName[0] != '\0') return true;
    reportError(ErrNoLibrary);
    return false;
}

// The new library asked for, made from entries and opened as Open library does.
bool makeAndOpenLibrary(const std::vector<LibraryEntry>& entries, const char* fileName) {
    std::string error;
    if (!writeNewLibrary(fileName, entries, error)) {
        reportError(ErrFileWrite);
        return false;
    }
    if (!readLibraryIndex(fileName)) return false;
    copyText(editState.libraryName, TextBufferSize, fileName);
    updateTitle();
    return true;
}

// A name for a library that does not exist yet; error 4 for any other.
bool askNewLibraryFile(char fileName[TextBufferSize]) {
    if (!askNewLibraryName(fileName)) return false;
    if (fileName[0] == '.' || !isBareFileName(fileName) || OpenFile(fileName, OpenMode::Read)) {
        reportError(ErrFileExists);
        return false;
    }
    return true;
}

// False after a box that names the timbre refused.
bool packedEntries(const PackedTimbre* timbres, int count, std::vector<LibraryEntry>& entries) {
    entries.assign(static_cast<std::size_t>(count), LibraryEntry{});
    std::string error;
    for (int i = 0; i < count; ++i) {
        LibraryEntry& entry = entries[static_cast<std::size_t>(i)];
        if (!packedToBlock(timbres[i], entry.block, error)) {
            refuseTimbre("Memory timbre " + std::to_string(i + 1), error);
            return false;
        }
        timbreOwnName(entry.block, entry.name);
    }
    return true;
}

// A timbre's name as a question shows it, without the blanks that fill it out.
std::string shownName(const TimbreBlock& block) {
    char name[LibraryNameSize];
    timbreOwnName(block, name);
    std::string text = name;
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string recordName(int index, const LibraryEntry& entry) {
    return "Record " + std::to_string(index + 1) + " (" + entry.name + ")";
}

} // namespace

// ---- the memory commands

// All 128 are read before anything is made: a cancel or a failed exchange leaves
// no library behind.
void readMemoryCommand() {
    char fileName[TextBufferSize];
    if (!askNewLibraryFile(fileName)) return;
    std::vector<PackedTimbre> timbres(MemoryTimbreCount);
    const ExchangeEnd end =
        runWithProgress("Reading", MemoryTimbreCount, [&](const ExchangeProgress& step) {
            return readMemoryTimbres(instrumentLink(), timbres.data(), MemoryRequest::WholeArea,
                                     step);
        });
    if (end == ExchangeEnd::Cancelled) tell("Reading cancelled. No library was made.");
    if (end != ExchangeEnd::Done) return; // a failed exchange has said why
    std::vector<LibraryEntry> entries;
    keepMemoryNames(timbres); // also when the library cannot be made
    if (!packedEntries(timbres.data(), MemoryTimbreCount, entries)) return;
    makeAndOpenLibrary(entries, fileName);
}

void writeTimbreToMemoryCommand() {
    std::string text;
    if (!askPromptText("SLOTBOX", SlotField, text)) return;
    int slot = 0;
    if (!wholeDecimal(text, 1, MemoryTimbreCount, slot)) {
        reportError(ErrSlotRange);
        return;
    }
    PackedTimbre packed;
    std::string error;
    if (!blockToPacked(timbreBlock, packed, error)) {
        refuseTimbre("The edited timbre", error);
        return;
    }
    std::vector<std::uint8_t> there;
    if (!readSlot(areaAddress(AreaKind::MemoryTimbre, slot - 1), PackedTimbreSize, there)) return;
    PackedTimbre held;
    std::copy(there.begin(), there.end(), held.bytes);
    if (!confirm("Overwrite memory timbre " + std::to_string(slot) + ", " +
                 shownName(unpackTimbre(held)) + ", with " + shownName(timbreBlock) + "?"))
        return;
    const std::vector<SlotTimbre> writes = {{slot - 1, packed}};
    if (writeMemorySlots(instrumentLink(), writes) == ExchangeEnd::Done &&
        verifyWritten(writes, VerifyCompare::Fields, false))
        keepWrittenTimbres(writes);
}

// A library of fewer than 128 records leaves the other slots as they are.
void writeLibraryToMemoryCommand() {
    if (!libraryOpen()) return;
    std::vector<LibraryEntry> entries;
    std::string error;
    if (!readLibraryRecords(editState.libraryPath, entries, error)) {
        reportError(ErrFileNotFound);
        return;
    }
    const int count = std::min(static_cast<int>(entries.size()), MemoryTimbreCount);
    if (count == 0) {
        tell("The library holds no timbre.");
        return;
    }
    std::vector<SlotTimbre> writes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        SlotTimbre& write = writes[static_cast<std::size_t>(i)];
        write.slot = i;
        if (!blockToPacked(entries[static_cast<std::size_t>(i)].block, write.timbre, error)) {
            refuseTimbre(recordName(i, entries[static_cast<std::size_t>(i)]), error);
            return;
        }
    }
    writeRecordsToMemory(entries, writes); // asks first, with what it does to the patches
}

// ---- the .syx commands

// A part's timbre becomes the edited one (the selected part's when the file has
// several); memory timbres go into a new library, in slot order.
void importSyxCommand() {
    std::string file;
    std::vector<std::uint8_t> bytes;
    if (!askAndReadSyx(file, bytes)) return;
    const SyxContents contents = readSyx(bytes, editState.modelId);
    tell(describeSyx(contents), "Import .syx");
    const SyxTimbre* part = nullptr;
    SyxContents memory = contents;
    memory.timbres.clear();
    const auto selected = [](const SyxTimbre* timbre) {
        return timbre && timbre->unit + 1 == editState.selectedPart;
    };
    for (const SyxTimbre& timbre : contents.timbres) {
        if (timbre.kind == AreaKind::MemoryTimbre)
            memory.timbres.push_back(timbre);
        else if (!part || (selected(&timbre) && !selected(part)))
            part = &timbre;
    }
    if (part) {
        timbreBlock = part->block;
        editState.timbreValid = 1;
        broadcastRefresh();
        takeStartingTimbre();
    }
    if (memory.timbres.empty()) return;
    char fileName[TextBufferSize];
    if (!askNewLibraryFile(fileName)) return;
    makeAndOpenLibrary(syxLibraryEntries(memory), fileName);
}

// Error 19, as for every exchange, when an ID would put a status byte into the file.
bool syxIdsUsable() {
    if (syxIdsFit(editState.deviceId, editState.modelId)) return true;
    reportError(ErrMidiIds);
    return false;
}

void exportTimbreSyxCommand() {
    if (!syxIdsUsable()) return;
    std::string file;
    if (!askSyxToWrite(file)) return;
    const int part = choosePartForFile();
    if (part < 1 || part > PartCount) return;
    writeSyxFile(file, partTimbreSyx(timbreBlock, part, editState.deviceId, editState.modelId));
}

void exportLibrarySyxCommand() {
    if (!libraryOpen() || !syxIdsUsable()) return;
    std::string file;
    if (!askSyxToWrite(file)) return;
    std::vector<LibraryEntry> entries;
    std::string error;
    if (!readLibraryRecords(editState.libraryPath, entries, error)) {
        reportError(ErrFileNotFound);
        return;
    }
    MidiBytes bytes;
    if (!librarySyx(entries, editState.deviceId, editState.modelId, bytes, error)) {
        refuse(error + ". Nothing was done."); // error names the record
        return;
    }
    writeSyxFile(file, bytes);
}

// ---- the search for the instrument

// The IDs found are taken as the Configure dialog takes them, and kept in krv.cfg where
// the folder has one: the file is never made.
void findInstrumentCommand() {
    std::uint8_t device = 0;
    SearchEnd end = SearchEnd::NoAnswer;
    runWithProgress(
        "Asked", SearchedDevices,
        [&](const ExchangeProgress& step) {
            end = searchInstrument(instrumentLink(), device, step);
            return ExchangeEnd::Done;
        },
        "%s %d of %d device IDs");
    if (end == SearchEnd::NoAnswer) tell("No instrument answered on device IDs 17 to 32.");
    if (end != SearchEnd::Found) return;
    char question[TextSize];
    std::snprintf(question, sizeof question,
                  "An instrument answered on device ID %d. Use this device ID?", device + 1);
    if (MessageBox(editState.mainWindow, question, InstrumentCaption,
                   MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    editState.modelId = SearchModelId;
    editState.deviceId = device;
    if (OpenFile(KeyboardConfigName, OpenMode::Read))
        writeKeyboardConfig(editState.modelId, editState.deviceId);
}
