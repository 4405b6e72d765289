// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/panels/stepper_rows.h"

#include "model/timbre_block.h"
#include "ui/panels/panel_edits.h"
#include "ui/panels/steppers.h"

namespace {

constexpr int NoButton = 0;

const StepperRow* rowOfControl(std::span<const StepperRow> rows, int controlId) {
    for (const StepperRow& row : rows)
        if (controlId >= row.fieldId - 1 && controlId <= row.fieldId + 1) return &row;
    return nullptr;
}

void runStepper(HWND panel, const StepperRow& row, int pressedId) {
    const ParameterInfo& info = ParameterTable[row.offset];
    switch (row.stepper) {
    case Stepper::Numeric:
        stepParameter(panel, pressedId, row.fieldId, row.offset, info.displayOffset, info.max,
                      info.min);
        break;
    case Stepper::BenderLower: stepBenderLower(panel, pressedId, row.fieldId, row.offset); break;
    case Stepper::Sensitivity: stepSensitivity(panel, pressedId, row.fieldId, row.offset); break;
    }
}

// The typed number plus k, kept in range, so that the block never holds a value
// the parameter cannot take, not even while the field still has the focus.
void takeTypedValue(HWND panel, const StepperRow& row) {
    const ParameterInfo& info = ParameterTable[row.offset];
    const int typed = readFieldNumber(panel, row.fieldId, TypedCharacters);
    timbreBlock.bytes[row.offset] =
        static_cast<std::uint8_t>(clampToRange(typed + info.displayOffset, info.min, info.max));
}

} // namespace

bool rowCommand(HWND panel, std::span<const StepperRow> rows, int controlId, int code) {
    const StepperRow* row = rowOfControl(rows, controlId);
    if (!row) return false;
    if (controlId != row->fieldId) {
        if (code == BN_CLICKED) {
            runStepper(panel, *row, controlId);
            editEnded();
        }
        return true;
    }
    if (row->stepper != Stepper::Numeric) return true; // filled only by the panel
    takeTypedValue(panel, *row);
    // The field's own number steps nothing: the commit shows and sends.
    if (code == EN_KILLFOCUS) {
        runStepper(panel, *row, row->fieldId);
        editEnded();
    }
    return true;
}

void refreshRows(HWND panel, std::span<const StepperRow> rows) {
    for (const StepperRow& row : rows)
        runStepper(panel, row, NoButton);
}
