// SPDX-License-Identifier: GPL-3.0-or-later
// RECEIVEBOX: a bulk dump the instrument sends from its own panel, counted as it comes,
// with Done to end the listening before the dump's silence does, and Cancel to keep
// nothing; and CARDSBOX, the tone cards the user has.

#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

using enum ControlClass;

constexpr std::uint32_t TitledModal = WS_POPUP | WS_CAPTION | DS_MODALFRAME;

constexpr ControlTemplate ReceiveBoxControls[] = {
    {-1, Static, "Send the dump from the instrument now.", 8, 8, 184, 10, CentredLabel},
    {ReceiveCountText, Static, "", 8, 22, 184, 10, CentredLabel | SS_NOPREFIX},
    {OkButton, Button, "&Done", 40, 38, 50, 14, DefaultButton},
    {CancelButton, Button, "Cancel", 110, 38, 50, 14, PushButton},
};

// One line a card, "[x]" before those the user has; Have it turns the chosen line's mark
// (so does a double click).
constexpr ControlTemplate CardsBoxControls[] = {
    {-1, Static, "&Tone cards you have:", 6, 6, 120, 10, Label},
    {CardsList, ListBox, "", 6, 18, 170, 100,
     Child | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {OkButton, Button, "&OK", 182, 18, 44, 14, DefaultButton},
    {CancelButton, Button, "&Cancel", 182, 36, 44, 14, PushButton},
    {CardsToggleButton, Button, "&Have it", 182, 60, 44, 14, PushButton},
};

} // namespace

// Made by CreateDialog, which shows only a template marked visible.
const DialogTemplate ReceiveBoxDialog =
    dialog("RECEIVEBOX", 80, 80, 200, 58, TitledModal | WS_VISIBLE, "Receive dump", "Helv", 8,
           ReceiveBoxControls);
const DialogTemplate CardsBoxDialog = dialog("CARDSBOX", 60, 50, 232, 124, TitledModal | WS_SYSMENU,
                                             "Installed tone cards", "Helv", 8, CardsBoxControls);
