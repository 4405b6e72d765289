// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of - button, field and + button of the Level and Pitch panels: what
// a click, a typed value and a refresh do to a row's byte.
#pragma once

#include <cstdint>
#include <span>

#include "platform/window_system.h"

enum class Stepper : std::uint8_t {
    Numeric,     // stepParameter, range and k from ParameterTable; the field takes typing
    BenderLower, // stepBenderLower; read-only field
    Sensitivity, // stepSensitivity; read-only field
};

struct StepperRow {
    int fieldId; // the - button is fieldId - 1, the + button fieldId + 1
    int offset;
    Stepper stepper;
};

// WM_COMMAND from a control of the rows: a click steps; a typing field commits
// on losing the focus and has the byte follow its text on every other
// notification. False for a control of no row.
bool rowCommand(HWND panel, std::span<const StepperRow> rows, int controlId, int code);

// PanelRefresh: every row through its stepper with no button pressed, in order.
void refreshRows(HWND panel, std::span<const StepperRow> rows);
