// SPDX-License-Identifier: GPL-3.0-or-later
// The stepper operations through which the Level, Pitch and Name/Tone panels
// change one byte of the TimbreBlock: step it, keep it in range, show it with
// "%3d" in the field and, while Auto-Send is on, send it.
#pragma once

#include "platform/window_system.h"

// The - button is fieldId - 1 and the + button fieldId + 1; any other pressedId
// steps nothing but still clamps, shows and sends. Shown is the byte - k.
void stepParameter(HWND panel, int pressedId, int fieldId, int offset, int k, int max, int min);
// The same for a scroll bar beside the field: line up is +, line down is -.
void scrollParameter(HWND panel, int scrollCode, int fieldId, int offset, int k, int max, int min);
// An index 0-15 shown through BenderLowerSteps, and 0-27 through SensitivitySteps.
void stepBenderLower(HWND panel, int pressedId, int fieldId, int offset);
void stepSensitivity(HWND panel, int pressedId, int fieldId, int offset);

// While Auto-Send is on, the byte at offset goes to the selected part.
void autoSendHook(int offset);

// Of a typed number only the first three characters of the field count.
constexpr int TypedCharacters = 3;

// The number in the first characters of a field, read like the standard decimal
// conversion: blanks, an optional sign, digits; no digits give 0.
int readFieldNumber(HWND panel, int fieldId, int characters);

// value brought into [min, max].
int clampToRange(int value, int min, int max);
