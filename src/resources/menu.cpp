// The main window's menu krvmenu. No item is ever checked or greyed.

#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

constexpr MenuItem popup(const char* text) {
    return {MenuItem::Popup, text, 0};
}
constexpr MenuItem item(const char* text, int command) {
    return {MenuItem::Item, text, command};
}
constexpr MenuItem separator() {
    return {MenuItem::Separator, "", 0};
}

// The first five File items begin with a blank; Options comes after Tone, Instrument
// after Options, Patch after Instrument.
constexpr MenuItem KrvMenuItems[] = {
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

    popup("&Midi I/O"),
    item("Midi &Read", CmdMidiRead),
    item("Midi &Send", CmdMidiSend),

    popup("&Window"),
    item("&Name/Tone", CmdWindowNameTone),
    item("&Level", CmdWindowLevel),
    item("&Pitch", CmdWindowPitch),
    item("&Envelope", CmdWindowEnvelope),
    item("&Vibrato", CmdWindowVibrato),

    popup("&Tone"),
    item("&Edit a tone file...", CmdEditToneFile),
    item("&New tone file...", CmdNewToneFile),

    popup("&Options"),
    item("&Configure...", CmdConfigure),
    item("Clear &Timbre", CmdClearTimbre),
    item("&Auto-Send", CmdAutoSend),
    item("&Send on Request", CmdSendOnRequest),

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
    item("Test &note\tF9", CmdTestNote),

    popup("&Patch"),
    item("&Edit patch...", CmdEditPatch),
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
    separator(),
    item("&Back up the whole instrument...", CmdBackUpInstrument),
    item("Res&tore the whole instrument...", CmdRestoreInstrument),
    separator(),
    item("Where &used...", CmdWhereUsed),

    {MenuItem::RightJustifiedPopup, "&Help", 0},
    item("&Index", CmdHelpIndex),
};

} // namespace

const MenuTemplate KrvMenu = {"krvmenu", KrvMenuItems, static_cast<int>(std::size(KrvMenuItems))};
