// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the files that hold the tables: style shorthands for the templates,
// and the tables that resources.cpp gathers for the lookup.
#pragma once

#include <cstdint>
#include <iterator>
#include <span>

#include "platform/resource_types.h"

// Every control of a template is a visible child window.
constexpr std::uint32_t Child = WS_CHILD | WS_VISIBLE;
constexpr std::uint32_t Label = Child | SS_LEFT;
constexpr std::uint32_t CentredLabel = Child | SS_CENTER;
constexpr std::uint32_t IconImage = Child | SS_ICON;
constexpr std::uint32_t PushButton = Child | BS_PUSHBUTTON | WS_TABSTOP;
constexpr std::uint32_t DefaultButton = Child | BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr std::uint32_t Field = Child | ES_LEFT | WS_BORDER | WS_TABSTOP;

// The panels and the dialogs without a title bar.
constexpr std::uint32_t FramedPopup = WS_POPUP | WS_DLGFRAME;

template <int N>
constexpr DialogTemplate dialog(const char* name, int x, int y, int width, int height,
                                std::uint32_t style, const char* caption, const char* fontName,
                                int pointSize, const ControlTemplate (&controls)[N]) {
    return {name, x, y, width, height, style, caption, fontName, pointSize, controls, N};
}

// panels.cpp
extern const DialogTemplate NameBoxDialog;
extern const DialogTemplate LevelBoxDialog;
extern const DialogTemplate PitchBoxDialog;
extern const DialogTemplate AdsrBoxDialog;
extern const DialogTemplate VibratoBoxDialog;

// library_dialogs.cpp
extern const DialogTemplate OpenFileBoxDialog;
extern const DialogTemplate TimbreBoxDialog;
extern const DialogTemplate NewLibDialog;
extern const DialogTemplate SaveTimbreDialog;

// tone_dialogs.cpp
extern const DialogTemplate EditToneBoxDialog;
extern const DialogTemplate NewToneDialog;

// misc_dialogs.cpp
extern const DialogTemplate PresentationDialog;
extern const DialogTemplate PartDialog;
extern const DialogTemplate ExportPartDialog;
extern const DialogTemplate ConfigDialog;

// instrument_dialogs.cpp
extern const DialogTemplate ProgressBoxDialog;
extern const DialogTemplate SlotBoxDialog;
extern const DialogTemplate SyxFileBoxDialog;
extern const DialogTemplate PortBoxDialog;
extern const DialogTemplate PatchSlotBoxDialog;
extern const DialogTemplate UsedSlotBoxDialog;
extern const DialogTemplate SavePatchBoxDialog;
extern const DialogTemplate PatchLibBoxDialog;

// memory_order_dialogs.cpp
extern const DialogTemplate FollowBoxDialog;
extern const DialogTemplate ArrangeBoxDialog;

// patch_dialog.cpp
extern const DialogTemplate PatchBoxDialog;

// rhythm_dialog.cpp
extern const DialogTemplate RhythmBoxDialog;
extern const DialogTemplate RhythmSlotBoxDialog;

// menu.cpp
extern const MenuTemplate KrvMenu;

// images.cpp
std::span<const PixelImage> imageTable();
