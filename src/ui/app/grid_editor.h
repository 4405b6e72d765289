// SPDX-License-Identifier: GPL-3.0-or-later
// The one cell editor of the Patch and Rhythm set-up windows: a grid of cells over a
// field table, each a - button, the value (a field that takes a typed value) and a +
// button at base + 3 n + 0, 1 and 2. A step or a typed value is brought into the field's
// range, shown in the instrument's terms and handed to the window, which keeps it and,
// with Auto-Send on, sends it.
#pragma once

#include "model/field_values.h"
#include "platform/window_system.h"

struct GridEditor {
    int base;  // the first cell's - button
    int count; // cells
    FieldValues (*values)(int cell);
    unsigned (*value)(int cell);
    // The new value of a cell, different from the old: kept, sent, and what else the
    // window shows of it brought up to date.
    void (*change)(HWND dialog, int cell, unsigned value);
    int (*group)(int cell); // the group a cell belongs to, for the key to the next group
};

void showGridCell(HWND dialog, const GridEditor& grid, int cell);
void showGridCells(HWND dialog, const GridEditor& grid);

// The cell whose control has the id, or -1.
int gridCellOf(const GridEditor& grid, int id);
// The cell whose value has the focus, or -1.
int focusedGridCell(HWND dialog, const GridEditor& grid);

// A step of a cell: the value, if it changes, goes to the window.
void stepGridCell(HWND dialog, const GridEditor& grid, int cell, FieldStep step);
// The text in the cell's value read in the field's terms; a text that means no value
// beeps. Either way the cell shows the value it holds.
void takeGridText(HWND dialog, const GridEditor& grid, int cell);

// WM_COMMAND of a cell's control: - and + step, a value left takes its text. True
// when the id was a cell's.
bool gridCommand(HWND dialog, const GridEditor& grid, int id, int notification);
// WM_DIALOGKEY: in a value, Up and Down step, Page Up and Page Down step by a tenth of
// the range, Home and End go to its ends and Enter takes the text typed; F6 (Shift+F6)
// goes to the first cell of the next (previous) group. True when the key was taken.
bool gridKey(HWND dialog, const GridEditor& grid, int key, LPARAM flags);
