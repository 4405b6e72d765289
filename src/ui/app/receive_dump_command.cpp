// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/receive_dump_command.h"

#include <cstdio>
#include <string>

#include "files/backup_file.h"
#include "files/backup_missing.h"
#include "midi/dump_receiver.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/memory_names.h"
#include "ui/app/syx_prompts.h"
#include "ui/midi/instrument_link.h"

// Receives a bulk dump into a .syx file while a small modeless window shows the count. The command
// asks for the file name, then runs the receiver with a callback that shows each count, handles
// waiting window messages and reports whether to go on. The window's buttons only set flags in one
// shared record, which that callback reads. Once the file is written, the dump is parsed for the
// closing report and for the memory names.
void (*receiveObserver)(HWND receiveWindow) = nullptr;

namespace {

struct ReceiveWindow {
    HWND window = nullptr;
    bool done = false;
    bool cancelled = false;
};

ReceiveWindow receiving;

// The buttons do not close the window: they leave a flag for showCount to find, and listen
// destroys the window once the receiver has returned.
LRESULT receiveBoxProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: return 1;
    case WM_COMMAND:
        if (wParam == OkButton) receiving.done = true;
        if (wParam == CancelButton) receiving.cancelled = true;
        return 1;
    }
    return 0;
}

// What waits is handled, so that the window repaints and its buttons are seen; a quit
// request is put back for the main loop.
void pumpMessages() {
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        // The quit is posted again with its exit code and counts as a cancel. The return matters:
        // another turn of this loop would take the reposted quit off the queue again.
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            receiving.cancelled = true;
            return;
        }
        if (IsDialogMessage(receiving.window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

// Returns false to stop the receiver. The flags are read after the messages are pumped, so a press
// made during this very count already takes effect.
bool showCount(const DumpCount& count) {
    char text[96];
    std::snprintf(text, sizeof text, "%d %s, %d of %d slots whole", count.messages,
                  count.messages == 1 ? "message" : "messages", count.wholeSlots, count.slots);
    SetDlgItemText(receiving.window, ReceiveCountText, text);
    UpdateWindow(receiving.window);
    if (receiveObserver) receiveObserver(receiving.window);
    pumpMessages();
    return !receiving.done && !receiving.cancelled;
}

// The main window and the panels take no input while the dump comes: an edit sent with
// Auto-Send would go out between its messages.
void enableProgramWindows(bool enable) {
    const HWND windows[] = {editState.mainWindow,        editState.panels.nameBox,
                            editState.panels.levelBox,   editState.panels.pitchBox,
                            editState.panels.vibratoBox, editState.panels.adsrBox};
    for (HWND window : windows)
        if (window) EnableWindow(window, enable);
}

ExchangeEnd listen(MidiBytes& dump) {
    // Flags left from an earlier dump would otherwise stop this one at its first count.
    receiving = ReceiveWindow{};
    receiving.window =
        CreateDialog(editState.instance, "RECEIVEBOX", editState.mainWindow, receiveBoxProc);
    enableProgramWindows(false);
    const ExchangeEnd end = receiveDump(instrumentLink(), dump, showCount);
    // Enabled again before the window is destroyed: if the main window were still disabled then,
    // Windows would activate some other program's window.
    enableProgramWindows(true);
    DestroyWindow(receiving.window);
    receiving.window = nullptr;
    return end;
}

} // namespace

// The file is named first, so that a dump is never lost to a name refused afterwards.
void receiveDumpCommand() {
    std::string file;
    if (!askSyxToWrite(file)) return;
    MidiBytes dump;
    const ExchangeEnd end = listen(dump);
    if (end != ExchangeEnd::Done) return; // a failed exchange has said why
    // A stop by button can also end as Done, so the flag is what tells Cancel from the Done
    // button, which keeps what has come so far.
    if (receiving.cancelled) {
        tell("Receiving cancelled. No file was made.");
        return;
    }
    if (dump.empty()) {
        tell("Nothing came from the instrument. No file was made.");
        return;
    }
    if (!writeSyxFile(file, dump)) return;
    const BackupContents contents = readBackup(dump, editState.modelId);
    // Names are kept only when every timbre slot came whole; a partial dump leaves the names known
    // before. Slot n starts n * PackedTimbreSize bytes into the area.
    if (contents.wholeSlots[MemoryTimbreArea] == MemoryTimbreCount) {
        const std::vector<std::uint8_t>& bytes = contents.image.areas[MemoryTimbreArea].bytes;
        std::vector<PackedTimbre> timbres(MemoryTimbreCount);
        for (int slot = 0; slot < MemoryTimbreCount; ++slot)
            std::copy_n(bytes.begin() + slot * PackedTimbreSize, PackedTimbreSize,
                        timbres[static_cast<std::size_t>(slot)].bytes);
        keepMemoryNames(timbres);
    }
    std::string text = "Received into " + file + ".\n" + describeBackup(contents);
    const std::string missing = describeMissing(contents);
    if (!missing.empty()) text += "\n" + missing;
    tell(text);
}
