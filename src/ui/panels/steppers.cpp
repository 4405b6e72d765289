// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/panels/steppers.h"

#include <cstdio>
#include <cstdlib>

#include "midi/roland_link.h"
#include "model/display_tables.h"
#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "ui/midi/instrument_link.h"
#include "ui/panels/panel_framework.h"

namespace {

// The tables hold Count entries, so the highest index a button may reach is one less; the arrows
// stop there.
constexpr int BenderLowerLast = BenderLowerCount - 1;
constexpr int SensitivityLast = SensitivityCount - 1;

void showNumber(HWND panel, int fieldId, int shown) {
    // Twelve characters hold the longest 32-bit number, eleven with its minus sign, and the
    // terminator.
    char text[12];
    std::snprintf(text, sizeof text, "%3d", shown);
    SetDlgItemText(panel, fieldId, text);
}

// The byte steps only towards a limit it has not reached; the clamp then catches one that was
// already outside. With max 100, a byte of 120 ends at 100 after +, - or no step at all, and with
// k 50 the field shows 50. The byte must be stored before autoSendHook, which gets only the
// offset.
void stepClamped(HWND panel, bool plus, bool minus, int fieldId, int offset, int k, int max,
                 int min) {
    std::uint8_t& b = timbreBlock.bytes[offset];
    if (plus && b < max) ++b;
    if (minus && b > min) --b;
    b = static_cast<std::uint8_t>(clampToRange(b, min, max));
    showNumber(panel, fieldId, b - k);
    autoSendHook(offset);
}

// An index beyond the table, from a file or the instrument, shows as its number and
// is kept by a refresh; either button steps it into the table.
void stepIndex(HWND panel, int pressedId, int fieldId, int offset, int last,
               std::int16_t (*shown)(std::uint8_t)) {
    std::uint8_t& b = timbreBlock.bytes[offset];
    const bool plus = pressedId == fieldId + 1;
    const bool minus = pressedId == fieldId - 1;
    if (plus && b < last) ++b;
    if (minus && b > 0) --b;
    // Without a press the byte stays as it was. With last 15, a byte of 40 becomes 15 on either
    // button: + does not step it, - makes it 39, and the clamp does the rest.
    if (plus || minus) b = static_cast<std::uint8_t>(clampToRange(b, 0, last));
    showNumber(panel, fieldId, shown(b));
    autoSendHook(offset);
}

} // namespace

int clampToRange(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

void stepParameter(HWND panel, int pressedId, int fieldId, int offset, int k, int max, int min) {
    stepClamped(panel, pressedId == fieldId + 1, pressedId == fieldId - 1, fieldId, offset, k, max,
                min);
}

void scrollParameter(HWND panel, int scrollCode, int fieldId, int offset, int k, int max, int min) {
    stepClamped(panel, scrollCode == SB_LINEUP, scrollCode == SB_LINEDOWN, fieldId, offset, k, max,
                min);
}

void stepBenderLower(HWND panel, int pressedId, int fieldId, int offset) {
    stepIndex(panel, pressedId, fieldId, offset, BenderLowerLast, benderLowerShown);
}

void stepSensitivity(HWND panel, int pressedId, int fieldId, int offset) {
    stepIndex(panel, pressedId, fieldId, offset, SensitivityLast, sensitivityShown);
}

void autoSendHook(int offset) {
    // While panelsQuiet is set, a refresh still clamps and shows but sends nothing.
    if (editState.autoSend == 1 && !panelsQuiet)
        sendParameter(instrumentLink(), editState.selectedPart, offset);
}

int readFieldNumber(HWND panel, int fieldId, int characters) {
    char text[16] = {};
    // The count includes the terminator, so characters may be at most 15 here. With 3, a field of
    // "1234" reads as 123.
    GetDlgItemText(panel, fieldId, text, characters + 1);
    return std::atoi(text);
}
