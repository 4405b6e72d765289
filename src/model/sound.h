// SPDX-License-Identifier: GPL-3.0-or-later
// One sound as a file or the instrument held it, for the collection: a timbre (a library
// record's 50-byte block, or the 64 packed nibbles of the memory or a dump), a patch or a
// rhythm set-up (their packed nibbles), every byte as it came, with the name it was
// seen under and where in its file or the instrument it stood.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class SoundKind : std::uint8_t { Timbre = 0, Patch = 1, Rhythm = 2 };
enum class SoundForm : std::uint8_t {
    TimbreBlock = 0,  // 50 bytes, one per parameter
    PackedTimbre = 1, // 64 nibbles
    PackedPatch = 2,  // 160 nibbles
    PackedRhythm = 3, // 1568 nibbles
};
constexpr int SoundFormCount = 4;

struct Sound {
    SoundForm form = SoundForm::TimbreBlock;
    std::vector<std::uint8_t> data;
    std::string name; // as it was seen: a record's name, or the sound's own
    int place = 0;    // 0-based record or slot
};

// What a file held: its sounds, and how many things in it were skipped as not ours.
struct SoundFile {
    std::vector<Sound> sounds;
    int skipped = 0;
};

SoundKind soundKind(SoundForm form);
int soundFormSize(SoundForm form);
const char* soundKindName(SoundKind kind); // "timbre", "patch", "rhythm set-up"

// What the sound is, its name left out: for a timbre the values of block bytes 24-49
// (a packed timbre unpacked), for a patch and a rhythm set-up the value of each field of
// their tables in table order. Bits no parameter names play no part. Empty when the
// data are not of the form's size.
std::vector<std::uint8_t> soundValues(const Sound& sound);

// The sound's own name (its nibbles 0-23), trailing blanks cut; bytes outside
// 0x20..0x7E as '?'.
std::string soundOwnName(const Sound& sound);
