// SPDX-License-Identifier: GPL-3.0-or-later
// The templates of the memory order's dialogs: FOLLOWBOX, the question of Write library
// to memory when the write moves timbres that patches play, and ARRANGEBOX, the window of
// Arrange memory.

#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

using enum ControlClass;

// WS_SYSMENU is left out here, so a dialog that is to have a system menu adds it in its own
// template, as both below do.
constexpr std::uint32_t TitledModal = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

// FollowText has an id but no text, so the question has to be set at run time and must fit 216 x
// 56 units. Update patches is the default button. The button row ends where the text does: 168 +
// 56 = 8 + 216 = 224.
constexpr ControlTemplate FollowBoxControls[] = {
    {FollowText, Static, "", 8, 8, 216, 56, Label},
    {FollowUpdateButton, Button, "&Update patches", 8, 70, 68, 14, DefaultButton},
    {FollowTimbresButton, Button, "&Write timbres only", 82, 70, 80, 14, PushButton},
    {CancelButton, Button, "Cancel", 168, 70, 56, 14, PushButton},
};

// Without LBS_SORT a list keeps its lines in the order they are added, so a line's number can
// stand for its place in that order.
constexpr std::uint32_t List = Child | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// Tab order follows the table, and a label's mnemonic moves the focus to the next tab stop after
// it. Each label must therefore stay right before its list or field: Alt+L reaches
// ArrangeSlotField only because the field follows the Slot label.
constexpr ControlTemplate ArrangeBoxControls[] = {
    {-1, Static, "&Memory slots and the patches that play each:", 6, 6, 190, 10, Label},
    {ArrangeList, ListBox, "", 6, 18, 130, 160, List},
    {ArrangeUpButton, Button, "Move &up", 142, 18, 60, 14, PushButton},
    {ArrangeDownButton, Button, "Move &down", 142, 36, 60, 14, PushButton},
    {-1, Static, "S&lot:", 142, 60, 24, 10, Label},
    {ArrangeSlotField, Edit, "", 168, 58, 34, 12, Field},
    {ArrangeSwapButton, Button, "&Swap", 142, 74, 60, 14, PushButton},
    {ArrangeUndoButton, Button, "U&ndo", 142, 100, 60, 14, PushButton},
    {-1, Static, "Li&brary:", 210, 6, 80, 10, Label},
    {ArrangeLibList, ListBox, "", 210, 18, 100, 124, List},
    {ArrangeCopyButton, Button, "&Copy to slot", 210, 146, 100, 14, PushButton},
    {ArrangeFollowBox, Button, "&Patches follow their timbres", 6, 186, 150, 12,
     Child | BS_AUTOCHECKBOX | WS_TABSTOP},
    {OkButton, Button, "OK", 204, 184, 50, 14, DefaultButton},
    {CancelButton, Button, "Cancel", 260, 184, 50, 14, PushButton},
};

} // namespace

// Not marked WS_VISIBLE, like the one below: DialogBox shows such a dialog anyway, but
// CreateDialog would leave it hidden until it is shown.
const DialogTemplate FollowBoxDialog =
    dialog("FOLLOWBOX", 60, 60, 232, 92, TitledModal | WS_SYSMENU, "Write library to memory",
           "Helv", 8, FollowBoxControls);
const DialogTemplate ArrangeBoxDialog =
    dialog("ARRANGEBOX", 20, 20, 316, 206, TitledModal | WS_SYSMENU, "Arrange memory", "Helv", 8,
           ArrangeBoxControls);
