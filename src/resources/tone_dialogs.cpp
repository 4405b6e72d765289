// SPDX-License-Identifier: GPL-3.0-or-later
// The templates of the tone file editor EDITTONEBOX and of the new tone card
// prompt NEWTONE. Both use 8-point Helv.

#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

using enum ControlClass;

constexpr std::uint32_t ToneField = Field | ES_UPPERCASE;

// No button is the default one. Each field's label stands right before it, so
// that its mnemonic reaches it; the tab order of the other controls is unchanged.
constexpr ControlTemplate EditToneBoxControls[] = {
    {-1, Static, "Tone card &file:", 9, 30, 53, 12, Label},
    {ToneEditFileCombo, ComboBox, "", 8, 43, 71, 59,
     Child | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
    {ToneEditList, ListBox, "", 8, 58, 110, 69,
     Child | LBS_NOTIFY | LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER},
    {-1, Static, "Tone &name:", 125, 61, 44, 12, Label},
    {ToneEditNameField, Edit, "", 125, 74, 59, 15, ToneField},
    {-1, Static, "Tone &type", 125, 94, 45, 12, Label},
    {ToneEditTypeField, Edit, "", 125, 107, 59, 15, ToneField},
    {ToneEditSaveButton, Button, "&Save", 11, 7, 36, 15, PushButton},
    {OkButton, Button, "&OK", 141, 7, 35, 14, PushButton},
    {CancelButton, Button, "&Cancel", 136, 32, 44, 14, PushButton},
};

// The field is one character wide and does not scroll: one card character.
constexpr ControlTemplate NewToneControls[] = {
    {NewToneCardField, Edit, "", 48, 33, 10, 13, ToneField},
    {OkButton, Button, "&OK", 9, 58, 32, 12, DefaultButton},
    {CancelButton, Button, "&Cancel", 58, 58, 44, 12, PushButton},
    {-1, Static, "Enter the number for ", 10, 8, 85, 12, CentredLabel},
    {-1, Static, "new tone card to create:", 12, 18, 88, 12, Label},
};

} // namespace

const DialogTemplate EditToneBoxDialog =
    dialog("EDITTONEBOX", 23, 56, 187, 132, FramedPopup, nullptr, "Helv", 8, EditToneBoxControls);
const DialogTemplate NewToneDialog =
    dialog("NEWTONE", 106, 83, 107, 79, FramedPopup, nullptr, "Helv", 8, NewToneControls);
