// SPDX-License-Identifier: GPL-3.0-or-later
// Where the Patch window's cells lie and how they are numbered, keyed by the fields they
// show: the six parts and the rhythm part as columns, a part parameter a row; the
// effects and controllers as groups below. Every cell is a - button, the value (a field
// that takes a typed value) and a + button; the cells are numbered in reading order,
// which is also the order of the keyboard.
#pragma once

#include <array>

#include "model/patch_fields.h"

constexpr int PatchColumns = 7; // parts 1-6, then the rhythm part
constexpr int PatchRhythmColumn = 6;
constexpr PatchPart NoPartField = PatchPart::Count;
constexpr PatchCommon NoCommonField = PatchCommon::Count;

// A field of the patch: a part's (part 1-6) or a common one (part 0).
struct PatchCellField {
    PatchPart partField;
    PatchCommon commonField;
    int part;
};

constexpr const PatchField& fieldOf(const PatchCellField& cell) {
    return cell.part == 0 ? patchField(cell.commonField) : patchField(cell.partField);
}

// A row of the grid: the part field the part columns show, the common field the rhythm
// column shows, and the row's name.
struct PatchGridRow {
    PatchPart partField;
    PatchCommon rhythmField;
    const char* label;
};

inline constexpr PatchGridRow PatchGridRows[] = {
    {PatchPart::Timbre, PatchCommon::RhythmSetup, "Timbre"},
    {PatchPart::VoiceReserve, PatchCommon::RhythmVoiceReserve, "Voice Reserve"},
    {PatchPart::Channel, PatchCommon::RhythmChannel, "Channel"},
    {PatchPart::KeyLow, NoCommonField, "Key Low"},
    {PatchPart::KeyHigh, NoCommonField, "Key High"},
    {PatchPart::VelocityLow, NoCommonField, "Velocity Level"},
    {PatchPart::VelocityHigh, NoCommonField, "Velocity Thres."},
    {PatchPart::Level, PatchCommon::RhythmLevel, "Level"},
    {PatchPart::OutputAssign, NoCommonField, "Output Assign"},
    {PatchPart::Pan, NoCommonField, "Pan"},
    {PatchPart::RxVolume, PatchCommon::RhythmRxVolume, "Rx Volume"},
    {PatchPart::RxPan, NoCommonField, "Rx Pan"},
    {PatchPart::RxHold, PatchCommon::RhythmRxHold, "Rx Hold"},
    {NoPartField, PatchCommon::RhythmLevelBoost, "Level Boost"},
};
constexpr int PatchGridRowCount = sizeof PatchGridRows / sizeof PatchGridRows[0];

// A row of a group below the grid: its name and one or two common fields.
struct PatchGroupRow {
    const char* label;
    PatchCommon first;
    PatchCommon second;
};

struct PatchGroup {
    const char* title;
    const PatchGroupRow* rows;
    int rowCount;
    int labelWidth;  // dialog units
    int valueWidth;  // of the first field's value
    int secondWidth; // of the second field's value, 0 when the rows have none
};

inline constexpr PatchGroupRow ChorusRows[] = {
    {"Type", PatchCommon::ChorusType, NoCommonField},
    {"Out Mode", PatchCommon::ChorusOutMode, NoCommonField},
    {"Delay", PatchCommon::ChorusDelay, NoCommonField},
    {"Level", PatchCommon::ChorusLevel, NoCommonField},
    {"Rate", PatchCommon::ChorusRate, NoCommonField},
    {"Depth", PatchCommon::ChorusDepth, NoCommonField},
    {"Feedback", PatchCommon::ChorusFeedback, NoCommonField},
};
inline constexpr PatchGroupRow ReverbRows[] = {
    {"Type", PatchCommon::ReverbType, NoCommonField},
    {"Time", PatchCommon::ReverbTime, NoCommonField},
    {"Level", PatchCommon::ReverbLevel, NoCommonField},
    {"Delay Feedback", PatchCommon::DelayFeedback, NoCommonField},
};
inline constexpr PatchGroupRow ControllerRows[] = {
    {"1", PatchCommon::Controller1, PatchCommon::Controller1Param},
    {"2", PatchCommon::Controller2, PatchCommon::Controller2Param},
    {"3", PatchCommon::Controller3, PatchCommon::Controller3Param},
};
inline constexpr PatchGroup PatchGroups[] = {
    {"Chorus", ChorusRows, 7, 34, 48, 0},
    {"Reverb", ReverbRows, 4, 58, 48, 0},
    {"Controllers", ControllerRows, 3, 8, 24, 64},
};
constexpr int PatchGroupCount = sizeof PatchGroups / sizeof PatchGroups[0];

