// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu krvmenu: one table per popup, and the menu bar's order of
// them in one row. No item of the first seven popups is ever checked or greyed; the
// Edit items say what they would undo and are greyed when there is nothing.

#include <array>

#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

// The joined row has no nesting and no end marks: a popup owns the entries after it up to the next
// popup, so each table must begin with its own. Command 0 is a filler.
constexpr MenuItem popup(const char* text) {
    return {MenuItem::Popup, text, 0};
}
// In the text an ampersand marks the mnemonic letter, and a tab sets off a shortcut key such as
// F9. The text only displays that key and does not bind it.
constexpr MenuItem item(const char* text, int command) {
    return {MenuItem::Item, text, command};
}
// The kind alone marks a separator, since popups carry command 0 as well; the text is an empty
// string, not null.
constexpr MenuItem separator() {
    return {MenuItem::Separator, "", 0};
}

// The first five File items begin with a blank.
constexpr MenuItem FileMenu[] = {
    popup("&File"),
    item(" &Open library...", CmdOpenLibrary),
    item(" &Load timbre...", CmdLoadTimbre),
    item(" &New...", CmdNewLibrary),
    item(" &Save", CmdSave),
    item(" Save &As...", CmdSaveAs),
    separator(),
    item("A&bout", CmdAbout),
    separator(),
    item("&Quit", CmdQuit),
};

constexpr MenuItem MidiMenu[] = {
    popup("&Midi I/O"),
    item("Midi &Read", CmdMidiRead),
    item("Midi &Send", CmdMidiSend),
};

constexpr MenuItem WindowMenu[] = {
    popup("&Window"),
    item("&Name/Tone", CmdWindowNameTone),
    item("&Level", CmdWindowLevel),
    item("&Pitch", CmdWindowPitch),
    item("&Envelope", CmdWindowEnvelope),
    item("&Vibrato", CmdWindowVibrato),
};

constexpr MenuItem ToneMenu[] = {
    popup("&Tone"),
    item("&Edit a tone file...", CmdEditToneFile),
    item("&New tone file...", CmdNewToneFile),
};

constexpr MenuItem OptionsMenu[] = {
    popup("&Options"),
    item("&Configure...", CmdConfigure),
    item("Clear &Timbre", CmdClearTimbre),
    item("&Auto-Send", CmdAutoSend),
    item("&Send on Request", CmdSendOnRequest),
};

// The mnemonics within one popup must differ: if two items share a letter, Windows only moves the
// highlight between them instead of choosing one. Taken here are R, T, L, I, E, B, P, F, N, M, U,
// S, C and A, which is why some items mark a letter inside a word.
constexpr MenuItem InstrumentMenu[] = {
    popup("&Instrument"),
    item("&Read memory to library...", CmdReadMemory),
    item("Write &timbre to memory...", CmdWriteTimbreToMemory),
    item("Write &library to memory...", CmdWriteLibraryToMemory),
    separator(),
    item("&Import .syx...", CmdImportSyx),
    item("&Export timbre as .syx...", CmdExportTimbreSyx),
    item("Export li&brary as .syx...", CmdExportLibrarySyx),
    separator(),
    item("MIDI &port...", CmdMidiPort),
    item("&Find instrument...", CmdFindInstrument),
    item("Test &note\tF9", CmdTestNote),
    item("Instrument &model...", CmdInstrumentModel),
    separator(),
    item("Back &up memory to .syx...", CmdBackupMemory),
    item("Re&store memory from .syx...", CmdRestoreMemory),
    item("&Compare library with instrument...", CmdCompareLibrary),
    separator(),
    item("&Arrange memory...", CmdArrangeMemory),
};

// Eighteen items use eighteen different mnemonics, which leaves C, G, J, K, N, Q, V and Z for a
// new one. Moving a mark to a more natural letter means freeing that letter first.
constexpr MenuItem PatchMenu[] = {
    popup("&Patch"),
    item("&Edit patch...", CmdEditPatch),
    item("Edit rhythm set-u&p...", CmdEditRhythm),
    item("L&oad patch from library...", CmdLoadPatch),
    item("Save patch to libr&ary...", CmdSavePatch),
    separator(),
    item("&Read patch", CmdReadPatch),
    item("&Send patch", CmdSendPatch),
    item("Read patch &memory to patch library...", CmdReadPatchMemory),
    item("&Write patch to memory...", CmdWritePatchToMemory),
    item("Write patch &library to memory...", CmdWritePatchLibrary),
    separator(),
    item("&Import patch .syx...", CmdImportPatchSyx),
    item("E&xport patch as .syx...", CmdExportPatchSyx),
    separator(),
    item("Read r&hythm set-ups...", CmdReadRhythmSetups),
    item("Write rh&ythm set-ups...", CmdWriteRhythmSetups),
    item("Read rhythm set-up e&dit buffer...", CmdReadRhythmEdit),
    item("Write rhythm set-up edit bu&ffer...", CmdWriteRhythmEdit),
    separator(),
    item("&Back up the whole instrument...", CmdBackUpInstrument),
    item("Res&tore the whole instrument...", CmdRestoreInstrument),
    separator(),
    item("Where &used...", CmdWhereUsed),
};

// The Undo and Redo texts are renewed after every step (EditUndoText and its kin).
constexpr MenuItem EditMenu[] = {
    popup("&Edit"),
    item(EditUndoText, CmdUndo),
    item(EditRedoText, CmdRedo),
    separator(),
    item("&Compare with original\tCtrl+K", CmdCompare),
    item("Show &differences...", CmdShowDifferences),
};

// Written out because popup() makes only the plain kind. In the joined row it starts a new popup
// just as that one does.
constexpr MenuItem HelpMenu[] = {
    {MenuItem::RightJustifiedPopup, "&Help", 0},
    item("&Index", CmdHelpIndex),
};

// Taking the tables by reference keeps their lengths in the type, so the result's size is their
// sum, worked out while compiling: MidiMenu and ToneMenu, with 3 entries each, would give 6.
// Adding an item to a table needs no count changed.
template <std::size_t... Sizes> constexpr auto joinMenus(const MenuItem (&... popups)[Sizes]) {
    std::array<MenuItem, (Sizes + ...)> items{};
    std::size_t next = 0;
    // Tables of different lengths are different types, so each is viewed as a span to let one loop
    // walk them all. Entries are copied in argument order, headings and separators included.
    for (const auto& popup : {std::span<const MenuItem>(popups)...})
        for (const MenuItem& entry : popup)
            items[next++] = entry;
    return items;
}

// The menu bar, left to right; Help stays at the right end.
constexpr auto KrvMenuItems = joinMenus(FileMenu, MidiMenu, WindowMenu, ToneMenu, OptionsMenu,
                                        InstrumentMenu, PatchMenu, EditMenu, HelpMenu);

} // namespace

// Points into KrvMenuItems rather than holding entries, which works because that array lasts as
// long as the program. The count covers headings and separators too, so it is not the number of
// commands.
const MenuTemplate KrvMenu = {"krvmenu", KrvMenuItems.data(),
                              static_cast<int>(KrvMenuItems.size())};
