// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "model/instrument_areas.h"
#include "model/patch_fields.h"
#include "model/rhythm_fields.h"

namespace {

// Addresses as the maker's map writes them.
struct BulkRow {
    BulkKind kind;
    int unit;
    int offset;
    std::uint8_t bytes[3];
};

// Seven-bit carries show in the rows: patch memory 2 starts 2 * 160 = 320 bytes in, and 320 = 2 *
// 128 + 64 gives 02 40. Rhythm memory 1 starts 1568 bytes in, 12 * 128 + 32, which gives 0C 20.
const BulkRow BulkRows[] = {
    {BulkKind::Setup, 0, 0, {0x00, 0x00, 0x00}},
    {BulkKind::Setup, 0, 15, {0x00, 0x00, 0x0F}},
    {BulkKind::PatchEdit, 0, 0, {0x00, 0x06, 0x00}},
    {BulkKind::PatchEdit, 0, 128, {0x00, 0x07, 0x00}},
    {BulkKind::PatchMemory, 1, 0, {0x03, 0x01, 0x20}},
    {BulkKind::PatchMemory, 2, 0, {0x03, 0x02, 0x40}},
    {BulkKind::PatchMemory, 63, 0, {0x03, 0x4E, 0x60}},
    {BulkKind::PatchMemory, 63, 159, {0x03, 0x4F, 0x7F}},
    {BulkKind::RhythmEdit, 0, 0, {0x00, 0x20, 0x00}},
    {BulkKind::RhythmMemory, 1, 0, {0x05, 0x0C, 0x20}},
    {BulkKind::RhythmMemory, 2, 0, {0x05, 0x18, 0x40}},
    {BulkKind::RhythmMemory, 3, 0, {0x05, 0x24, 0x60}},
    {BulkKind::PatchParameters, 0, 0x1E, {0x10, 0x04, 0x1E}},
    {BulkKind::PatchParameters, 0, 128 + 16 * 5 + 12, {0x10, 0x05, 0x5C}},
};

// Each row goes from place to address and back, so bulkAddress and locateBulkAddress are held to
// the map and to each other.
TEST(BulkAreas, AddressesCarryInSevenBitsAndAreFoundAgain) {
    for (const BulkRow& row : BulkRows) {
        const SysexAddress address = bulkAddress(row.kind, row.unit, row.offset);
        std::uint8_t bytes[3];
        splitSysexAddress(address, bytes);
        EXPECT_EQ(0, std::memcmp(row.bytes, bytes, 3)) << bulkAreaInfo(row.kind).name;
        BulkPlace place{};
        // The checks below read place, so a failed lookup has to end the test here.
        ASSERT_TRUE(locateBulkAddress(address, place));
        EXPECT_EQ(row.kind, place.kind);
        EXPECT_EQ(row.unit, place.unit);
        EXPECT_EQ(row.offset, place.offset);
    }
}

// After the total sizes come the first byte, the last byte and the byte just past each area, where
// a wrong base or size would let two areas run together.
TEST(BulkAreas, LieApartFromEachOtherAndFromTheTimbreAreas) {
    // The whole areas' RQ1 sizes as the map gives them: 00 50 00 for the patches.
    EXPECT_EQ(0x50 << 7, bulkAreaBytes(BulkKind::PatchMemory));
    EXPECT_EQ(6272, bulkAreaBytes(BulkKind::RhythmMemory));
    for (const BulkAreaInfo& area : BulkAreaTable) {
        const SysexAddress ends[] = {
            area.first, area.first + static_cast<SysexAddress>(area.units * area.size) - 1};
        for (const SysexAddress address : ends) {
            AreaPlace timbre{};
            EXPECT_FALSE(locateAddress(address, timbre)) << area.name;
            BulkPlace place{};
            ASSERT_TRUE(locateBulkAddress(address, place));
            EXPECT_EQ(area.kind, place.kind) << area.name;
        }
        BulkPlace place{};
        const SysexAddress past = area.first + static_cast<SysexAddress>(area.units * area.size);
        // The byte past an area may open another area or belong to none, so a failed lookup is
        // fine; it just must not still count as this area.
        if (locateBulkAddress(past, place)) {
            EXPECT_NE(area.kind, place.kind) << area.name;
        }
    }
    int total = 0;
    for (const BackupAreaInfo& area : BackupAreaTable)
        total += backupAreaBytes(area);
    // Written out by hand: 64 patches of 160 bytes make the 10240 and four rhythm set-ups of 1568
    // the 6272. A change to the backup areas has to be made here as well.
    EXPECT_EQ(16 + 8192 + 10240 + 6272, total);
    EXPECT_EQ(total, backupTotalBytes());
}

// Bits set the long way: bit b of the word at nibble w is bit b % 4 of nibble w + b / 4.
void setBit(std::uint8_t* nibbles, int wordNibble, int bit, bool on) {
    // Bit 13 of the word at nibble 24 goes to nibble 24 + 13 / 4 = 27, as its bit 13 % 4 = 1.
    std::uint8_t& nibble = nibbles[wordNibble + bit / 4];
    const auto mask = static_cast<std::uint8_t>(1u << (bit % 4));
    nibble = static_cast<std::uint8_t>(on ? nibble | mask : nibble & ~mask);
}

bool inField(int nibble, int bit, int wordNibble, int lowBit, int width) {
    // Position in the 16-bit word from its least significant bit: nibble 26, bit 1 of the word at
    // 24 is (26 - 24) * 4 + 1 = 9.
    const int at = (nibble - wordNibble) * 4 + bit;
    return nibble >= wordNibble && nibble < wordNibble + 4 && at >= lowBit && at < lowBit + width;
}

// Every bit outside the field as in before, every bit inside as value gives it.
void expectOnlyField(const std::uint8_t* before, const std::uint8_t* after, int size,
                     int wordNibble, int lowBit, int width, unsigned value, const char* name) {
    for (int n = 0; n < size; ++n) {
        // The upper half of each byte carries no field, so a setter must hand it back unchanged;
        // walkField's 0x5A background puts a 5 there to show it.
        EXPECT_EQ(before[n] & 0xF0, after[n] & 0xF0) << name << " nibble " << n;
        for (int bit = 0; bit < 4; ++bit) {
            const bool got = (after[n] >> bit) & 1;
            // The value's bit number is the word position less lowBit: for a field at bits 6-10,
            // word bit 8 is checked against value bit 2.
            if (inField(n, bit, wordNibble, lowBit, width))
                EXPECT_EQ(((value >> ((n - wordNibble) * 4 + bit - lowBit)) & 1) != 0, got)
                    << name << " nibble " << n << " bit " << bit;
            else
                EXPECT_EQ(((before[n] >> bit) & 1) != 0, got) << name << " nibble " << n;
        }
    }
}

// Both edges of each field's bits, written over a patch of all zeros and one of all
// ones, and read back from bits set by hand.
template <typename Packed, typename Set, typename Get>
void walkField(int wordNibble, int lowBit, int width, const char* name, Set set, Get get) {
    // Largest value the field holds: 31 for a width of 5, with top ^ 1 then 30. For one-bit fields
    // the four values just repeat 0 and 1.
    const unsigned top = (1u << width) - 1;
    for (const std::uint8_t background :
         {std::uint8_t{0x00}, std::uint8_t{0x0F}, std::uint8_t{0x5A}})
        for (const unsigned value : {0u, 1u, top, top ^ 1u}) {
            Packed packed;
            std::memset(packed.nibbles, background, sizeof packed.nibbles);
            Packed before = packed;
            set(packed, value);
            expectOnlyField(before.nibbles, packed.nibbles, sizeof packed.nibbles, wordNibble,
                            lowBit, width, value, name);
            // The getter reads bits placed by setBit and not by set, so a mistake shared by setter
            // and getter can't cancel out.
            Packed byHand = before;
            for (int bit = 0; bit < width; ++bit)
                setBit(byHand.nibbles, wordNibble, lowBit + bit, (value >> bit) & 1);
            EXPECT_EQ(value, get(byHand)) << name;
        }
    // A value wider than the field is cut to it, as the instrument takes it.
    Packed packed{};
    set(packed, top + 1);
    // For a width of 5 this wrote 32, whose low five bits are all zero.
    EXPECT_EQ(0u, get(packed)) << name;
}

// Common words start at nibble 24, after the name. Each part then has four words, 16 nibbles, from
// nibble 60 on: part 6 starts at 60 + 16 * 5 = 140 and ends at 155, just before the padding.
TEST(PatchFields, EveryFieldAtBothEdgesBothWaysAndNothingElseChanges) {
    for (const PatchField& field : PatchCommonFields)
        walkField<PackedPatch>(
            24 + 4 * field.word, field.lowBit, field.width, field.name,
            [&](PackedPatch& p, unsigned v) { setPatchCommonValue(p, field, v); },
            [&](const PackedPatch& p) { return patchCommonValue(p, field); });
    for (int part = 1; part <= 6; ++part)
        for (const PatchField& field : PatchPartFields)
            walkField<PackedPatch>(
                60 + 16 * (part - 1) + 4 * field.word, field.lowBit, field.width, field.name,
                [&](PackedPatch& p, unsigned v) { setPatchPartValue(p, part, field, v); },
                [&](const PackedPatch& p) { return patchPartValue(p, part, field); });
}

TEST(PatchFields, DoNotOverlapHoldTheirRangesAndLeaveThePaddingAlone) {
    // One mask per word: 9 common ones, then 4 for each of the 6 parts. A set bit means that an
    // earlier field already claimed it.
    unsigned used[9 + 4 * 6] = {};
    auto claim = [&](int word, const PatchField& field) {
        const unsigned bits = ((1u << field.width) - 1) << field.lowBit;
        EXPECT_LE(field.lowBit + field.width, 16) << field.name;
        EXPECT_EQ(0u, used[word] & bits) << field.name;
        // A field's largest allowed value has to fit its width, or the setter would cut it.
        EXPECT_LT(field.max, 1u << field.width) << field.name;
        used[word] |= bits;
    };
    for (const PatchField& field : PatchCommonFields) {
        EXPECT_LT(field.word, 9) << field.name;
        claim(field.word, field);
    }
    for (int part = 0; part < 6; ++part)
        for (const PatchField& field : PatchPartFields) {
            EXPECT_LT(field.word, 4) << field.name;
            claim(9 + 4 * part + field.word, field);
        }
    PackedPatch patch;
    // Starting from ones makes a wrongly cleared bit visible once the fields have been set to 0.
    std::memset(patch.nibbles, 0x0F, sizeof patch.nibbles);
    patch.nibbles[156] = 6, patch.nibbles[157] = 5, patch.nibbles[158] = 3, patch.nibbles[159] = 3;
    for (const PatchField& field : PatchCommonFields)
        setPatchCommonValue(patch, field, 0);
    for (int part = 1; part <= 6; ++part)
        for (const PatchField& field : PatchPartFields)
            setPatchPartValue(patch, part, field, 0);
    const std::uint8_t padding[] = {6, 5, 3, 3};
    EXPECT_EQ(0, std::memcmp(padding, patch.nibbles + 156, 4));
    // Bits no field names stay set: word 3's bits 5-10 among them.
    EXPECT_EQ(0x0E, patch.nibbles[36 + 1] & 0x0F);
}

TEST(PatchParameters, AreAViewOfThePackedPatchAtTheirAddresses) {
    PackedPatch patch;
    // Multiples of 7 modulo 16 run through all sixteen nibble values, so neighbours differ and a
    // misplaced read is likely to show.
    for (int i = 0; i < PackedPatchSize; ++i)
        patch.nibbles[i] = static_cast<std::uint8_t>((i * 7) & 0x0F);
    const PackedPatch before = patch;
    setPatchName(patch, "FAT STRINGS");
    char name[PatchNameLength + 1];
    patchName(patch, name);
    EXPECT_STREQ("FAT STRINGS ", name);
    std::uint8_t byte = 0;
    ASSERT_TRUE(patchParameterByte(patch, 0x01, byte));
    // Offset 1 holds the upper half of the first letter: 'F' is 0x46, so 4.
    EXPECT_EQ('F' >> 4, byte);
    // Part 3's level at 10 05 27, common chorus feedback at 10 04 1E.
    ASSERT_TRUE(setPatchParameterByte(patch, 128 + 32 + 7, 100));
    // Part blocks begin at offset 128 and lie 16 apart, so part 3 is at 128 + 32. The byte written
    // by offset must be what the field accessor reads.
    EXPECT_EQ(100u, patchPartValue(patch, 3, PatchPartFields[7]));
    ASSERT_TRUE(setPatchParameterByte(patch, 0x1E, 63));
    ASSERT_TRUE(patchParameterByte(patch, 0x1E, byte));
    EXPECT_EQ(63, byte);
    EXPECT_EQ(0x1E, patchFieldOffset(PatchCommonFields[6], 0));
    EXPECT_EQ(128 + 32 + 7, patchFieldOffset(PatchPartFields[7], 3));
    // Addresses that hold no parameter take nothing.
    for (const int offset : {0x29, 0x5F, 0x67, 0x7F, 128 + 13, 128 + 16 * 5 + 15, 224, -1}) {
        // The refused write goes to a copy, so the comparison shows that no nibble moved. The
        // offsets include the slot after part 1's last field, the last slot of part 6 (223), and
        // 224 and -1 just outside.
        PackedPatch copy = patch;
        EXPECT_FALSE(setPatchParameterByte(copy, offset, 1)) << offset;
        EXPECT_FALSE(patchParameterByte(copy, offset, byte)) << offset;
        EXPECT_EQ(0, std::memcmp(copy.nibbles, patch.nibbles, PackedPatchSize));
    }
    EXPECT_EQ(0, std::memcmp(before.nibbles + 156, patch.nibbles + 156, 4));
}

TEST(PatchValues, ShowInTheInstrumentsTerms) {
    struct Row {
        const PatchField& field;
        unsigned value;
        const char* shown;
    };
    const PatchField& controller = PatchCommonFields[11];
    // Most rows sit where the text stops following the raw number. Controllers skip 6 and 32-63,
    // so 6 is CC 7, 31 jumps to CC 64 and 62 is CC 95. Centred values read 32 as +0 and 1 as -31,
    // and a value without a name, such as 20, falls back to the plain number.
    const Row rows[] = {
        {controller, 0, "CC 0"},
        {controller, 5, "CC 5"},
        {controller, 6, "CC 7"},
        {controller, 30, "CC 31"},
        {controller, 31, "CC 64"},
        {controller, 62, "CC 95"},
        {controller, 63, "Off"},
        {PatchPartFields[2], 0, "1"},
        {PatchPartFields[2], 15, "16"},
        {PatchPartFields[2], 16, "OFF"},
        {PatchPartFields[2], 20, "20"},
        {PatchPartFields[3], 60, "C4"},
        {PatchPartFields[3], 0, "C-1"},
        {PatchPartFields[4], 127, "G9"},
        {PatchCommonFields[6], 32, "+0"},
        {PatchCommonFields[6], 1, "-31"},
        {PatchPartFields[9], 7, "Centre"},
        {PatchPartFields[9], 15, "Random"},
        {PatchPartFields[8], 4, "Dir 2"},
        {PatchPartFields[8], 6, "6"},
        {PatchCommonFields[7], 7, "Cross-Delay"},
        {PatchPartFields[0], 0, "1"},
        {PatchCommonFields[0], 2, "FB-Chorus"},
    };
    for (const Row& row : rows) {
        char text[32];
        fieldValueText(fieldValues(row.field), row.value, text, sizeof text);
        EXPECT_STREQ(row.shown, text) << row.field.name << " " << row.value;
    }
}

TEST(RhythmFields, EveryFieldOfEveryKeyAtBothEdgesBothWays) {
    for (const RhythmField& field : RhythmCommonFields)
        walkField<PackedRhythm>(
            24 + 4 * field.word, field.lowBit, field.width, field.name,
            [&](PackedRhythm& r, unsigned v) { setRhythmCommonValue(r, field, v); },
            [&](const PackedRhythm& r) { return rhythmCommonValue(r, field); });
    // A key has six words, 24 nibbles, from nibble 28 for key 35: key 60 starts at 28 + 24 * 25 =
    // 628. Both ends of the key range are tried with their neighbours, plus one key in the middle.
    for (const int key : {35, 36, 60, 97, 98})
        for (const RhythmField& field : RhythmKeyFields)
            walkField<PackedRhythm>(
                28 + 24 * (key - 35) + 4 * field.word, field.lowBit, field.width, field.name,
                [&](PackedRhythm& r, unsigned v) { setRhythmKeyValue(r, key, field, v); },
                [&](const PackedRhythm& r) { return rhythmKeyValue(r, key, field); });
    // Key 98 starts at 1540 and ends at 1564, four short of the 1568 nibbles of a set-up.
    EXPECT_EQ(1564, RhythmKeysNibble + RhythmKeyNibbles * RhythmKeyCount); // then padding
}

} // namespace