// ---- the geometry, in dialog units

constexpr int PatchRowHeight = 12;
constexpr int PatchValueHeight = 10;
constexpr int PatchButtonWidth = 10;
constexpr int PatchLabelWidth = 62;
constexpr int PatchColumnWidth = 52;
constexpr int PatchGridLeft = 4 + PatchLabelWidth + 2;
constexpr int PatchHeadTop = 18;
constexpr int PatchGridTop = PatchHeadTop + PatchRowHeight;
// The timbres' names lie on a line of their own under the Timbre row.
constexpr int PatchNamesTop = PatchGridTop + PatchRowHeight;
constexpr int patchGridRowTop(int row) {
    return PatchGridTop + PatchRowHeight * (row == 0 ? 0 : row + 1);
}
constexpr int PatchReserveTop = patchGridRowTop(PatchGridRowCount) + 2;
constexpr int PatchGroupTitleTop = PatchReserveTop + PatchRowHeight + 4;
constexpr int PatchGroupTop = PatchGroupTitleTop + PatchRowHeight;
constexpr int PatchGroupGap = 10;
constexpr int patchCellWidth(int valueWidth) {
    return 2 * PatchButtonWidth + valueWidth + 2;
}
constexpr int patchGroupWidth(const PatchGroup& group) {
    return group.labelWidth + 2 + patchCellWidth(group.valueWidth) +
           (group.secondWidth ? 2 + patchCellWidth(group.secondWidth) : 0);
}
constexpr int patchGroupLeft(int group) {
    int left = 4;
    for (int g = 0; g < group; ++g)
        left += patchGroupWidth(PatchGroups[g]) + PatchGroupGap;
    return left;
}
constexpr int PatchGridRight = PatchGridLeft + PatchColumnWidth * PatchColumns;
constexpr int PatchBoxWidth = PatchGridRight + 4;
constexpr int patchGroupsBottom() {
    int rows = 0;
    for (const PatchGroup& group : PatchGroups)
        rows = rows > group.rowCount ? rows : group.rowCount;
    return PatchGroupTop + PatchRowHeight * rows;
}
constexpr int PatchCloseTop = patchGroupsBottom() + 4;
constexpr int PatchBoxHeight = PatchCloseTop + 14 + 6;

// ---- the cells, in reading order

struct PatchCell {
    PatchCellField field;
    int group; // 0 the grid, then the groups below it, 1 on
    int x, y, valueWidth;
};

constexpr int patchCellCount() {
    int cells = 0;
    for (const PatchGridRow& row : PatchGridRows)
        cells += (row.partField != NoPartField ? PatchColumns - 1 : 0) +
                 (row.rhythmField != NoCommonField ? 1 : 0);
    for (const PatchGroup& group : PatchGroups)
        cells += group.rowCount * (group.secondWidth ? 2 : 1);
    return cells;
}
constexpr int PatchCellCount = patchCellCount();

