// SPDX-License-Identifier: GPL-3.0-or-later
// Where the Patch window's controls lie and how they are numbered: the six parts and the
// rhythm part as columns of cells (a - button, the value, a + button), a part
// parameter a row; the effects and controllers as a group of rows beside them.
#pragma once

constexpr int PatchColumns = 7;   // parts 1-6, then the rhythm part
constexpr int PatchPartRows = 13; // the part parameters, in the order of i
constexpr int PatchRhythmColumn = 6;
constexpr int PatchGroupRows = 18; // the effects and controllers, the rhythm's level boost

// The common parameter (index of PatchCommonFields) the rhythm column shows in a part
// row; -1 where the rhythm part has none.
constexpr int PatchRhythmRowField[PatchPartRows] = {17, 18, 19, -1, -1, -1, -1,
                                                    20, -1, -1, 22, -1, 23};
// The common parameters of the group's rows.
constexpr int PatchGroupRowField[PatchGroupRows] = {0, 1,  2,  3,  4,  5,  6,  7,  8,
                                                    9, 10, 11, 12, 13, 14, 15, 16, 21};

// A cell's controls: base + 100 column + 3 row + 0 (-), 1 (the value) or 2 (+); the
// group is column 7.
constexpr int PatchCellBase = 3000;
constexpr int PatchGroupColumn = 7;
constexpr int patchCellId(int column, int row, int which) {
    return PatchCellBase + 100 * column + 3 * row + which;
}
constexpr int PatchRowLabelBase = 2800;   // + row: the part parameters' names
constexpr int PatchGroupLabelBase = 2900; // + row: the group's names
constexpr int PatchTimbreNameBase = 2710; // + part - 1: the timbre's name, when known
constexpr int PatchNameField = 2701;      // the patch's name, 12 characters; the last tab stop
constexpr int PatchReserveText = 2702;
