// SPDX-License-Identifier: GPL-3.0-or-later
// The tones of the instrument's internal set (card 0) and of the fifteen SN-U110 cards
// (1-15), as their published lists name them, not checked against a unit: every fact
// lives in the table of the .cpp, one edit from a correction. A tone card file holds
// 12 characters of name and of type, so the names are shortened to fit it.
#pragma once

#include <cstddef>
#include <string>

constexpr int ToneCardCount = 16; // the internal tones and cards 1-15

struct ToneCardNames {
    int card;
    const char* title;        // as published
    const char* type;         // the file's type field of each tone: the card, shortly
    const char* const* names; // in list order, as published
    std::size_t count;
};

extern const ToneCardNames ToneCardTable[ToneCardCount]; // by card

constexpr std::size_t ToneTextSize = 12; // of a name or type in a tone card file
constexpr char RhythmSetupType[] = "Rhythm Setup";

// A published name brought to 12 characters: the set-up mark taken off, then the
// abbreviations of the .cpp tried in turn until it fits.
std::string shortToneName(const std::string& published);
bool isRhythmSetupTone(const std::string& published);
