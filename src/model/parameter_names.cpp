// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/parameter_names.h"

#include <cstdio>

#include "model/display_tables.h"
#include "model/printable_text.h"

namespace {

// Bytes 24-49, in the words of the panels' labels.
constexpr const char* ByteNames[TimbreSize - NameBytes] = {
    "Tone Card",
    "Tone nr",
    "Level",
    "Velocity Sens.",
    "Ch. Pressure Sens.",
    "Attack",
    "Decay",
    "Sustain",
    "Release",
    "Pitch Shift Coarse",
    "Pitch Shift Fine",
    "Bender Rng Lower",
    "Bender Rng Upper",
    "Ch. Aftert. Sens.",
    "Poly Aftert. Sens.",
    "Autobend Depth",
    "Autobend Rate",
    "Detune Depth",
    "Vib. Rate",
    "Waveform",
    "Vib. depth",
    "Delay time",
    "Rise Time",
    "Mod. depth",
    "Chann. after",
    "Poly after.",
};

} // namespace

// offset must stay below TimbreSize. Past the name the index counts from byte 24, so 42 gives
// entry 18, "Vib. Rate".
const char* parameterName(int offset) {
    return offset < NameBytes ? "Name" : ByteNames[offset - NameBytes];
}

// Feeding the result back in as offset walks a block one parameter at a time: 0 goes to 24, then
// one byte a step.
int parameterEnd(int offset) {
    return offset < NameBytes ? NameBytes : offset + 1;
}

std::string shownParameter(const TimbreBlock& block, int offset) {
    if (offset < NameBytes) {
        char name[TimbreNameLength + 1];
        // Low nibble first: bytes 1 and 4 give 16 * 4 + 1 = 65, an "A". The remainder keeps the
        // sum within one byte when a stored byte is more than a nibble.
        for (int i = 0; i < TimbreNameLength; ++i)
            name[i] = static_cast<char>((16u * block.bytes[2 * i + 1] + block.bytes[2 * i]) % 256);
        name[TimbreNameLength] = '\0';
        char shown[TimbreNameLength + 1];
        copyPrintable(shown, sizeof shown, name);
        return std::string("\"") + shown + "\"";
    }
    const std::uint8_t stored = block.bytes[offset];
    // A stored waveform at or past WaveformCount has no name to index, so it falls through to the
    // number.
    if (ParameterTable[offset].display == Display::Waveform && stored < WaveformCount)
        return WaveformNames[stored];
    char text[12];
    std::snprintf(text, sizeof text, "%d", shownValue(offset, stored));
    return text;
}
