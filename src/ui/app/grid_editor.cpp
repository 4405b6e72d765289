// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/grid_editor.h"

#include <string_view>

namespace {

// Turns button clicks, typed text and keys in a dialog into changes of grid cells. Control ids map
// to cells by arithmetic on the grid's base, and values, ranges and groups come through the grid's
// callbacks, so no value is stored here. A click or key becomes a step, and a field losing focus
// has its text parsed; both call the change callback only for a differing value, then redraw the
// cell from what the grid now reports.
constexpr int ControlsPerCell = 3;
constexpr int MinusButton = 0;
constexpr int ValueField = 1;
constexpr int PlusButton = 2;
constexpr int TextSize = 32;

int valueId(const GridEditor& grid, int cell) {
    return grid.base + ControlsPerCell * cell + ValueField;
}

void focusCell(HWND dialog, const GridEditor& grid, int cell) {
    const HWND field = GetDlgItem(dialog, valueId(grid, cell));
    SetFocus(field);
    SendMessage(field, EM_SETSEL, 0, makeLParam(0, -1));
}

// The first cell of the group after (or before) the focused cell's, round.
int otherGroupCell(const GridEditor& grid, int from, bool forward) {
    // With no cell focused, -1 stands in as a group, so going forward starts at cell 0.
    const int group = from < 0 ? -1 : grid.group(from);
    for (int step = 1; step <= grid.count; ++step) {
        // The second addition keeps the remainder from going negative. With 12 cells in groups of
        // four, forward from 9 tries 10 and 11, then wraps to 0.
        const int cell = ((from + (forward ? step : -step)) % grid.count + grid.count) % grid.count;
        if (grid.group(cell) == group) continue;
        if (forward) return cell;
        // Going back lands on the group's last cell first, so this walk relies on a group's cells
        // being adjacent.
        int first = cell; // back to the first cell of that group
        while (first > 0 && grid.group(first - 1) == grid.group(cell))
            --first;
        return first;
    }
    return from < 0 ? 0 : from;
}

} // namespace

void showGridCell(HWND dialog, const GridEditor& grid, int cell) {
    char text[TextSize];
    fieldValueText(grid.values(cell), grid.value(cell), text, sizeof text);
    char shown[TextSize] = {};
    GetDlgItemText(dialog, valueId(grid, cell), shown, sizeof shown);
    // Setting an edit control's text drops its selection, so text that already matches is left
    // alone.
    if (std::string_view(shown) != text) SetDlgItemText(dialog, valueId(grid, cell), text);
}

void showGridCells(HWND dialog, const GridEditor& grid) {
    for (int cell = 0; cell < grid.count; ++cell)
        showGridCell(dialog, grid, cell);
}

int gridCellOf(const GridEditor& grid, int id) {
    const int offset = id - grid.base;
    if (offset < 0 || offset >= ControlsPerCell * grid.count) return -1;
    // With base 100, id 107 gives offset 7: cell 2, and remainder 1, its value field.
    return offset / ControlsPerCell;
}

int focusedGridCell(HWND dialog, const GridEditor& grid) {
    const HWND focus = GetFocus();
    for (int cell = 0; cell < grid.count; ++cell)
        if (focus && focus == GetDlgItem(dialog, valueId(grid, cell))) return cell;
    return -1;
}

void stepGridCell(HWND dialog, const GridEditor& grid, int cell, FieldStep step) {
    const unsigned before = grid.value(cell);
    const unsigned after = steppedFieldValue(grid.values(cell), before, step);
    if (after != before) grid.change(dialog, cell, after);
    // Redrawn even when the value did not move, which replaces any other text in the field.
    showGridCell(dialog, grid, cell);
}

void takeGridText(HWND dialog, const GridEditor& grid, int cell) {
    char text[TextSize] = {};
    GetDlgItemText(dialog, valueId(grid, cell), text, sizeof text);
    char shown[TextSize];
    const unsigned before = grid.value(cell);
    fieldValueText(grid.values(cell), before, shown, sizeof shown);
    if (std::string_view(shown) == text) return; // as it was: a value beyond the range stays
    unsigned typed = 0;
    // Rejected text leaves the value untouched, and the redraw below puts the old text back.
    if (!typedFieldValue(grid.values(cell), text, typed))
        MessageBeep(0);
    else if (typed != before)
        grid.change(dialog, cell, typed);
    showGridCell(dialog, grid, cell);
}

bool gridCommand(HWND dialog, const GridEditor& grid, int id, int notification) {
    const int cell = gridCellOf(grid, id);
    if (cell < 0) return false;
    switch ((id - grid.base) % ControlsPerCell) {
    case MinusButton: stepGridCell(dialog, grid, cell, FieldStep::Down); break;
    case PlusButton: stepGridCell(dialog, grid, cell, FieldStep::Up); break;
    default:
        if (notification == EN_KILLFOCUS) takeGridText(dialog, grid, cell);
        break;
    }
    return true;
}

bool gridKey(HWND dialog, const GridEditor& grid, int key, LPARAM flags) {
    const int cell = focusedGridCell(dialog, grid);
    // F6 is tested before the focus check, so it also works when no value has the focus.
    if (key == VK_F1 + 5) {
        focusCell(dialog, grid, otherGroupCell(grid, cell, !(flags & KF_SHIFT)));
        return true;
    }
    // Keys with Ctrl or Alt are left to the caller.
    if (cell < 0 || (flags & (KF_CONTROL | KF_ALT))) return false;
    FieldStep step{};
    switch (key) {
    case VK_RETURN:
        takeGridText(dialog, grid, cell);
        // Selects the whole text again, so the next typing replaces it.
        SendDlgItemMessage(dialog, valueId(grid, cell), EM_SETSEL, 0, makeLParam(0, -1));
        return true;
    case VK_UP: step = FieldStep::Up; break;
    case VK_DOWN: step = FieldStep::Down; break;
    case VK_PRIOR: step = FieldStep::PageUp; break;
    case VK_NEXT: step = FieldStep::PageDown; break;
    case VK_HOME: step = FieldStep::Lowest; break;
    case VK_END: step = FieldStep::Highest; break;
    default: return false;
    }
    takeGridText(dialog, grid, cell); // a value typed and not yet taken is stepped from
    stepGridCell(dialog, grid, cell, step);
    SendDlgItemMessage(dialog, valueId(grid, cell), EM_SETSEL, 0, makeLParam(0, -1));
    return true;
}
