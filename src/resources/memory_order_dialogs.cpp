// SPDX-License-Identifier: GPL-3.0-or-later
// The templates of the memory order's dialogs: FOLLOWBOX, the question of Write library
// to memory when the write moves timbres that patches play.

#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

using enum ControlClass;

constexpr std::uint32_t TitledModal = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

constexpr ControlTemplate FollowBoxControls[] = {
    {FollowText, Static, "", 8, 8, 216, 56, Label},
    {FollowUpdateButton, Button, "&Update patches", 8, 70, 68, 14, DefaultButton},
    {FollowTimbresButton, Button, "&Write timbres only", 82, 70, 80, 14, PushButton},
    {CancelButton, Button, "Cancel", 168, 70, 56, 14, PushButton},
};

} // namespace

const DialogTemplate FollowBoxDialog =
    dialog("FOLLOWBOX", 60, 60, 232, 92, TitledModal | WS_SYSMENU, "Write library to memory",
           "Helv", 8, FollowBoxControls);
