// SPDX-License-Identifier: GPL-3.0-or-later
// The template of the Patch window PATCHBOX, made at compile time from its layout.
#include <array>

#include "resources/patch_layout.h"
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

using enum ControlClass;

// Indexed by column, so the order must match the grid's: index 6 is PatchRhythmColumn. With fewer
// names than PatchColumns, the rest would be null pointers.
constexpr const char* ColumnNames[PatchColumns] = {"Part 1", "Part 2", "Part 3", "Part 4",
                                                   "Part 5", "Part 6", "Rhythm"};

// Sums the row names needed below the grid, one per row even where a row holds two fields: 7 + 4 +
// 3 = 14. ControlCount needs it as a constant to size the array.
constexpr int groupRows() {
    int rows = 0;
    for (const PatchGroup& group : PatchGroups)
        rows += group.rowCount;
    return rows;
}

// The cells, the column heads, the row names, the timbre names and the rhythm's, the
// reserve total, the group titles and row names, Undo, Redo, Compare and Close, and the
// name label and field.
constexpr int ControlCount = 3 * PatchCellCount + PatchColumns + PatchGridRowCount + PatchColumns +
                             1 + PatchGroupCount + groupRows() + 6;

// No WS_TABSTOP is added here, so Tab moves from value to value and not through the step buttons.
constexpr std::uint32_t StepButton = Child | BS_PUSHBUTTON | BS_AUTOREPEAT;

// The - button, the value and the + button of one cell; the value is the tab stop.
constexpr void addCell(std::array<ControlTemplate, ControlCount>& controls, int& n, int cell) {
    const PatchCell& at = PatchCells[static_cast<std::size_t>(cell)];
    // The cell's index gives both its place and its numbers, so cell 0 gets 3000, 3001 and 3002.
    // In the first grid cell (x 68, value width 28) the - button starts at 68, the value at 79 and
    // the + button at 108, ending at 118, two units short of the next column.
    controls[n++] = {patchCellId(cell, 0), Button,           "-",       at.x, at.y,
                     PatchButtonWidth,     PatchValueHeight, StepButton};
    controls[n++] = {patchCellId(cell, 1),
                     Edit,
                     "",
                     at.x + PatchButtonWidth + 1,
                     at.y,
                     at.valueWidth,
                     PatchValueHeight,
                     Field | ES_AUTOHSCROLL};
    controls[n++] = {patchCellId(cell, 2),
                     Button,
                     "+",
                     at.x + PatchButtonWidth + at.valueWidth + 2,
                     at.y,
                     PatchButtonWidth,
                     PatchValueHeight,
                     StepButton};
}

// Fills the array in the order the dialog creates its controls, which is also the tab order. Each
// block added or removed here needs the same change in ControlCount: one control too many fails to
// compile, but one too few leaves a blank entry at the end.
constexpr std::array<ControlTemplate, ControlCount> makeControls() {
    std::array<ControlTemplate, ControlCount> controls{};
    int n = 0;
    for (int column = 0; column < PatchColumns; ++column)
        controls[n++] = {-1,
                         Static,
                         ColumnNames[column],
                         PatchGridLeft + PatchColumnWidth * column,
                         PatchHeadTop,
                         PatchColumnWidth - 2,
                         10,
                         CentredLabel};
    // The names are left empty but numbered from PatchRowLabelBase, so they can be set by number.
    // patchGridRowTop skips a line after row 0, where the timbre names go.
    for (int row = 0; row < PatchGridRowCount; ++row)
        controls[n++] = {PatchRowLabelBase + row, Static,          "", 4,
                         patchGridRowTop(row),    PatchLabelWidth, 10, Label};
    // The part columns start blank under numbers 2710 to 2715; the rhythm column has a fixed text
    // instead. SS_NOPREFIX shows an ampersand in a name as it is.
    for (int column = 0; column < PatchColumns; ++column)
        controls[n++] = {PatchTimbreNameBase + column,
                         Static,
                         column == PatchRhythmColumn ? "Set-up" : "",
                         PatchGridLeft + PatchColumnWidth * column,
                         PatchNamesTop,
                         PatchColumnWidth - 2,
                         10,
                         CentredLabel | SS_NOPREFIX};
    controls[n++] = {PatchReserveText, Static, "", 4,
                     PatchReserveTop,  240,    10, Label | SS_NOPREFIX};
    for (int g = 0; g < PatchGroupCount; ++g) {
        const PatchGroup& group = PatchGroups[g];
        controls[n++] = {
            -1, Static, group.title, patchGroupLeft(g), PatchGroupTitleTop, patchGroupWidth(group),
            10, Label};
        // Ten numbers are set aside per group, so Chorus has 2900 to 2906 and Reverb starts at
        // 2910. A group of more than ten rows would run into the next one's numbers.
        for (int row = 0; row < group.rowCount; ++row)
            controls[n++] = {PatchGroupLabelBase + 10 * g + row,
                             Static,
                             group.rows[row].label,
                             patchGroupLeft(g),
                             PatchGroupTop + PatchRowHeight * row,
                             group.labelWidth,
                             10,
                             Label};
    }
    // The cells in reading order, so that Tab walks them so.
    for (int cell = 0; cell < PatchCellCount; ++cell)
        addCell(controls, n, cell);
    constexpr struct {
        int id;
        const char* text;
    } History[] = {
        {PatchUndoButton, "&Undo"}, {PatchRedoButton, "Red&o"}, {PatchCompareButton, "Com&pare"}};
    // Places the three buttons leftwards from Close in steps of 48: with a box width of 436 they
    // start at 244, 292 and 340, and Close at 388.
    for (int b = 0; b < 3; ++b)
        controls[n++] = {History[b].id,
                         Button,
                         History[b].text,
                         PatchBoxWidth - 48 * (4 - b),
                         PatchCloseTop,
                         44,
                         14,
                         PushButton};
    controls[n++] = {OkButton,      Button, "&Close", PatchBoxWidth - 48,
                     PatchCloseTop, 44,     14,       DefaultButton};
    // Last, so that Tab starts at the first cell; the label's mnemonic reaches the name.
    controls[n++] = {-1, Static, "&Name:", 4, 5, 24, 10, Label};
    // Must directly follow its label, since a label's mnemonic moves the focus to the next control
    // that can take it.
    controls[n++] = {PatchNameField, Edit, "", 30, 3, 70, 12, Field | ES_AUTOHSCROLL};
    return controls;
}

constexpr std::array<ControlTemplate, ControlCount> PatchBoxControls = makeControls();

} // namespace

// Keeps a pointer into PatchBoxControls, which lives as long as the program; the count goes with
// it because the pointer carries no length.
const DialogTemplate PatchBoxDialog = {"PATCHBOX",
                                       0,
                                       10,
                                       PatchBoxWidth,
                                       PatchBoxHeight,
                                       WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_SYSMENU,
                                       "Patch",
                                       "Helv",
                                       8,
                                       PatchBoxControls.data(),
                                       ControlCount};
