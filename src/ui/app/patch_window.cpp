// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/patch_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "midi/roland_link.h"
#include "model/patch_fields.h"
#include "program/edit_state.h"
#include "resources/patch_layout.h"
#include "resources/resource_ids.h"
#include "ui/app/memory_names.h"
#include "ui/app/patch_commands.h"
#include "ui/midi/instrument_link.h"

namespace {

constexpr unsigned SharedVoices = 30; // the seven reserves share them

PackedPatch edited() {
    PackedPatch patch{};
    std::copy(editedPatch.begin(), editedPatch.end(), patch.nibbles);
    return patch;
}

// The field a cell shows, and its part (0: a common field).
const PatchField* cellField(int column, int row, int& part) {
    part = 0;
    if (column == PatchGroupColumn) return &PatchCommonFields[PatchGroupRowField[row]];
    if (column == PatchRhythmColumn)
        return PatchRhythmRowField[row] < 0 ? nullptr
                                            : &PatchCommonFields[PatchRhythmRowField[row]];
    part = column + 1;
    return &PatchPartFields[row];
}

unsigned valueOf(const PackedPatch& patch, const PatchField& field, int part) {
    return part == 0 ? patchCommonValue(patch, field) : patchPartValue(patch, part, field);
}

void showCell(HWND dialog, const PackedPatch& patch, int column, int row) {
    int part = 0;
    const PatchField* field = cellField(column, row, part);
    if (!field) return;
    char text[24];
    patchValueText(*field, valueOf(patch, *field, part), text, sizeof text);
    SetDlgItemText(dialog, patchCellId(column, row, 1), text);
}

void showTimbreNames(HWND dialog, const PackedPatch& patch) {
    for (int part = 1; part <= PartAreaCount; ++part) {
        const auto timbre = static_cast<int>(patchPartValue(patch, part, PatchPartFields[0]));
        SetDlgItemText(dialog, PatchTimbreNameBase + part - 1, memoryTimbreName(timbre).c_str());
    }
}

void showReserve(HWND dialog, const PackedPatch& patch) {
    unsigned total = patchCommonValue(patch, PatchCommonFields[PatchRhythmRowField[1]]);
    for (int part = 1; part <= PartAreaCount; ++part)
        total += patchPartValue(patch, part, PatchPartFields[1]);
    char text[64];
    std::snprintf(text, sizeof text, "Voice reserve: %u of %u%s", total, SharedVoices,
                  total > SharedVoices ? "  ** more than the instrument has **" : "");
    SetDlgItemText(dialog, PatchReserveText, text);
}

void showAll(HWND dialog) {
    const PackedPatch patch = edited();
    char name[PatchNameLength + 1];
    patchName(patch, name);
    SendDlgItemMessage(dialog, PatchNameField, EM_LIMITTEXT, PatchNameLength, 0);
    SetDlgItemText(dialog, PatchNameField, name);
    for (int row = 0; row < PatchPartRows; ++row) {
        SetDlgItemText(dialog, PatchRowLabelBase + row, PatchPartFields[row].name);
        for (int column = 0; column < PatchColumns; ++column)
            showCell(dialog, patch, column, row);
    }
    for (int row = 0; row < PatchGroupRows; ++row) {
        SetDlgItemText(dialog, PatchGroupLabelBase + row,
                       PatchCommonFields[PatchGroupRowField[row]].name);
        showCell(dialog, patch, PatchGroupColumn, row);
    }
    showTimbreNames(dialog, patch);
    showReserve(dialog, patch);
}

// One per-parameter DT1, paced by the interface as every exchange is.
void autoSend(const PatchField& field, int part, unsigned value) {
    if (editState.autoSend != 1) return;
    const auto byte = static_cast<std::uint8_t>(value);
    sendParameters(instrumentLink(),
                   bulkAddress(BulkKind::PatchParameters, 0, patchFieldOffset(field, part)), &byte,
                   1);
}

// The name as typed, padded with blanks; with Auto-Send its 24 nibbles in one DT1.
void takeName(HWND dialog) {
    char text[PatchNameLength + 1] = {};
    GetDlgItemText(dialog, PatchNameField, text, sizeof text);
    PackedPatch patch = edited();
    const PackedPatch before = patch;
    setPatchName(patch, text);
    if (std::equal(std::begin(patch.nibbles), std::end(patch.nibbles), before.nibbles)) return;
    editedPatch.assign(std::begin(patch.nibbles), std::end(patch.nibbles));
    if (editState.autoSend != 1) return;
    sendParameters(instrumentLink(), bulkAddress(BulkKind::PatchParameters, 0, 0), patch.nibbles,
                   2 * PatchNameLength);
}

// A value beyond the range (from the instrument) is kept until a step brings it back.
void step(HWND dialog, int column, int row, bool up) {
    int part = 0;
    const PatchField* field = cellField(column, row, part);
    if (!field) return;
    PackedPatch patch = edited();
    unsigned value = valueOf(patch, *field, part);
    if (up && value < field->max) ++value;
    if (!up && value > field->min) --value;
    if (part == 0)
        setPatchCommonValue(patch, *field, value);
    else
        setPatchPartValue(patch, part, *field, value);
    editedPatch.assign(std::begin(patch.nibbles), std::end(patch.nibbles));
    showCell(dialog, patch, column, row);
    showTimbreNames(dialog, patch);
    showReserve(dialog, patch);
    autoSend(*field, part, value);
}

} // namespace

LRESULT patchBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: showAll(dialog); return 1;
    case WM_COMMAND: {
        const auto id = static_cast<int>(wParam);
        if (id == PatchNameField) {
            if (highWord(lParam) == EN_KILLFOCUS) takeName(dialog);
            return 1;
        }
        if (id == OkButton || id == CancelButton) {
            takeName(dialog); // Escape leaves the field without its focus going elsewhere
            EndDialog(dialog, 1);
            return 1;
        }
        const int cell = id - PatchCellBase;
        if (cell < 0 || cell >= 100 * (PatchGroupColumn + 1)) return 0;
        const int which = cell % 100 % 3;
        if (which != 1) step(dialog, cell / 100, cell % 100 / 3, which == 2);
        return 1;
    }
    }
    return 0;
}

void editPatchCommand() {
    if (editedPatch.empty()) readPatchCommand();
    if (editedPatch.empty()) return;
    DialogBox(editState.instance, "PATCHBOX", editState.mainWindow, patchBoxProc);
}
