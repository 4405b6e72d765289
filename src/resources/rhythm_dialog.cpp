// SPDX-License-Identifier: GPL-3.0-or-later
// The templates of the Rhythm set-up window RHYTHMBOX, made at compile time from its
// layout, and of its set-up prompt RHYTHMSLOTBOX.
#include <array>

#include "resources/resource_ids.h"
#include "resources/resource_tables.h"
#include "resources/rhythm_layout.h"

namespace {

using enum ControlClass;

// Builds two dialog templates from constant data. makeControls turns each entry of RhythmCells
// into a label, a - button, a value field and a + button, then appends the command buttons, the
// tone's name and the name field with its label. RhythmBoxDialog points at the finished array,
// while the short prompt is a hand-written list passed through dialog(). Cell positions and ids
// come from rhythm_layout.h, so a cell moved there moves here too.
constexpr std::uint32_t StepButton = Child | BS_PUSHBUTTON | BS_AUTOREPEAT;

struct Command {
    int id;
    const char* text;
};
constexpr Command Commands[] = {
    {RhythmReadButton, "&Read"},
    {RhythmSendButton, "&Send"},
    {RhythmLoadButton, "&Load..."},
    {RhythmSaveButton, "Sa&ve..."},
    {RhythmWriteButton, "&Write..."},
    {RhythmUndoButton, "&Undo"},
    {RhythmRedoButton, "Red&o"},
    {RhythmCompareButton, "Com&pare"},
    {OkButton, "&Close"},
};
constexpr int CommandCount = sizeof Commands / sizeof Commands[0];
// RhythmBoxHeight is worked out from RhythmCommandCount, so a tenth button added only to Commands
// would hang below the box; the build stops instead.
static_assert(CommandCount == RhythmCommandCount);

// The cells and their names, the commands, the tone's name, and the name label and field.
constexpr int ControlCount = 4 * RhythmCellCount + CommandCount + 3;

// The order of the appends is the dialog's control order, which decides where Tab goes next and
// which control a label's mnemonic reaches. ControlCount must match the number of appends: with
// too few, zeroed controls would remain at the end.
constexpr std::array<ControlTemplate, ControlCount> makeControls() {
    std::array<ControlTemplate, ControlCount> controls{};
    int n = 0;
    for (int cell = 0; cell < RhythmCellCount; ++cell) {
        const RhythmCell& at = RhythmCells[static_cast<std::size_t>(cell)];
        // The 20 is for the key choice, whose cell starts at x 28: its label then runs from 6 to
        // 26, inside the box.
        const int labelWidth = at.kind == RhythmCellKind::Key      ? RhythmLabelWidth
                               : at.kind == RhythmCellKind::Common ? RhythmTopLabelWidth
                                                                   : 20;
        controls[n++] = {
            RhythmLabelBase + cell, Static, "", at.x - labelWidth - 2, at.y, labelWidth, 10, Label};
        // StepButton has no WS_TABSTOP, so Tab goes from value to value and passes over the - and
        // + buttons.
        controls[n++] = {rhythmCellId(cell, 0), Button,    "-", at.x, at.y, RhythmButtonWidth,
                         RhythmValueHeight,     StepButton};
        // One unit is left between the parts: a cell at x 28 has its - button at 28 to 38, its
        // value at 39 to 67 and its + button from 68.
        controls[n++] = {rhythmCellId(cell, 1),
                         Edit,
                         "",
                         at.x + RhythmButtonWidth + 1,
                         at.y,
                         RhythmValueWidth,
                         RhythmValueHeight,
                         Field | ES_AUTOHSCROLL};
        controls[n++] = {rhythmCellId(cell, 2),
                         Button,
                         "+",
                         at.x + RhythmButtonWidth + RhythmValueWidth + 2,
                         at.y,
                         RhythmButtonWidth,
                         RhythmValueHeight,
                         StepButton};
    }
    // The first button lies at y 40 and the ninth at 40 + 16 * 8 = 168, ending at 182 in a box 188
    // high.
    for (int c = 0; c < CommandCount; ++c)
        controls[n++] = {Commands[c].id,
                         Button,
                         Commands[c].text,
                         RhythmButtonsLeft,
                         RhythmKeysTop + RhythmCommandStep * c,
                         44,
                         14,
                         Commands[c].id == OkButton ? DefaultButton : PushButton};
    // SS_NOPREFIX shows an ampersand in a tone's name as it is, not as a mnemonic mark.
    controls[n++] = {RhythmToneName, Static, "", 110, 5, 150, 10, Label | SS_NOPREFIX};
    // Last, so that Tab starts at the first cell; the label's mnemonic reaches the name.
    controls[n++] = {-1, Static, "&Name:", 4, 5, 24, 10, Label};
    controls[n++] = {RhythmNameField, Edit, "", 30, 3, 70, 12, Field | ES_AUTOHSCROLL};
    return controls;
}

// A named constant, not a temporary, because RhythmBoxDialog keeps a bare pointer to its elements.
constexpr std::array<ControlTemplate, ControlCount> RhythmBoxControls = makeControls();

constexpr ControlTemplate RhythmSlotBoxControls[] = {
    {-1, Static, "Rhythm &set-up (1-4):", 8, 10, 88, 12, Label},
    {SlotField, Edit, "", 98, 8, 16, 12, Field},
    {OkButton, Button, "&OK", 9, 30, 44, 14, DefaultButton},
    {CancelButton, Button, "&Cancel", 70, 30, 44, 14, PushButton},
};

} // namespace

// Listed field by field because dialog() accepts only a built-in array, and these controls are in
// a std::array.
const DialogTemplate RhythmBoxDialog = {"RHYTHMBOX",
                                        10,
                                        10,
                                        RhythmBoxWidth,
                                        RhythmBoxHeight,
                                        WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_SYSMENU,
                                        "Rhythm set-up",
                                        "Helv",
                                        8,
                                        RhythmBoxControls.data(),
                                        ControlCount};

const DialogTemplate RhythmSlotBoxDialog =
    dialog("RHYTHMSLOTBOX", 100, 80, 124, 52, WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_SYSMENU,
           "Write rhythm set-up to memory", "Helv", 8, RhythmSlotBoxControls);
