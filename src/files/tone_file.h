// SPDX-License-Identifier: GPL-3.0-or-later
// Tone card files: the names and types of one card's 128 tones, the in-memory
// ToneTable the tone file editor works on, and the creation of a new file.
#pragma once

#include <cstdint>

constexpr int ToneCount = 128;
constexpr int ToneFieldSize = 12;                // bytes of a name or type field in the file
constexpr int ToneSlotSize = ToneFieldSize + 1;  // in memory: the text and its zero byte
constexpr long ToneHeaderSize = 7;               // first seven characters of the file's name
constexpr long ToneNamesOffset = ToneHeaderSize; // name of tone t at + 12·t
constexpr long ToneTypesOffset = ToneNamesOffset + ToneCount * ToneFieldSize; // type at + 12·t
constexpr long ToneFileSize = ToneTypesOffset + ToneCount * ToneFieldSize;
constexpr int ToneFileNameSize = 13; // a full 8.3 name and its zero byte

// One tone card file in memory; it keeps its contents between runs of the editor.
struct ToneTable {
    char names[ToneCount][ToneSlotSize];
    char types[ToneCount][ToneSlotSize];
};

extern ToneTable toneTable;

// "tone" + the card number in decimal + ".dat": card 3 is tone3.dat.
void toneFileName(std::uint8_t card, char out[ToneFileNameSize]);

// Fills the ToneTable from the file; false (table unchanged) when it cannot be
// opened. Slots a short file does not reach become empty texts.
bool readToneFile(const char* name);

// Writes the ToneTable into the existing file after its header. A file that
// cannot be opened for writing, or a failed write, is reported (error 16): false.
bool writeToneFile(const char* name);

// Creates a new tone card file from the card character typed (the first
// character of cardText; empty gives tone.dat), filled with spaces. False and
// error 4 when a file of that name exists or the name is refused; false and
// error 16 when the new file cannot be filled. No file but the new one is made
// or touched, and nothing is left behind on failure.
bool createToneFile(const char* cardText);

// Name and type of tone (0..127) of card, read from its file, each up to its
// first zero byte or 12 characters. False (both texts empty) when the file
// cannot be read or the tone is out of range; nothing is reported.
bool readToneInfo(std::uint8_t card, int tone, char name[ToneSlotSize], char type[ToneSlotSize]);
