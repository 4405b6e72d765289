// SPDX-License-Identifier: GPL-3.0-or-later
// The control, child window and command numbers by which the program addresses
// the items of its resources.
#pragma once

// Contents
//   shared buttons, main window children, menu commands
//   panels: NAMEBOX, LEVELBOX, PITCHBOX, ADSRBOX, VIBRATOBOX
//   dialogs: PART, OPENFILEBOX, TIMBREBOX, NEWLIB, SAVETIMBRE, EDITTONEBOX, NEWTONE, CONFIG,
//   PROGRESSBOX, SLOTBOX, SYXFILEBOX, PORTBOX

// Enter and Escape in a modal dialog arrive as these commands.
constexpr int OkButton = 1;
constexpr int CancelButton = 2;
constexpr int AdsrCloseButton = OkButton; // the Envelope panel's "&Close"

// Children of the main window, made by the program rather than from a template.
constexpr int AdsrButtonId = 3; // its click is command 3
constexpr int AutoSendIndicatorId = 4;

// Commands of the menu krvmenu.
constexpr int CmdOpenLibrary = 11;
constexpr int CmdLoadTimbre = 12;
constexpr int CmdNewLibrary = 13;
constexpr int CmdSave = 14;
constexpr int CmdSaveAs = 15;
constexpr int CmdAbout = 16;
constexpr int CmdQuit = 17;
constexpr int CmdMidiRead = 21;
constexpr int CmdMidiSend = 22;
constexpr int CmdConfigure = 31;
constexpr int CmdClearTimbre = 32;
constexpr int CmdAutoSend = 33;
constexpr int CmdSendOnRequest = 34;
constexpr int CmdWindowNameTone = 41;
constexpr int CmdWindowLevel = 42;
constexpr int CmdWindowPitch = 43;
constexpr int CmdWindowEnvelope = 44;
constexpr int CmdWindowVibrato = 45;
constexpr int CmdEditToneFile = 51;
constexpr int CmdNewToneFile = 52;
constexpr int CmdReadMemory = 61;
constexpr int CmdWriteTimbreToMemory = 62;
constexpr int CmdWriteLibraryToMemory = 63;
constexpr int CmdImportSyx = 64;
constexpr int CmdExportTimbreSyx = 65;
constexpr int CmdExportLibrarySyx = 66;
constexpr int CmdMidiPort = 67;
constexpr int CmdTestNote = 68;
constexpr int CmdFindInstrument = 69;
constexpr int CmdBackupMemory = 71;
constexpr int CmdRestoreMemory = 72;
constexpr int CmdCompareLibrary = 73;
constexpr int CmdArrangeMemory = 180;
constexpr int CmdUndo = 81;
constexpr int CmdRedo = 82;
constexpr int CmdCompare = 83;
constexpr int CmdShowDifferences = 84;
// Patch: patches, rhythm set-ups and the whole instrument (13x and 14x: the decades
// below are taken).
constexpr int CmdReadPatch = 131;
constexpr int CmdSendPatch = 132;
constexpr int CmdReadPatchMemory = 133;
constexpr int CmdWritePatchToMemory = 134;
constexpr int CmdWritePatchLibrary = 135;
constexpr int CmdImportPatchSyx = 136;
constexpr int CmdExportPatchSyx = 137;
constexpr int CmdReadRhythmSetups = 138;
constexpr int CmdWriteRhythmSetups = 139;
constexpr int CmdBackUpInstrument = 140;
constexpr int CmdRestoreInstrument = 141;
constexpr int CmdWhereUsed = 142;
constexpr int CmdEditPatch = 143;
constexpr int CmdLoadPatch = 144;
constexpr int CmdSavePatch = 145;
constexpr int CmdReadRhythmEdit = 146;
constexpr int CmdWriteRhythmEdit = 147;
constexpr int CmdEditRhythm = 150;      // Patch: Edit rhythm set-up...
constexpr int CmdInstrumentModel = 160; // Instrument: Instrument model...
constexpr int CmdHelpIndex = 91;

// The Edit menu's Undo and Redo items: the step's name goes between the verb and
// the key ("&Undo Level change\tCtrl+Z").
constexpr const char EditUndoText[] = "&Undo\tCtrl+Z";
constexpr const char EditRedoText[] = "&Redo\tCtrl+Y";

