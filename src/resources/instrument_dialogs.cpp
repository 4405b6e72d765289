// SPDX-License-Identifier: GPL-3.0-or-later
// The templates of the Instrument and Patch menus' dialogs: the progress window
// PROGRESSBOX of the memory exchanges, the slot prompts SLOTBOX, PATCHSLOTBOX and
// USEDSLOTBOX and the file prompt SYXFILEBOX.

#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

using enum ControlClass;

// Lays out the slot, file, patch and port prompts and the progress window as data. Each control
// table gives ids, texts, positions, sizes and styles in dialog units, and a dialog() call further
// down joins it to a resource name, frame style, title and font. Labels that no code needs to
// address take the id -1. A table's coordinates and its dialog's size belong together: moving a
// control may mean resizing every dialog that uses the table.
constexpr std::uint32_t TitledModal = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

// The bar's filled part is a label without text, coloured through WM_CTLCOLOR and
// widened as the exchange goes on.
constexpr ControlTemplate ProgressBoxControls[] = {
    {ProgressText, Static, "", 8, 8, 144, 10, CentredLabel | SS_NOPREFIX},
    {ProgressFrame, Static, "", 8, 22, 144, 10, Label | WS_BORDER},
    {ProgressBar, Static, "", 9, 23, 1, 8, Label},
    {CancelButton, Button, "Cancel", 55, 38, 50, 14, DefaultButton},
};

// The label must stand directly before the field: a label cannot take the focus, so its Alt+S
// passes to the next control, SlotField. The range is only text here; the field's template does
// not enforce it.
constexpr ControlTemplate SlotBoxControls[] = {
    {-1, Static, "Memory &slot (1-128):", 8, 10, 80, 12, Label},
    {SlotField, Edit, "", 90, 8, 24, 12, Field},
    {OkButton, Button, "&OK", 9, 30, 44, 14, DefaultButton},
    {CancelButton, Button, "&Cancel", 70, 30, 44, 14, PushButton},
};

// Also the Save patch to library prompt's: both ask for a patch slot.
constexpr ControlTemplate PatchSlotBoxControls[] = {
    {-1, Static, "Patch &slot (1-64):", 8, 10, 80, 12, Label},
    {SlotField, Edit, "", 90, 8, 24, 12, Field},
    {OkButton, Button, "&OK", 9, 30, 44, 14, DefaultButton},
    {CancelButton, Button, "&Cancel", 70, 30, 44, 14, PushButton},
};

// Same ids and layout as the other slot prompts, but the label's key is T instead of S.
constexpr ControlTemplate UsedSlotBoxControls[] = {
    {-1, Static, "Memory &timbre (1-128):", 8, 10, 80, 12, Label},
    {SlotField, Edit, "", 90, 8, 24, 12, Field},
    {OkButton, Button, "&OK", 9, 30, 44, 14, DefaultButton},
    {CancelButton, Button, "&Cancel", 70, 30, 44, 14, PushButton},
};

// Without LBS_SORT the lines stay in the order in which they are added. LBS_NOTIFY makes the list
// tell the dialog of clicks and double clicks.
constexpr ControlTemplate PatchLibBoxControls[] = {
    {-1, Static, "&Patches:", 6, 6, 60, 10, Label},
    {PatchLibList, ListBox, "", 6, 18, 110, 100,
     Child | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {OkButton, Button, "&OK", 122, 18, 44, 14, DefaultButton},
    {CancelButton, Button, "&Cancel", 122, 36, 44, 14, PushButton},
};

// OPENFILEBOX's layout with a field to type into: a file that does not exist yet can be
// named, and a pattern or a directory typed lists it.
constexpr ControlTemplate SyxFileBoxControls[] = {
    {-1, Static, "File&name:", 6, 7, 34, 12, Label},
    {SyxFileField, Edit, "", 41, 5, 89, 12, Field | ES_AUTOHSCROLL},
    {-1, Static, "Directory:", 6, 19, 35, 12, Label},
    {SyxDirectoryText, Static, "", 41, 19, 89, 12, Label | SS_NOPREFIX},
    {-1, Static, "&Files:", 6, 32, 32, 10, Label},
    {SyxFileList, ListBox, "", 6, 44, 60, 80,
     Child | LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {-1, Static, "&Directories:", 72, 32, 54, 10, Label},
    {SyxDirectoryList, ListBox, "", 72, 44, 60, 80,
     Child | LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {OkButton, Button, "&OK", 136, 4, 50, 14, DefaultButton},
    {CancelButton, Button, "&Cancel", 136, 21, 50, 14, PushButton},
};

// Unsorted as well, so a line's number follows the order in which the ports are added.
constexpr ControlTemplate PortBoxControls[] = {
    {-1, Static, "&MIDI ports:", 6, 6, 60, 10, Label},
    {PortList, ListBox, "", 6, 18, 150, 80,
     Child | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {OkButton, Button, "&OK", 162, 18, 44, 14, DefaultButton},
    {CancelButton, Button, "&Cancel", 162, 36, 44, 14, PushButton},
};

} // namespace

// Made by CreateDialog, which shows only a template marked visible.
const DialogTemplate ProgressBoxDialog =
    dialog("PROGRESSBOX", 90, 80, 160, 58, TitledModal | WS_VISIBLE, "Instrument", "Helv", 8,
           ProgressBoxControls);
const DialogTemplate SlotBoxDialog = dialog("SLOTBOX", 100, 80, 124, 52, TitledModal | WS_SYSMENU,
                                            "Write timbre to memory", "Helv", 8, SlotBoxControls);
const DialogTemplate SyxFileBoxDialog =
    dialog("SYXFILEBOX", 50, 30, 192, 130, TitledModal | WS_SYSMENU, ".syx file", "Helv", 8,
           SyxFileBoxControls);
const DialogTemplate PortBoxDialog = dialog("PORTBOX", 80, 60, 212, 104, TitledModal | WS_SYSMENU,
                                            "MIDI port", "Helv", 8, PortBoxControls);
const DialogTemplate PatchSlotBoxDialog =
    dialog("PATCHSLOTBOX", 100, 80, 124, 52, TitledModal | WS_SYSMENU, "Write patch to memory",
           "Helv", 8, PatchSlotBoxControls);
const DialogTemplate UsedSlotBoxDialog =
    dialog("USEDSLOTBOX", 100, 80, 124, 52, TitledModal | WS_SYSMENU, "Where used", "Helv", 8,
           UsedSlotBoxControls);
const DialogTemplate SavePatchBoxDialog =
    dialog("SAVEPATCHBOX", 100, 80, 124, 52, TitledModal | WS_SYSMENU, "Save patch to library",
           "Helv", 8, PatchSlotBoxControls);
const DialogTemplate PatchLibBoxDialog =
    dialog("PATCHLIBBOX", 80, 60, 172, 124, TitledModal | WS_SYSMENU, "Load patch from library",
           "Helv", 8, PatchLibBoxControls);
