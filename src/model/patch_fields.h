// SPDX-License-Identifier: GPL-3.0-or-later
// A patch: the multi-timbral set-up of the six parts and the rhythm part, 160 nibbles
// packed (instrument_areas.h), and the table of its parameters: where each lies in the
// packed form, at which per-parameter address, its range and how it is shown. A patch
// keeps its 160 nibbles as they came; only the fields below are ever changed.
#pragma once

#include <cstdint>

#include "model/instrument_areas.h"

struct PackedPatch {
    std::uint8_t nibbles[PackedPatchSize];
};

constexpr int PatchNameLength = 12; // characters, in nibbles 0-23, low nibble first
constexpr int PatchWordsOffset = 2 * PatchNameLength;
constexpr int PatchPartsNibble = 60; // part p's four words at 60 + 16 (p - 1)
constexpr int PatchPartNibbles = 16;

enum class PatchShown : std::uint8_t {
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

struct PatchField {
    const char* name;
    std::uint8_t address; // cc of 10 04 cc; for a part, i of 10 05 (16 (p - 1) + i)
    std::uint8_t word;    // after the name (common) or of the part's four words
    std::uint8_t lowBit;
    std::uint8_t width;
    std::uint8_t min; // the editor's range; the instrument may hold values beyond it
    std::uint8_t max;
    PatchShown shown;
    const char* const* names; // for Choice
    std::uint8_t nameCount;
};

constexpr int PatchCommonFieldCount = 24;
constexpr int PatchPartFieldCount = 13;
extern const PatchField PatchCommonFields[PatchCommonFieldCount];
extern const PatchField PatchPartFields[PatchPartFieldCount]; // in the order of i

// Common fields and part fields (part 1..6) read from and written into the packed form.
unsigned patchCommonValue(const PackedPatch& patch, const PatchField& field);
void setPatchCommonValue(PackedPatch& patch, const PatchField& field, unsigned value);
unsigned patchPartValue(const PackedPatch& patch, int part, const PatchField& field);
void setPatchPartValue(PackedPatch& patch, int part, const PatchField& field, unsigned value);

// The per-parameter area (10 04 00 on, offset as in instrument_areas.h) as a view of the
// packed form: name nibbles at cc 00-17, then one byte per field. An offset that holds
// no parameter reads as false and takes no write.
bool patchParameterByte(const PackedPatch& patch, int offset, std::uint8_t& byte);
bool setPatchParameterByte(PackedPatch& patch, int offset, std::uint8_t byte);

// The field at a per-parameter offset, and which part (0 for the common ones).
const PatchField* patchFieldAt(int offset, int& part);
int patchFieldOffset(const PatchField& field, int part); // part 0 for a common field

// The 12 characters of the name, trailing blanks kept; bytes outside 0x20..0x7E as '?'.
void patchName(const PackedPatch& patch, char out[PatchNameLength + 1]);
void setPatchName(PackedPatch& patch, const char* text); // padded with blanks

// The value as the instrument's front panel would show it.
void patchValueText(const PatchField& field, unsigned value, char* out, int size);