// NAMEBOX
constexpr int NameTimbreField = 102; // bytes 0-23
constexpr int NameCardField = 104;   // byte 24
constexpr int NameToneField = 106;   // byte 25, shown + 1
constexpr int NameToneNameText = 107;
constexpr int NameToneTypeText = 108;
constexpr int NameToneScroll = 109;

// LEVELBOX and PITCHBOX: a field's - button is the field's number - 1, its + button + 1.
constexpr int LevelTimbreLevelField = 202;    // byte 26
constexpr int LevelVelocitySensField = 205;   // byte 27
constexpr int LevelChPressureSensField = 208; // byte 28

constexpr int PitchCoarseField = 312;         // byte 33
constexpr int PitchFineField = 316;           // byte 34
constexpr int PitchBenderLowerField = 319;    // byte 35, read-only
constexpr int PitchBenderUpperField = 322;    // byte 36
constexpr int PitchChAftertouchField = 325;   // byte 37, read-only
constexpr int PitchPolyAftertouchField = 328; // byte 38, read-only
constexpr int PitchAutobendDepthField = 331;  // byte 39, read-only
constexpr int PitchAutobendRateField = 334;   // byte 40
constexpr int PitchDetuneDepthField = 337;    // byte 41

// ADSRBOX: scroll bar AdsrScroll + i edits byte 29 + i (attack, decay, sustain,
// release) and shows it in text AdsrValueText + i.
constexpr int AdsrValueText = 450;
constexpr int AdsrScroll = 454;
constexpr int AdsrParameterCount = 4;

// VIBRATOBOX: control n edits byte 42 + (n - 700).
constexpr int VibRateScroll = 700;
constexpr int VibWaveformField = 701;
constexpr int VibDepthScroll = 702;
constexpr int VibDelayScroll = 703;
constexpr int VibRiseScroll = 704;
constexpr int VibModDepthScroll = 705;
constexpr int VibChAftertouchScroll = 706;
constexpr int VibPolyAftertouchScroll = 707;
constexpr int VibWaveformScroll = 799; // steps the waveform shown in 701

// PART
constexpr int PartField = 1001;

// OPENFILEBOX
constexpr int OpenFileNameField = 401;
constexpr int OpenFileDirectoryText = 402;
constexpr int OpenFileFileList = 403;
constexpr int OpenFileDirectoryList = 404;

// TIMBREBOX
constexpr int TimbreBoxLibraryText = 501;
constexpr int TimbreBoxNameText = 502;
constexpr int TimbreBoxList = 503;

// NEWLIB, SAVETIMBRE
constexpr int NewLibNameField = 555;
constexpr int SaveTimbreNameField = 556;

// EDITTONEBOX
constexpr int ToneEditFileCombo = 601;
constexpr int ToneEditList = 602;
constexpr int ToneEditNameField = 603;
constexpr int ToneEditTypeField = 604;
constexpr int ToneEditSaveButton = 605;

// NEWTONE
constexpr int NewToneCardField = 666;

// CONFIG
constexpr int ConfigModelField = 1101;
constexpr int ConfigDeviceField = 1102;

// PROGRESSBOX: what is being done, the bar's frame and its filled part.
constexpr int ProgressText = 1201;
constexpr int ProgressFrame = 1202;
constexpr int ProgressBar = 1203;

// SLOTBOX
constexpr int SlotField = 1211;

// SYXFILEBOX: the .syx file chooser
constexpr int SyxFileField = 1221;
constexpr int SyxDirectoryText = 1222;
constexpr int SyxFileList = 1223;
constexpr int SyxDirectoryList = 1224;

// PORTBOX
constexpr int PortList = 1231;

// PATCHLIBBOX: the patches of a patch library, one line a slot
constexpr int PatchLibList = 1241;

// FOLLOWBOX: what a write does to the patches, and the three answers
constexpr int FollowText = 1801;
constexpr int FollowUpdateButton = 1802;
constexpr int FollowTimbresButton = 1803;

// ARRANGEBOX: the 128 slots as they will be, the moves, the library's records, the choice
// for the patches
constexpr int ArrangeList = 1811;
constexpr int ArrangeUpButton = 1812;
constexpr int ArrangeDownButton = 1813;
constexpr int ArrangeSlotField = 1814;
constexpr int ArrangeSwapButton = 1815;
constexpr int ArrangeUndoButton = 1816;
constexpr int ArrangeLibList = 1817;
constexpr int ArrangeCopyButton = 1818;
constexpr int ArrangeFollowBox = 1819;
