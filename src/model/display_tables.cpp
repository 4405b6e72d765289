// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/display_tables.h"

#include <cstdio>

#include "model/timbre_block.h"

// Turns stored parameter bytes into what a panel shows. shownValue picks the conversion from the
// ParameterTable entry at the offset and uses the two step tables through their bounds-checked
// functions; waveformText stands apart because its result is text. The last two entries here are
// both 0, so indices 14 and 15 show alike.
const std::int16_t BenderLowerSteps[BenderLowerCount] = {-36, -24, -12, -11, -10, -9, -8, -7,
                                                         -6,  -5,  -4,  -3,  -2,  -1, 0,  0};

// Index 14 is the zero point; 26 and 27 both show 12.
const std::int16_t SensitivitySteps[SensitivityCount] = {
    -36, -24, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1,
    0,   1,   2,   3,   4,   5,  6,  7,  8,  9,  10, 11, 12, 12};

// "Triangular" with its terminator fills all 11 characters of a row.
const char WaveformNames[WaveformCount][WaveformNameSize] = {
    "Triangular", "Sine",    "Square",  "Saw Up",  "Saw Down", "Trill 1",
    "Trill 2",    "Random1", "Random2", "Random3", "Random4"};

std::int16_t benderLowerShown(std::uint8_t index) {
    return index < BenderLowerCount ? BenderLowerSteps[index] : index;
}

std::int16_t sensitivityShown(std::uint8_t index) {
    return index < SensitivityCount ? SensitivitySteps[index] : index;
}

void waveformText(std::uint8_t index, char out[WaveformNameSize]) {
    if (index < WaveformCount)
        std::snprintf(out, WaveformNameSize, "%s", WaveformNames[index]);
    else
        std::snprintf(out, WaveformNameSize, "%d", index);
}

int shownValue(int offset, std::uint8_t stored) {
    const ParameterInfo& info = ParameterTable[offset];
    switch (info.display) {
    // Computed as int, so the result can go below zero: stored 10 with a displayOffset of 12 shows
    // -2.
    case Display::Offset: return stored - info.displayOffset;
    case Display::BenderLower: return benderLowerShown(stored);
    case Display::Sensitivity: return sensitivityShown(stored);
    case Display::NameNibble:
    case Display::Waveform:
    case Display::ScrollPosition: return stored;
    }
    return stored;
}