constexpr std::array<PatchCell, PatchCellCount> makePatchCells() {
    std::array<PatchCell, PatchCellCount> cells{};
    constexpr int gridValue = PatchColumnWidth - 2 * PatchButtonWidth - 4;
    int n = 0;
    for (int r = 0; r < PatchGridRowCount; ++r) {
        const PatchGridRow& row = PatchGridRows[r];
        for (int column = 0; column < PatchColumns; ++column) {
            const int x = PatchGridLeft + PatchColumnWidth * column;
            if (column == PatchRhythmColumn && row.rhythmField != NoCommonField)
                cells[n++] = {
                    {NoPartField, row.rhythmField, 0}, 0, x, patchGridRowTop(r), gridValue};
            else if (column != PatchRhythmColumn && row.partField != NoPartField)
                cells[n++] = {{row.partField, NoCommonField, column + 1},
                              0,
                              x,
                              patchGridRowTop(r),
                              gridValue};
        }
    }
    for (int g = 0; g < PatchGroupCount; ++g) {
        const PatchGroup& group = PatchGroups[g];
        const int x = patchGroupLeft(g) + group.labelWidth + 2;
        for (int r = 0; r < group.rowCount; ++r) {
            const int y = PatchGroupTop + PatchRowHeight * r;
            cells[n++] = {{NoPartField, group.rows[r].first, 0}, g + 1, x, y, group.valueWidth};
            if (group.secondWidth)
                cells[n++] = {{NoPartField, group.rows[r].second, 0},
                              g + 1,
                              x + patchCellWidth(group.valueWidth) + 2,
                              y,
                              group.secondWidth};
        }
    }
    return cells;
}
inline constexpr std::array<PatchCell, PatchCellCount> PatchCells = makePatchCells();

// Every field of the patch has exactly one cell.
static_assert([] {
    int common[PatchCommonFieldCount] = {};
    int part[PatchPartFieldCount][PatchColumns] = {};
    for (const PatchCell& cell : PatchCells) {
        if (cell.field.part == 0)
            ++common[static_cast<int>(cell.field.commonField)];
        else
            ++part[static_cast<int>(cell.field.partField)][cell.field.part];
    }
    for (const int n : common)
        if (n != 1) return false;
    for (const auto& row : part)
        for (int p = 1; p < PatchColumns; ++p)
            if (row[p] != 1) return false;
    return true;
}());

// ---- control numbers

// A cell's controls: base + 3 n + 0 (-), 1 (the value) or 2 (+).
constexpr int PatchCellBase = 3000;
constexpr int patchCellId(int cell, int which) {
    return PatchCellBase + 3 * cell + which;
}
// The cell of a field; -1 for none (a constant expression, for the tests and callers).
constexpr int patchCellOf(PatchCommon field) {
    for (int n = 0; n < PatchCellCount; ++n)
        if (PatchCells[n].field.part == 0 && PatchCells[n].field.commonField == field) return n;
    return -1;
}
constexpr int patchCellOf(PatchPart field, int part) {
    for (int n = 0; n < PatchCellCount; ++n)
        if (PatchCells[n].field.part == part && PatchCells[n].field.partField == field) return n;
    return -1;
}
constexpr int PatchRowLabelBase = 2800;   // + row: the grid rows' names
constexpr int PatchGroupLabelBase = 2900; // + 10 group + row: the groups' row names
constexpr int PatchTimbreNameBase = 2710; // + part - 1: the timbre's name, when known
constexpr int PatchNameField = 2701;      // the patch's name, 12 characters; the last tab stop
constexpr int PatchReserveText = 2702;
constexpr int PatchUndoButton = 2703; // as Ctrl+Z, Ctrl+Y and Ctrl+K, for the mouse
constexpr int PatchRedoButton = 2704;
constexpr int PatchCompareButton = 2705;

// The window fits a 1024 x 768 screen in the "Helv" dialog font's units (9 x 13 base
// units: a unit is 9/4 pixels across and 13/8 down), with room for frame and title.
static_assert(PatchBoxWidth * 9 / 4 + 16 <= 1024);
static_assert(PatchBoxHeight * 13 / 8 + 40 <= 768);
static_assert(patchGroupLeft(PatchGroupCount) - PatchGroupGap <= PatchBoxWidth);
