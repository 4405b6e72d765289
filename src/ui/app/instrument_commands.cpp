// SPDX-License-Identifier: GPL-3.0-or-later
// Sections: the progress window; the prompts; the memory commands; the .syx commands;
// the search for the instrument.
#include "ui/app/instrument_commands.h"
#include "ui/app/collection_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/keyboard_config.h"
#include "files/library_file.h"
#include "files/library_records.h"
#include "files/syx_file.h"
#include "midi/instrument_search.h"
#include "midi/memory_exchange.h"
#include "model/packed_timbre.h"
#include "platform/file_system.h"
#include "program/edit_history.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "program/title.h"
#include "resources/resource_ids.h"
#include "ui/app/memory_names.h"
#include "ui/files/library_dialogs.h"
#include "ui/midi/part_dialog.h"
#include "ui/panels/panel_framework.h"

void (*progressObserver)(HWND progressWindow) = nullptr;

namespace {

constexpr const char InstrumentCaption[] = "Instrument";
constexpr COLORREF BarColour = RGB(0, 0, 128);
constexpr int TextSize = 80;

// ---- the progress window

struct ProgressWindow {
    HWND window = nullptr;
    bool cancelled = false;
    HBRUSH bar = nullptr;                      // lives while the window is up
    const char* format = "%s timbre %d of %d"; // the verb, the count done and the total
};

ProgressWindow progress;

// SLOTBOX and SYXFILEBOX: which field is taken, and its text at OK.
struct TextPrompt {
    int field = 0;
    char text[TextSize];
};

TextPrompt prompt;

LRESULT progressBoxProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: return 1;
    case WM_CTLCOLOR:
        if (lowWord(lParam) == ProgressBar) return reinterpret_cast<LRESULT>(progress.bar);
        return 0;
    case WM_COMMAND:
        if (wParam == CancelButton) progress.cancelled = true;
        return 1;
    }
    return 0;
}

// What waits is handled, so that the window repaints and Cancel is seen; a quit
// request is put back for the main loop.
void pumpMessages() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (IsDialogMessage(progress.window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

bool showProgress(const char* verb, int done, int total) {
    char text[TextSize];
    std::snprintf(text, sizeof text, progress.format, verb, done, total);
    SetDlgItemText(progress.window, ProgressText, text);
    RECT bar = {9, 23, 151, 31};
    MapDialogRect(progress.window, &bar);
    MoveWindow(GetDlgItem(progress.window, ProgressBar), bar.left, bar.top,
               (bar.right - bar.left) * done / total, bar.bottom - bar.top, true);
    UpdateWindow(progress.window);
    if (progressObserver) progressObserver(progress.window);
    pumpMessages();
    return !progress.cancelled;
}

// The main window and the panels take no input while the exchange runs: a command or
// an edit sent with Auto-Send would come between the exchange's messages.
void enableProgramWindows(bool enable) {
    const HWND windows[] = {editState.mainWindow,        editState.panels.nameBox,
                            editState.panels.levelBox,   editState.panels.pitchBox,
                            editState.panels.vibratoBox, editState.panels.adsrBox};
    for (HWND window : windows)
        if (window) EnableWindow(window, enable);
}

// The exchange runs with the progress window up and the program's windows disabled.
template <typename Exchange>
ExchangeEnd withProgress(const char* verb, int total, Exchange exchange,
                         const char* format = ProgressWindow{}.format) {
    progress.format = format;
    progress.bar = CreateSolidBrush(BarColour);
    progress.cancelled = false;
    progress.window =
        CreateDialog(editState.instance, "PROGRESSBOX", editState.mainWindow, progressBoxProc);
    enableProgramWindows(false);
    showProgress(verb, 0, total);
    const ExchangeEnd end =
        exchange([verb](int done, int all) { return showProgress(verb, done, all); });
    enableProgramWindows(true);
    DestroyWindow(progress.window);
    DeleteObject(progress.bar);
    progress = ProgressWindow{};
    return end;
}

void tell(const char* text) {
    MessageBox(editState.mainWindow, text, InstrumentCaption, MB_OK | MB_ICONINFORMATION);
}

bool confirm(const char* text) {
    return MessageBox(editState.mainWindow, text, "Warning", MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
}

} // namespace

void refuseTimbre(const std::string& which, const std::string& why) {
    const std::string text = which + ": " + why + ". Nothing was done.";
    MessageBox(editState.mainWindow, text.c_str(), nullptr, MB_OK | MB_ICONSTOP);
}

namespace {

// ---- the prompts

LRESULT textPromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return 1;
    case WM_COMMAND:
        if (wParam == OkButton) {
            GetDlgItemText(dialog, prompt.field, prompt.text, TextSize);
            EndDialog(dialog, 1);
        } else if (wParam == CancelButton) {
            EndDialog(dialog, 0);
        }
        return 1;
    }
    return 0;
}

bool askText(const char* dialog, int field, std::string& text) {
    prompt = TextPrompt{};
    prompt.field = field;
    if (DialogBox(editState.instance, dialog, editState.mainWindow, textPromptProc) != 1)
        return false;
    text = prompt.text;
    return !text.empty();
}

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

std::string recordName(int index, const LibraryEntry& entry) {
    return "Record " + std::to_string(index + 1) + " (" + entry.name + ")";
}

} // namespace

