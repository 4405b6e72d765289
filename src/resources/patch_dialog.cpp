// SPDX-License-Identifier: GPL-3.0-or-later
// The template of the Patch window PATCHBOX, made at compile time from its layout.
#include <array>

#include "resources/patch_layout.h"
#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

using enum ControlClass;

// Lays out the Patch window as a table of controls computed by the compiler rather than typed row
// by row. makeControls goes through the column heads, the part rows, the timbre names and the
// group rows, and addCell appends the three controls of a cell through the same running index.
// cellCount and ControlCount fix the array's size beforehand, so they have to change together with
// the code that appends. PatchBoxDialog then points at the finished array.
constexpr int RowHeight = 12;
constexpr int GridTop = 30;
constexpr int LabelWidth = 60;
constexpr int CellLeft = 64;
// A part cell fills 42 of these units: two buttons of 10, a value of 20 and a gap of 1 on either
// side of it. The other 2 separate it from the next column.
constexpr int CellWidth = 44;
// The seven columns end at 64 + 7 * 44 = 372, so the group starts 4 units clear of them. Another
// column or wider cells would mean moving it.
constexpr int GroupLeft = 376;
constexpr int GroupLabelWidth = 62; // the group's cells follow its names
constexpr int GroupCellLeft = GroupLeft + GroupLabelWidth + 2;
constexpr int GroupValueWidth = 44;
constexpr int ButtonWidth = 10;
constexpr int ValueHeight = 10;

constexpr const char* ColumnNames[PatchColumns] = {"Part 1", "Part 2", "Part 3", "Part 4",
                                                   "Part 5", "Part 6", "Rhythm"};

// Starts from the full grid, 7 * 13 + 18 = 109, and takes off one for each of the seven rhythm
// rows marked -1, leaving 102. The test has to match the one by which makeControls skips those
// cells.
constexpr int cellCount() {
    int cells = PatchColumns * PatchPartRows + PatchGroupRows;
    for (const int field : PatchRhythmRowField)
        if (field < 0) --cells;
    return cells;
}

// The cells, the row names, the group names, the column heads, the timbre names, and the
// name label and field, the reserve total and Close.
constexpr int ControlCount =
    3 * cellCount() + PatchPartRows + PatchGroupRows + PatchColumns + (PatchColumns - 1) + 4;

// The - button, the value and the + button of one cell, tab stops on the buttons.
constexpr void addCell(std::array<ControlTemplate, ControlCount>& controls, int& n, int column,
                       int row, int x, int y, int valueWidth) {
    // The three numbers are consecutive: column 2, row 5 gives 3215, 3216 and 3217.
    controls[n++] = {
        patchCellId(column, row, 0), Button, "-", x, y, ButtonWidth, ValueHeight, PushButton};
    controls[n++] = {patchCellId(column, row, 1),
                     Static,
                     "",
                     x + ButtonWidth + 1,
                     y,
                     valueWidth,
                     ValueHeight,
                     CentredLabel | WS_BORDER | SS_NOPREFIX};
    // The 2 covers both gaps. With x 64 and a value 20 wide, the value starts at 75 and this
    // button at 96.
    controls[n++] = {patchCellId(column, row, 2),
                     Button,
                     "+",
                     x + ButtonWidth + valueWidth + 2,
                     y,
                     ButtonWidth,
                     ValueHeight,
                     PushButton};
}

constexpr std::array<ControlTemplate, ControlCount> makeControls() {
    // There is room for 3 * 102 + 13 + 18 + 7 + 6 + 4 = 354 controls. Appending more stops the
    // compilation, but appending fewer goes unnoticed and leaves blank controls at the end.
    std::array<ControlTemplate, ControlCount> controls{};
    int n = 0;
    for (int column = 0; column < PatchColumns; ++column)
        controls[n++] = {
            -1, Static,      ColumnNames[column], CellLeft + CellWidth * column, 18, CellWidth - 2,
            10, CentredLabel};
    for (int row = 0; row < PatchPartRows; ++row) {
        const int y = GridTop + RowHeight * row;
        controls[n++] = {PatchRowLabelBase + row, Static, "", 4, y, LabelWidth, 10, Label};
        // A skipped rhythm cell leaves its numbers unused: in row 3 no control has 3609 to 3611.
        for (int column = 0; column < PatchColumns; ++column)
            if (column != PatchRhythmColumn || PatchRhythmRowField[row] >= 0)
                addCell(controls, n, column, row, CellLeft + CellWidth * column, y,
                        CellWidth - 2 * ButtonWidth - 4);
    }
    const int namesTop = GridTop + RowHeight * PatchPartRows + 2;
    // The rhythm column is last and gets no timbre name, so the numbers run from 2710 to 2715.
    for (int part = 0; part < PatchColumns - 1; ++part)
        controls[n++] = {PatchTimbreNameBase + part,
                         Static,
                         "",
                         CellLeft + CellWidth * part,
                         namesTop,
                         CellWidth - 2,
                         10,
                         CentredLabel | SS_NOPREFIX};
    controls[n++] = {PatchReserveText,         Static, "", 4,
                     namesTop + RowHeight + 2, 200,    10, Label | SS_NOPREFIX};
    // The group starts level with the column heads, not with the grid. Its last row ends at number
    // 3753, within the hundred that patchCellId allows a column.
    for (int row = 0; row < PatchGroupRows; ++row) {
        const int y = 18 + RowHeight * row;
        controls[n++] = {PatchGroupLabelBase + row, Static, "",   GroupLeft, y,
                         GroupLabelWidth,           10,     Label};
        addCell(controls, n, PatchGroupColumn, row, GroupCellLeft, y, GroupValueWidth);
    }
    controls[n++] = {
        OkButton, Button, "&Close",     GroupCellLeft, 18 + RowHeight * PatchGroupRows + 6,
        44,       14,     DefaultButton};
    // Last, so that Tab starts at the first cell; the label's mnemonic reaches the name.
    controls[n++] = {-1, Static, "&Name:", 4, 5, 24, 10, Label};
    controls[n++] = {PatchNameField, Edit, "", 30, 3, 70, 12, Field | ES_AUTOHSCROLL};
    return controls;
}

constexpr std::array<ControlTemplate, ControlCount> PatchBoxControls = makeControls();

} // namespace

// Filled in directly because dialog() accepts only a built-in array, not a std::array. The size
// follows the group, which reaches furthest right and down: 514 by 262.
const DialogTemplate PatchBoxDialog = {"PATCHBOX",
                                       0,
                                       10,
                                       GroupCellLeft + 2 * ButtonWidth + GroupValueWidth + 10,
                                       18 + RowHeight* PatchGroupRows + 28,
                                       WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_SYSMENU,
                                       "Patch",
                                       "Helv",
                                       8,
                                       PatchBoxControls.data(),
                                       ControlCount};
