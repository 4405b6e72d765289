// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/timbre_block.h"

// Holds the one edit buffer, the table of its 50 parameters, and the conversion between the name
// in its first 24 bytes and plain text. packName and unpackName work directly on this shared
// buffer, so a caller's name goes to or comes from whatever timbre is being edited.
TimbreBlock timbreBlock;

namespace {

constexpr ParameterInfo nibble(std::uint8_t offset) {
    return {offset, "nameNibbles", 0, 15, Display::NameNibble, 0};
}

} // namespace

// Row n must describe byte n. Stored limits become shown ones by subtracting the last column:
// pitchCoarse 8 to 56 less 32 reads -24 to +24, and toneNumber 0 to 127 less -1 reads 1 to 128.
const ParameterInfo ParameterTable[TimbreSize] = {
    nibble(0),
    nibble(1),
    nibble(2),
    nibble(3),
    nibble(4),
    nibble(5),
    nibble(6),
    nibble(7),
    nibble(8),
    nibble(9),
    nibble(10),
    nibble(11),
    nibble(12),
    nibble(13),
    nibble(14),
    nibble(15),
    nibble(16),
    nibble(17),
    nibble(18),
    nibble(19),
    nibble(20),
    nibble(21),
    nibble(22),
    nibble(23),
    {24, "toneCard", 0, 31, Display::Offset, 0}, // the packed form's five bits
    {25, "toneNumber", 0, 127, Display::Offset, -1},
    {26, "timbreLevel", 0, 127, Display::Offset, 0},
    {27, "velocitySens", 1, 15, Display::Offset, 8},
    {28, "chPressureSens", 1, 15, Display::Offset, 8},
    {29, "envAttack", 1, 15, Display::Offset, 8},
    {30, "envDecay", 1, 15, Display::Offset, 8},
    {31, "envSustain", 1, 15, Display::Offset, 8},
    {32, "envRelease", 1, 15, Display::Offset, 8},
    {33, "pitchCoarse", 8, 56, Display::Offset, 32},
    {34, "pitchFine", 14, 114, Display::Offset, 64},
    {35, "benderLower", 0, 15, Display::BenderLower, 0},
    {36, "benderUpper", 0, 12, Display::Offset, 0},
    {37, "chAftertouchSens", 0, 27, Display::Sensitivity, 0},
    {38, "polyAftertouchSens", 0, 27, Display::Sensitivity, 0},
    {39, "autobendDepth", 0, 27, Display::Sensitivity, 0},
    {40, "autobendRate", 0, 15, Display::Offset, 0},
    {41, "detuneDepth", 0, 15, Display::Offset, 0},
    {42, "vibRate", 0, 63, Display::ScrollPosition, 0},
    {43, "vibWaveform", 0, 10, Display::Waveform, 0},
    {44, "vibDepth", 0, 15, Display::ScrollPosition, 0},
    {45, "vibDelay", 0, 15, Display::ScrollPosition, 0},
    {46, "vibRise", 0, 15, Display::ScrollPosition, 0},
    {47, "vibModDepth", 0, 15, Display::ScrollPosition, 0},
    {48, "vibChAfter", 0, 15, Display::ScrollPosition, 0},
    {49, "vibPolyAfter", 0, 15, Display::ScrollPosition, 0},
};

void packName(const char* text) {
    bool ended = false;
    for (int i = 0; i < TimbreNameLength; ++i) {
        // Once the end is met, text is not read again; the rest is filled with blanks, and
        // characters past the twelfth are dropped.
        if (!ended && text[i] == '\0') ended = true;
        // Unsigned, so codes from 128 up split into halves of 0 to 15 instead of negative ones.
        const auto code = static_cast<unsigned char>(ended ? ' ' : text[i]);
        // 'A' is 65: 65 % 16 = 1 goes here, 65 / 16 = 4 into the next byte.
        timbreBlock.bytes[2 * i] = code % 16;
        timbreBlock.bytes[2 * i + 1] = code / 16;
    }
}

void unpackName(char out[TimbreNameLength + 1]) {
    for (int i = 0; i < TimbreNameLength; ++i) {
        const unsigned code = 16u * timbreBlock.bytes[2 * i + 1] + timbreBlock.bytes[2 * i];
        // The remainder keeps the code within one byte even if a stored half exceeds 15.
        out[i] = static_cast<char>(code % 256);
    }
    out[TimbreNameLength] = '\0';
}