ExchangeEnd runWithProgress(const char* verb, int total,
                            const std::function<ExchangeEnd(const MemoryProgress&)>& exchange) {
    return withProgress(verb, total, exchange);
}

bool askInstrumentText(const char* dialog, int field, std::string& text) {
    return askText(dialog, field, text);
}

void tellInstrument(const char* text) {
    tell(text);
}

bool confirmInstrument(const char* text) {
    return confirm(text);
}

void writeSlotsVerified(const std::vector<SlotTimbre>& writes, VerifyCompare compare,
                        const char* cancelled) {
    int written = 0;
    const int count = static_cast<int>(writes.size());
    const ExchangeEnd end = withProgress("Writing", count, [&](const MemoryProgress& step) {
        return writeMemorySlots(writes, [&](int done, int total) {
            written = done;
            return step(done, total);
        });
    });
    if (end == ExchangeEnd::Done) verifyWritten(writes, compare, true);
    if (end != ExchangeEnd::Cancelled) return;
    char text[TextSize];
    std::snprintf(text, sizeof text, "%s cancelled after timbre %d.", cancelled, written);
    tell(text);
}

bool verifyWritten(const std::vector<SlotTimbre>& writes, VerifyCompare compare, bool withWindow) {
    std::vector<int> notTaken;
    const auto verify = [&](const MemoryProgress& step) {
        return verifyMemorySlots(writes, compare, notTaken, step);
    };
    const ExchangeEnd end = withWindow
                                ? withProgress("Verifying", static_cast<int>(writes.size()), verify)
                                : verify({});
    if (end == ExchangeEnd::Cancelled) tell("Verifying cancelled. The data were written.");
    if (end != ExchangeEnd::Done) return false; // a failed exchange has said why
    if (notTaken.empty()) return true;
    MessageBox(editState.mainWindow, notTakenText(notTaken).c_str(), nullptr, MB_OK | MB_ICONSTOP);
    return false;
}

void resetInstrumentCommands() {
    progress = ProgressWindow{};
    prompt = TextPrompt{};
}

// ---- the memory commands

// All 128 are read before anything is made: a cancel or a failed exchange leaves
// no library behind.
void readMemoryCommand() {
    char fileName[TextBufferSize];
    if (!askNewLibraryFile(fileName)) return;
    std::vector<PackedTimbre> timbres(MemoryTimbreCount);
    const ExchangeEnd end =
        withProgress("Reading", MemoryTimbreCount, [&](const MemoryProgress& step) {
            return readMemoryTimbres(timbres.data(), MemoryRequest::WholeArea, step);
        });
    if (end == ExchangeEnd::Cancelled) tell("Reading cancelled. No library was made.");
    if (end != ExchangeEnd::Done) return; // a failed exchange has said why
    std::vector<LibraryEntry> entries;
    keepMemoryNames(timbres); // also when the library cannot be made
    collectPacked(SoundForm::PackedTimbre, timbres.data(), timbres.size() * sizeof(PackedTimbre));
    if (!packedEntries(timbres.data(), MemoryTimbreCount, entries)) return;
    if (makeAndOpenLibrary(entries, fileName)) openedMemoryLibrary();
}

