// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "model/instrument_map.h"
#include "model/packed_timbre.h"

namespace {

// Addresses as the maker's map writes them, three 7-bit bytes.
struct AddressRow {
    AreaKind kind;
    // Counts from zero: parts run 0 to 5 in the rows below, memory timbres 0 to 127.
    int unit;
    int offset;
    // Most significant byte first; each holds 0x00 to 0x7F.
    std::uint8_t bytes[3];
};

class AreaAddresses : public ::testing::TestWithParam<AddressRow> {};

// Checks both directions from one row: kind, unit and offset give the address, its three bytes
// join back to the same address, and locateAddress recovers the place. The ASSERT stops the test
// before a place that was not found is compared.
TEST_P(AreaAddresses, CarryInSevenBitsAndAreFoundAgain) {
    const AddressRow& row = GetParam();
    const SysexAddress address = areaAddress(row.kind, row.unit, row.offset);
    std::uint8_t bytes[3];
    splitSysexAddress(address, bytes);
    EXPECT_EQ(0, std::memcmp(row.bytes, bytes, 3));
    EXPECT_EQ(address, joinSysexAddress(row.bytes));
    AreaPlace place{};
    ASSERT_TRUE(locateAddress(address, place));
    EXPECT_EQ(row.kind, place.kind);
    EXPECT_EQ(row.unit, place.unit);
    EXPECT_EQ(row.offset, place.offset);
}

// Rows take the first and last byte of each area and the carries between. Memory timbres lie 64
// bytes apart, so unit 1 starts at 00 40 and unit 2, at 128, carries to 01 00. The last byte is
// 127 * 64 + 63 = 8191, which is 3F 7F in sevens. Parts step the middle byte instead, leaving
// unused addresses after each one.
INSTANTIATE_TEST_SUITE_P(
    Map, AreaAddresses,
    ::testing::Values(AddressRow{AreaKind::PartParameters, 0, 0, {0x10, 0x10, 0x00}},
                      AddressRow{AreaKind::PartParameters, 5, 49, {0x10, 0x15, 0x31}},
                      AddressRow{AreaKind::PartPacked, 0, 0, {0x00, 0x10, 0x00}},
                      AddressRow{AreaKind::PartPacked, 5, 63, {0x00, 0x15, 0x3F}},
                      AddressRow{AreaKind::MemoryTimbre, 0, 0, {0x02, 0x00, 0x00}},
                      AddressRow{AreaKind::MemoryTimbre, 1, 0, {0x02, 0x00, 0x40}},
                      AddressRow{AreaKind::MemoryTimbre, 2, 0, {0x02, 0x01, 0x00}},
                      AddressRow{AreaKind::MemoryTimbre, 127, 63, {0x02, 0x3F, 0x7F}}));

TEST(AreaAddresses, PastTheEndOfEachAreaIsNoArea) {
    // Nearest misses: offset 50 in a 50-byte part, a seventh part, offset 64 in a packed part, a
    // seventh packed part, the byte after memory timbre 127, and the byte just before memory
    // timbre 0.
    const std::uint8_t outside[][3] = {
        {0x10, 0x10, 0x32}, {0x10, 0x16, 0x00}, {0x00, 0x10, 0x40},
        {0x00, 0x16, 0x00}, {0x02, 0x40, 0x00}, {0x01, 0x7F, 0x7F},
    };
    for (const auto& bytes : outside) {
        AreaPlace place{};
        EXPECT_FALSE(locateAddress(joinSysexAddress(bytes), place))
            << int(bytes[0]) << " " << int(bytes[1]) << " " << int(bytes[2]);
    }
    EXPECT_EQ(MemoryAreaSize, 0x40 << 7); // an RQ1 of the whole area asks for 00 40 00
}

TEST(PackedFields, CoverEveryParameterOnceWithoutOverlapAndHoldItsRange) {
    std::set<int> offsets;
    // One mask per 16-bit word, collecting the bits already claimed by earlier fields.
    unsigned used[9] = {};
    for (const PackedField& field : PackedFieldTable) {
        EXPECT_TRUE(offsets.insert(field.blockOffset).second) << int(field.blockOffset);
        // A width of 5 at bit 7 gives 0x1F << 7 = 0xF80. Any bit already in the word's mask means
        // two fields overlap.
        const unsigned bits = ((1u << field.width) - 1) << field.lowBit;
        EXPECT_EQ(0u, used[field.word] & bits) << "word " << int(field.word);
        EXPECT_LE(field.lowBit + field.width, 16);
        used[field.word] |= bits;
        // The largest editor value must fit: a 4-bit field can hold a maximum of 15 at most.
        EXPECT_LT(ParameterTable[field.blockOffset].max, 1u << field.width);
    }
    // The set drops duplicates, so equality with the table's count confirms distinct offsets; the
    // two checks after it pin the ends of the range.
    EXPECT_EQ(PackedFieldCount, static_cast<int>(offsets.size()));
    EXPECT_EQ(24, *offsets.begin());
    EXPECT_EQ(49, *offsets.rbegin());
}

// Every byte at the bottom of its range: a block both converters take.
TimbreBlock lowestBlock() {
    TimbreBlock block{};
    for (int offset = 0; offset < TimbreSize; ++offset)
        block.bytes[offset] = ParameterTable[offset].min;
    return block;
}

// Rebuilds a word from the packed bytes without using the converters. The name takes bytes 0 to
// 23, then each word takes four bytes of one nibble each, lowest nibble first. Word 8 therefore
// ends at byte 59.
unsigned wordOf(const PackedTimbre& packed, int word) {
    const std::uint8_t* nibbles = packed.bytes + 24 + 4 * word;
    return nibbles[0] | nibbles[1] << 4 | nibbles[2] << 8 | nibbles[3] << 12;
}

// The fields as the maker's map lists them: word, lowest bit, width.
struct FieldRow {
    // Index of the parameter in the unpacked TimbreBlock, not in the packed form.
    int offset;
    int word;
    int lowBit;
    int width;
};

class FieldsAtTheirBounds : public ::testing::TestWithParam<FieldRow> {};

// Puts 0 and then all ones into one field while the others stay at their minimum. The packed word
// is read through wordOf, so a mistake shared by both converters cannot hide behind a clean round
// trip.
TEST_P(FieldsAtTheirBounds, PackIntoTheirBitsAndBackBothWays) {
    const FieldRow& row = GetParam();
    const ParameterInfo& info = ParameterTable[row.offset];
    // The edges of the bit field, not of the editor's range.
    for (const unsigned value : {0u, (1u << row.width) - 1}) {
        TimbreBlock block = lowestBlock();
        block.bytes[row.offset] = static_cast<std::uint8_t>(value);
        PackedTimbre packed{};
        std::string error;
        ASSERT_TRUE(blockToPacked(block, packed, error)) << error;
        EXPECT_EQ(value, (wordOf(packed, row.word) >> row.lowBit) & ((1u << row.width) - 1))
            << info.field << " = " << value;
        // Nine words end at byte 59; the last four bytes are padding and must be written as zero.
        for (int i = 60; i < 64; ++i)
            EXPECT_EQ(0, packed.bytes[i]);
        TimbreBlock back{};
        ASSERT_TRUE(packedToBlock(packed, back, error)) << error;
        // The whole block is compared, so a value spilling into a neighbouring field fails as
        // well.
        EXPECT_EQ(0, std::memcmp(block.bytes, back.bytes, TimbreSize)) << info.field;
    }
}

// Positions are spelled out here instead of being read from PackedFieldTable, so a wrong entry in
// that table shows up. Offsets 24 to 49 each appear once.
INSTANTIATE_TEST_SUITE_P(
    Map, FieldsAtTheirBounds,
    ::testing::Values(FieldRow{25, 0, 0, 7}, FieldRow{24, 0, 7, 5}, FieldRow{41, 0, 12, 4},
                      FieldRow{27, 1, 0, 4}, FieldRow{28, 1, 4, 4}, FieldRow{26, 1, 8, 7},
                      FieldRow{29, 2, 0, 4}, FieldRow{30, 2, 4, 4}, FieldRow{31, 2, 8, 4},
                      FieldRow{32, 2, 12, 4}, FieldRow{34, 3, 0, 7}, FieldRow{33, 3, 8, 6},
                      FieldRow{35, 4, 0, 5}, FieldRow{36, 4, 5, 4}, FieldRow{39, 4, 9, 5},
                      FieldRow{38, 5, 0, 5}, FieldRow{37, 5, 5, 5}, FieldRow{40, 5, 10, 4},
                      FieldRow{47, 6, 4, 4}, FieldRow{45, 6, 8, 4}, FieldRow{44, 6, 12, 4},
                      FieldRow{42, 7, 0, 6}, FieldRow{43, 7, 8, 4}, FieldRow{46, 8, 0, 4},
                      FieldRow{48, 8, 8, 4}, FieldRow{49, 8, 12, 4}));

TEST(PackedForm, NameNibblesTravelAsTheyAreAndAWordGoesLeastSignificantFirst) {
    TimbreBlock block = lowestBlock();
    const char name[] = "AB";
    for (int i = 0; i < 12; ++i) {
        const auto code = static_cast<unsigned char>(i < 2 ? name[i] : ' ');
        // Low nibble first: 'A' is 0x41 and becomes 1, 4; a space is 0x20 and becomes 0, 2. The
        // name is already nibbles in the block, which is why its 24 bytes compare equal in both
        // forms.
        block.bytes[2 * i] = code % 16;
        block.bytes[2 * i + 1] = code / 16;
    }
    block.bytes[25] = 127; // tone number
    block.bytes[24] = 9;   // tone card
    block.bytes[41] = 15;  // detune: w0 = 0x7F | 9 << 7 | 15 << 12 = 0xF4FF
    PackedTimbre packed{};
    std::string error;
    ASSERT_TRUE(blockToPacked(block, packed, error)) << error;
    EXPECT_EQ(0, std::memcmp(block.bytes, packed.bytes, 24));
    const std::uint8_t w0[] = {0xF, 0xF, 0x4, 0xF};
    EXPECT_EQ(0, std::memcmp(w0, packed.bytes + 24, 4));
}

struct BadBlockRow {
    int offset;
    std::uint8_t value;
    const char* error;
};

class BlocksBeyondTheirFields : public ::testing::TestWithParam<BadBlockRow> {};

// The output is filled with 0x55 beforehand, so even a partial write before the refusal would be
// noticed. The message must name the field, its byte, the value and the width.
TEST_P(BlocksBeyondTheirFields, AreNotPackedAndNothingChanges) {
    TimbreBlock block = lowestBlock();
    block.bytes[GetParam().offset] = GetParam().value;
    PackedTimbre packed;
    std::memset(packed.bytes, 0x55, sizeof packed.bytes);
    std::string error;
    EXPECT_FALSE(blockToPacked(block, packed, error));
    EXPECT_EQ(GetParam().error, error);
    for (const std::uint8_t byte : packed.bytes)
        ASSERT_EQ(0x55, byte);
}

// Most rows use the first value that no longer fits, such as 32 for 5 bits or 128 for 7. Byte 0
// shows that name nibbles are held to four bits too.
INSTANTIATE_TEST_SUITE_P(
    Map, BlocksBeyondTheirFields,
    ::testing::Values(
        BadBlockRow{0, 16,
                    "timbre not packed: nameNibbles (byte 0) is 16, more than its 4 bits hold"},
        BadBlockRow{24, 32,
                    "timbre not packed: toneCard (byte 24) is 32, more than its 5 bits hold"},
        BadBlockRow{44, 16,
                    "timbre not packed: vibDepth (byte 44) is 16, more than its 4 bits hold"},
        BadBlockRow{42, 64,
                    "timbre not packed: vibRate (byte 42) is 64, more than its 6 bits hold"},
        BadBlockRow{25, 128,
                    "timbre not packed: toneNumber (byte 25) is 128, more than its 7 bits hold"},
        BadBlockRow{26, 255,
                    "timbre not packed: timbreLevel (byte 26) is 255, more than its 7 bits hold"}));

// Outside the editor's ranges but inside the bit fields, as the instrument's own
// timbres are: packed and unpacked as they are.
TEST(PackedForm, ValuesBeyondTheEditorsRangesTravelWhenTheyFitTheirFields) {
    TimbreBlock block = lowestBlock();
    // Five bits hold up to 31, so 12 fits; likewise 127 fits the seven bits of byte 34 and 15 the
    // four bits of byte 43.
    block.bytes[24] = 12; // a tone card beyond 9
    block.bytes[34] = 127;
    block.bytes[43] = 15;
    for (int offset = 44; offset <= 49; ++offset)
        block.bytes[offset] = 0; // the instrument's most common vibrato value
    PackedTimbre packed{};
    std::string error;
    ASSERT_TRUE(blockToPacked(block, packed, error)) << error;
    TimbreBlock back{};
    ASSERT_TRUE(packedToBlock(packed, back, error)) << error;
    EXPECT_EQ(0, std::memcmp(block.bytes, back.bytes, TimbreSize));
    // An all-zero block is accepted as well, name nibbles included.
    TimbreBlock cleared{};
    EXPECT_TRUE(blockToPacked(cleared, packed, error)) << error;
}

class PackedBytesThatAreNoNibbles : public ::testing::TestWithParam<int> {};

TEST_P(PackedBytesThatAreNoNibbles, AreNotTakenAndNothingChanges) {
    PackedTimbre packed = packTimbre(lowestBlock());
    // Setting bit 4 keeps the low nibble and lifts the byte to 16 or more, the smallest change
    // that makes it no nibble.
    packed.bytes[GetParam()] = 0x10 | packed.bytes[GetParam()];
    TimbreBlock block;
    std::memset(block.bytes, 0x55, sizeof block.bytes);
    std::string error;
    EXPECT_FALSE(packedToBlock(packed, block, error));
    EXPECT_EQ("packed timbre not taken: byte " + std::to_string(GetParam()) + " is " +
                  std::to_string(packed.bytes[GetParam()]) + ", not 0..15",
              error);
    // As when packing, a refusal must leave the output exactly as the caller had it.
    for (const std::uint8_t byte : block.bytes)
        ASSERT_EQ(0x55, byte);
}

// One byte from the name, the first and last nibble of the words, and the last padding byte.
// Padding is checked on the way in although it carries no field.
INSTANTIATE_TEST_SUITE_P(Map, PackedBytesThatAreNoNibbles, ::testing::Values(5, 24, 59, 63));

// Bits no field names and the padding are left out of the comparison, nothing else.
TEST(PackedForm, SameFieldsLooksAtTheNameAndTheFieldsOnly) {
    const PackedTimbre base = packTimbre(lowestBlock());
    PackedTimbre other = base;
    // Byte 31 is the top nibble of word 1, so its bit 3 is bit 15 of the word, just above the
    // 7-bit field at bits 8 to 14.
    other.bytes[24 + 4 * 1 + 3] |= 0x8; // word 1 bit 15
    other.bytes[24 + 4 * 6] = 0xF;      // word 6 bits 0-3
    other.bytes[61] = 0x7;
    EXPECT_TRUE(samePackedFields(base, other));
    // XOR flips the bit whatever the base holds, so the two forms are sure to differ in a named
    // field.
    other.bytes[24 + 4 * 6 + 1] ^= 0x1; // word 6 bit 4: vibrato modulation depth
    EXPECT_FALSE(samePackedFields(base, other));
    // Starting again from base leaves the name nibble as the only difference; otherwise the
    // vibrato bit would already make the comparison false.
    other = base;
    other.bytes[0] ^= 0x1;
    EXPECT_FALSE(samePackedFields(base, other));
}

// packTimbre has no error to return, unlike blockToPacked: 0x1F is cut to its low four bits, 0x0F.
// Byte 35 sits just below in the same word and must come through unchanged.
TEST(PackedForm, UncheckedMovesCutWhatDoesNotFit) {
    TimbreBlock block = lowestBlock();
    block.bytes[36] = 0x1F; // bender upper has four bits
    const TimbreBlock back = unpackTimbre(packTimbre(block));
    EXPECT_EQ(0x0F, back.bytes[36]);
    EXPECT_EQ(block.bytes[35], back.bytes[35]);
}

} // namespace
