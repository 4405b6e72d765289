// SPDX-License-Identifier: GPL-3.0-or-later
// The display tables of the table-shown bytes, and the display conversion.
#pragma once

#include <cstdint>

constexpr int BenderLowerCount = 16;
constexpr int SensitivityCount = 28;
constexpr int WaveformCount = 11;
constexpr int WaveformNameSize = 11;

extern const std::int16_t BenderLowerSteps[BenderLowerCount];
extern const std::int16_t SensitivitySteps[SensitivityCount];
extern const char WaveformNames[WaveformCount][WaveformNameSize];

// Only a timbre from a file or the instrument can hold an index beyond a table (its
// bit field is wider); such an index shows as its number, so no read leaves the table.
std::int16_t benderLowerShown(std::uint8_t index);
std::int16_t sensitivityShown(std::uint8_t index);
void waveformText(std::uint8_t index, char out[WaveformNameSize]); // the name, or the number

// The number a panel shows for the byte at offset holding stored: stored - k for
// the Offset and ScrollPosition bytes, the table entry for BenderLower and
// Sensitivity. Name nibbles and the waveform (shown as a text) give the stored value.
int shownValue(int offset, std::uint8_t stored);
