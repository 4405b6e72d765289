// SPDX-License-Identifier: GPL-3.0-or-later
// What the patch and rhythm set-up fields share: a value's range in the editor, how the
// instrument shows it, how a typed value is read and where a step takes it. The
// instrument may hold values beyond the range; they are shown and kept until changed.
#pragma once

#include <cstdint>

enum class FieldShown : std::uint8_t {
    Number,     // the value as it is
    OneBased,   // value + 1 (timbre number, rhythm set-up)
    Channel,    // 1..16, 16 = OFF
    Note,       // note name, 60 = C4
    Choice,     // names[value]; a value past the names is shown as a number
    Feedback,   // value - 32
    Controller, // 0-5 CC 0-5, 6-30 CC 7-31, 31-62 CC 64-95, 63 Off
    Pan,        // 0-6, 7 centre, 8-14, 15 Random
    OnOff,      // 0 Off, 1 On
};

struct FieldValues {
    std::uint8_t min;
    std::uint8_t max;
    FieldShown shown;
    const char* const* names; // for Choice
    std::uint8_t nameCount;
};

template <typename Field> constexpr FieldValues fieldValues(const Field& field) {
    return {field.min, field.max, field.shown, field.names, field.nameCount};
}

// The value as the instrument's front panel would show it.
void fieldValueText(const FieldValues& field, unsigned value, char* out, int size);

// A value typed in the field's own terms (what fieldValueText shows, any case, or the
// number a choice or a note stands for), brought into the range. False when the text
// means no value of the field.
bool typedFieldValue(const FieldValues& field, const char* text, unsigned& value);

enum class FieldStep : std::uint8_t { Down, Up, PageDown, PageUp, Lowest, Highest };

// A page is a tenth of the range. A step from beyond the range lands at its nearer end;
// a step from a controller's Off goes to the first controller.
unsigned steppedFieldValue(const FieldValues& field, unsigned value, FieldStep step);
