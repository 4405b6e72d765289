// SPDX-License-Identifier: GPL-3.0-or-later
// The 50-byte edit buffer and the table that describes each of its bytes.
#pragma once

#include <cstdint>

constexpr int TimbreSize = 50;
constexpr int TimbreNameLength = 12; // characters of the name packed into bytes 0-23

// Byte n is the instrument's parameter at offset n of a part's timbre area, so the
// block travels unchanged in a DT1 message and as the payload of a library record.
struct TimbreBlock {
    std::uint8_t bytes[TimbreSize];
};

extern TimbreBlock timbreBlock; // the one edit buffer, zero at start

// How the panels show a stored byte.
enum class Display : std::uint8_t {
    NameNibble,    // half of a name character; shown through the name field
    Offset,        // shown = stored - displayOffset
    BenderLower,   // shown = BenderLowerSteps[stored]
    Sensitivity,   // shown = SensitivitySteps[stored]
    Waveform,      // shown = WaveformNames[stored]
    ScrollPosition // shown as a scroll bar position (= stored)
};

struct ParameterInfo {
    std::uint8_t offset;
    const char* field;
    std::uint8_t min; // the range the editing operations keep the byte in
    std::uint8_t max;
    Display display;
    std::int8_t displayOffset; // k of the Offset display; 0 otherwise
};

extern const ParameterInfo ParameterTable[TimbreSize]; // indexed by offset

// The timbre's own name: character i in bytes 2i (low half) and 2i + 1 (high half).
void packName(const char* text);
void unpackName(char out[TimbreNameLength + 1]); // 12 characters, trailing blanks kept