void writeTimbreToMemoryCommand() {
    std::string text;
    if (!askText("SLOTBOX", SlotField, text)) return;
    const int slot = std::atoi(text.c_str());
    if (slot < 1 || slot > MemoryTimbreCount) {
        reportError(ErrSlotRange);
        return;
    }
    PackedTimbre packed;
    std::string error;
    if (!blockToPacked(timbreBlock, packed, error)) {
        refuseTimbre("The edited timbre", error);
        return;
    }
    char question[TextSize];
    std::snprintf(question, sizeof question, "Overwrite memory timbre %d?", slot);
    if (!confirm(question)) return;
    const std::vector<SlotTimbre> writes = {{slot - 1, packed}};
    if (writeMemorySlots(writes) == ExchangeEnd::Done)
        verifyWritten(writes, VerifyCompare::Fields, false);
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
    char question[TextSize];
    std::snprintf(question, sizeof question, "Write records 1-%d to memory timbres 1-%d?", count,
                  count);
    if (!confirm(question)) return;
    writeSlotsVerified(writes, VerifyCompare::Fields, "Writing");
}

// ---- the .syx commands

// A part's timbre becomes the edited one (the selected part's when the file has
// several); memory timbres go into a new library, in slot order.
void importSyxCommand() {
    std::string file;
    if (!askText("SYXFILEBOX", SyxFileField, file)) return;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readBinaryFile(file, bytes, error)) {
        reportError(ErrSyxFile);
        return;
    }
    const SyxContents contents = readSyx(bytes, editState.modelId);
    MessageBox(editState.mainWindow, describeSyx(contents).c_str(), "Import .syx",
               MB_OK | MB_ICONINFORMATION);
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

// The .syx goes beside the library, never over it.
bool writeSyxFile(const std::string& file, const MidiBytes& bytes) {
    std::string error;
    if ((editState.libraryName[0] != '\0' &&
         fileSystem().sameFile(file.c_str(), editState.libraryPath)) ||
        !writeBinaryFile(file, bytes, error)) {
        reportError(ErrSyxFile);
        return false;
    }
    return true;
}

void exportTimbreSyxCommand() {
    if (!syxIdsUsable()) return;
    std::string file;
    if (!askText("SYXFILEBOX", SyxFileField, file)) return;
    choosePart();
    if (!isPartChosen()) return;
    writeSyxFile(file, partTimbreSyx(timbreBlock, editState.selectedPart, editState.deviceId,
                                     editState.modelId));
}

void exportLibrarySyxCommand() {
    if (!libraryOpen() || !syxIdsUsable()) return;
    std::string file;
    if (!askText("SYXFILEBOX", SyxFileField, file)) return;
    std::vector<LibraryEntry> entries;
    std::string error;
    if (!readLibraryRecords(editState.libraryPath, entries, error)) {
        reportError(ErrFileNotFound);
        return;
    }
    MidiBytes bytes;
    if (!librarySyx(entries, editState.deviceId, editState.modelId, bytes, error)) {
        const std::string text = error + ". Nothing was done."; // error names the record
        MessageBox(editState.mainWindow, text.c_str(), nullptr, MB_OK | MB_ICONSTOP);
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
    withProgress(
        "Asked", SearchedDevices,
        [&](const MemoryProgress& step) {
            end = searchInstrument(device, step);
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
    if (OpenFile(KeyboardConfigName, OpenMode::Read)) writeKeyboardConfig();
}

// ---- for the Patch menu

ExchangeEnd
exchangeWithProgress(const char* verb, const char* unit, int total,
                     const std::function<ExchangeEnd(const MemoryProgress&)>& exchange) {
    // The unit is one of the callers' own words, never text from outside.
    const std::string format = std::string("%s ") + unit + " %d of %d";
    return withProgress(verb, total, exchange, format.c_str());
}

bool askPromptText(const char* dialog, int field, std::string& text) {
    return askText(dialog, field, text);
}
