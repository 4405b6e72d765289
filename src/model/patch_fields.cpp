// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/patch_fields.h"

#include <cstring>

#include "model/packed_words.h"

namespace {

constexpr std::uint8_t Nibble = 0x0F;
constexpr int NibbleBits = 4;

// Common words start right after the name: word 3 begins at nibble 24 + 12 = 36, and word 8, the
// last, ends at 59, just before the parts.
PackedBits commonBits(const PatchField& field) {
    return {PatchWordsOffset + 4 * field.word, field.lowBit, field.width};
}

// part counts from 1: word 1 of part 3 begins at 60 + 32 + 4 = 96. Part 0 would land at 44, among
// the common words.
PackedBits partBits(int part, const PatchField& field) {
    return {PatchPartsNibble + PatchPartNibbles * (part - 1) + 4 * field.word, field.lowBit,
            field.width};
}

} // namespace

unsigned patchCommonValue(const PackedPatch& patch, const PatchField& field) {
    return packedBits(patch.nibbles, commonBits(field));
}

void setPatchCommonValue(PackedPatch& patch, const PatchField& field, unsigned value) {
    setPackedBits(patch.nibbles, commonBits(field), value);
}

unsigned patchPartValue(const PackedPatch& patch, int part, const PatchField& field) {
    return packedBits(patch.nibbles, partBits(part, field));
}

void setPatchPartValue(PackedPatch& patch, int part, const PatchField& field, unsigned value) {
    setPackedBits(patch.nibbles, partBits(part, field), value);
}

// part is set even when the result is null, so callers must test the pointer first. Name offsets
// give null too; the byte functions below handle them before calling this.
const PatchField* patchFieldAt(int offset, int& part) {
    part = 0;
    if (offset < 0 || offset >= PatchParametersSize) return nullptr;
    if (offset < PatchPartsOffset) {
        // The addresses jump from 0x28 to 0x60, so a common field is searched for, not indexed.
        for (const PatchField& field : PatchCommonFields)
            if (field.address == offset) return &field;
        return nullptr;
    }
    part = (offset - PatchPartsOffset) / PatchPartStride + 1;
    const int index = (offset - PatchPartsOffset) % PatchPartStride;
    // A part's addresses equal its table indexes; those from 13 up to the next part hold no field.
    return index < PatchPartFieldCount ? &PatchPartFields[index] : nullptr;
}

int patchFieldOffset(const PatchField& field, int part) {
    return part == 0 ? field.address
                     : PatchPartsOffset + PatchPartStride * (part - 1) + field.address;
}

// byte is left as it was when the result is false.
bool patchParameterByte(const PackedPatch& patch, int offset, std::uint8_t& byte) {
    if (offset >= 0 && offset < PatchWordsOffset) {
        byte = patch.nibbles[offset] & Nibble;
        return true;
    }
    int part = 0;
    const PatchField* field = patchFieldAt(offset, part);
    if (!field) return false;
    byte = static_cast<std::uint8_t>(part == 0 ? patchCommonValue(patch, *field)
                                               : patchPartValue(patch, part, *field));
    return true;
}

bool setPatchParameterByte(PackedPatch& patch, int offset, std::uint8_t byte) {
    if (offset >= 0 && offset < PatchWordsOffset) {
        // Only the low nibble is replaced; the byte's upper four bits stay as they came.
        patch.nibbles[offset] =
            static_cast<std::uint8_t>((patch.nibbles[offset] & ~Nibble) | (byte & Nibble));
        return true;
    }
    int part = 0;
    const PatchField* field = patchFieldAt(offset, part);
    if (!field) return false;
    // The field's min and max are not applied here. A byte too wide loses its upper bits: 0x21
    // into a 5-bit field stores 1.
    if (part == 0)
        setPatchCommonValue(patch, *field, byte);
    else
        setPatchPartValue(patch, part, *field, byte);
    return true;
}

void patchName(const PackedPatch& patch, char out[PatchNameLength + 1]) {
    packedName(patch.nibbles, PatchNameLength, out);
}

// Text past 12 characters is dropped, and an empty text gives twelve blanks.
void setPatchName(PackedPatch& patch, const char* text) {
    const std::size_t length = std::strlen(text);
    for (int i = 0; i < PatchNameLength; ++i) {
        const auto code =
            static_cast<unsigned char>(static_cast<std::size_t>(i) < length ? text[i] : ' ');
        // "A" (0x41) goes in as 1, then 4. These offsets stay within 0-23, where a write is always
        // taken, so the results need no test.
        setPatchParameterByte(patch, 2 * i, code & Nibble);
        setPatchParameterByte(patch, 2 * i + 1, static_cast<std::uint8_t>(code >> NibbleBits));
    }
}
