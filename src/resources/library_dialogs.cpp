// SPDX-License-Identifier: GPL-3.0-or-later
// The templates of the library dialogs: the file chooser OPENFILEBOX, the timbre
// list TIMBREBOX and the name prompts NEWLIB and SAVETIMBRE. All use 8-point Helv.

#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

using enum ControlClass;

constexpr std::uint32_t TitledModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr std::uint32_t NameList = Child | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
constexpr std::uint32_t ShownName = Label | SS_NOPREFIX;
constexpr std::uint32_t NameField =
    Field | ES_UPPERCASE; // does not scroll: typing stops at its width

// 401 is display only: every text reaching OK comes from the lists or the pattern.
constexpr ControlTemplate OpenFileBoxControls[] = {
    {-1, Static, "File&name:", 6, 7, 34, 12, Label},
    {OpenFileNameField, Edit, "", 41, 5, 89, 12,
     Field | WS_DISABLED | ES_OEMCONVERT | ES_AUTOHSCROLL},
    {-1, Static, "Directory:", 6, 19, 35, 12, Label},
    {OpenFileDirectoryText, Static, "", 41, 19, 76, 12, ShownName},
    {-1, Static, "&Files:", 6, 32, 32, 10, Label},
    {OpenFileFileList, ListBox, "", 6, 44, 60, 80, NameList | LBS_SORT},
    {-1, Static, "&Directories:", 72, 32, 54, 10, Label},
    {OpenFileDirectoryList, ListBox, "", 72, 44, 60, 80, NameList | LBS_SORT},
    {OkButton, Button, "OK", 136, 4, 50, 14, DefaultButton},
    {CancelButton, Button, "Cancel", 136, 21, 50, 14, PushButton},
};

// The list is not sorted: its line numbers are the record numbers.
constexpr ControlTemplate TimbreBoxControls[] = {
    {-1, Static, "&Timbres:", 6, 32, 32, 10, Label},
    {TimbreBoxList, ListBox, "", 6, 44, 69, 80, NameList},
    {OkButton, Button, "&OK", 80, 66, 50, 30, DefaultButton},
    {CancelButton, Button, "&Cancel", 80, 111, 50, 14, PushButton},
    {-1, Static, "Library name:", 7, 4, 52, 14, Label},
    {-1, Static, "Timbre:", 6, 19, 35, 12, Label},
    {TimbreBoxNameText, Static, "", 60, 19, 72, 11, ShownName},
    {TimbreBoxLibraryText, Static, "", 60, 3, 72, 11, ShownName},
};

constexpr ControlTemplate NewLibControls[] = {
    {NewLibNameField, Edit, "", 32, 33, 44, 12, NameField},
    {OkButton, Button, "&OK", 9, 58, 32, 12, DefaultButton},
    {CancelButton, Button, "&Cancel", 58, 58, 44, 12, PushButton},
    {-1, Static, "Enter NEW library name", 10, 8, 85, 12, CentredLabel},
    {-1, Static, "(without extension):", 14, 18, 77, 12, CentredLabel},
};

constexpr ControlTemplate SaveTimbreControls[] = {
    {-1, Static, "Enter Timbre name:", 10, 15, 85, 12, CentredLabel},
    {SaveTimbreNameField, Edit, "", 21, 33, 64, 12, NameField},
    {OkButton, Button, "&OK", 9, 58, 32, 12, DefaultButton},
    {CancelButton, Button, "&Cancel", 58, 58, 44, 12, PushButton},
};

} // namespace

// The chooser's title bar is there but its title is empty.
const DialogTemplate OpenFileBoxDialog =
    dialog("OPENFILEBOX", 50, 30, 192, 130, TitledModal, "", "Helv", 8, OpenFileBoxControls);
const DialogTemplate TimbreBoxDialog = dialog("TIMBREBOX", 149, 25, 148, 134, TitledModal,
                                              "Load a Timbre", "Helv", 8, TimbreBoxControls);
const DialogTemplate NewLibDialog =
    dialog("NEWLIB", 106, 83, 107, 79, FramedPopup, nullptr, "Helv", 8, NewLibControls);
const DialogTemplate SaveTimbreDialog =
    dialog("SAVETIMBRE", 106, 83, 107, 79, FramedPopup, nullptr, "Helv", 8, SaveTimbreControls);
