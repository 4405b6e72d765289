// SPDX-License-Identifier: GPL-3.0-or-later
// Where the memory's sounds go when it is written or arranged, and what the patches that
// play them become. A memory is written as words: "A" is sound A under the name A, "A/b"
// sound A under the name b, "-" a slot no test looks at.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "model/memory_order.h"
#include "model/packed_timbre.h"

namespace {

// Checks how sounds are traced between two states of a timbre memory, how writes and moves change
// that memory, and how patches and library records are matched to the result. A timbre is built
// from two letters, one for its sound and one repeated through its name, and a line of such words
// becomes a vector whose index is the slot, counted from 0. The follow list links the parts: entry
// i holds the new slot of the sound that was in slot i, or NoSlot if it is gone. The patch test
// feeds such a list to patchFollow, which only counts, and to followPatches, which rewrites the
// patches in place.
PackedTimbre timbre(char sound, char name) {
    PackedTimbre packed{};
    for (int i = 0; i < TimbreNameLength; ++i) {
        packed.bytes[2 * i] = static_cast<std::uint8_t>(name & 0x0F);
        packed.bytes[2 * i + 1] = static_cast<std::uint8_t>(name >> 4);
    }
    // The tone number, bits 0-6 of the first word, makes the sound.
    packed.bytes[PackedWordsOffset] = static_cast<std::uint8_t>(sound & 0x0F);
    // The letter's code is the tone number, low nibble first: 'A' is 0x41 and gives 1, then 4. The
    // mask 0x07 keeps the number to seven bits.
    packed.bytes[PackedWordsOffset + 1] = static_cast<std::uint8_t>((sound >> 4) & 0x07);
    packed.bytes[PackedWordsOffset + 4] = 5; // a field no case varies
    return packed;
}

// Words are split at white space, so an empty string gives a memory of no slots. The name is the
// third character, after the slash, and a word without one uses its sound letter for both.
std::vector<PackedTimbre> memory(const std::string& words) {
    std::vector<PackedTimbre> slots;
    std::istringstream in(words);
    for (std::string word; in >> word;)
        slots.push_back(timbre(word[0], word.size() > 2 ? word[2] : word[0]));
    return slots;
}

struct FollowCase {
    const char* what;
    const char* before;
    const char* after;
    // Has one entry for each slot of before, and its numbers are slots of after.
    std::vector<int> follow;
};

// In the sort, D leaves slot 0 for slot 3, B stays in 1, A goes from 2 to 0 and C from 3 to 2,
// hence {3, 1, 0, 2}. Where several slots hold the sound, one with the same name wins: A/p goes to
// slot 2 although A/q stands earlier, in slot 1.
const FollowCase FollowCases[] = {
    {"nothing moves", "A B C D", "A B C D", {0, 1, 2, 3}},
    {"a swap", "A B C D", "B A C D", {1, 0, 2, 3}},
    {"a sort", "D B A C", "A B C D", {3, 1, 0, 2}},
    {"a sound the write drops", "A B C D", "B X C D", {NoSlot, 0, 2, 3}},
    {"a sound twice: an overwritten one goes to its twin", "A A B C", "X A B C", {1, 1, 2, 3}},
    {"a sound twice after: the first slot holding it", "A B C D", "B A C A", {1, 0, 2, NoSlot}},
    {"renamed, the same sound", "A B", "B/x A/y", {1, 0}},
    {"the same name preferred among equal sounds", "A/p B", "B A/q A/p", {2, 0}},
    {"another name under the same sound is not another sound", "A B", "B A/z", {1, 0}},
    {"only a name is not the sound", "A B", "B/a C/b", {NoSlot, 0}},
};

TEST(MemoryOrder, SoundsAreFollowedToTheirNewSlots) {
    for (const FollowCase& row : FollowCases)
        EXPECT_EQ(row.follow, followSounds(memory(row.before), memory(row.after))) << row.what;
}

TEST(MemoryOrder, SameSoundLooksAtEveryFieldButTheName) {
    PackedTimbre a = timbre('A', 'A');
    PackedTimbre b = timbre('A', 'Z');
    EXPECT_TRUE(sameSound(a, b));
    EXPECT_FALSE(sameName(a, b));
    // Flipping a bit makes a difference whatever the field held before.
    b.bytes[PackedWordsOffset + 4 * 8] ^= 1; // a field of the last word
    EXPECT_FALSE(sameSound(a, b));
    // Copying a again undoes the flipped bit, so the padding byte is the only difference left to
    // judge.
    b = a;
    b.bytes[PackedTimbreSize - 1] = 9; // padding is no field
    EXPECT_TRUE(sameSound(a, b));
}

struct WriteCase {
    const char* what;
    const char* memory;
    const char* records;
    const char* after;
};

const WriteCase WriteCases[] = {
    {"a library shorter than the memory leaves the rest", "A B C D", "X Y", "X Y C D"},
    {"a library as long", "A B C D", "D C B A", "D C B A"},
    {"a library longer: the records past the slots are not written", "A B C D", "E F G H I J",
     "E F G H"},
    {"an empty library", "A B", "", "A B"},
};

TEST(MemoryOrder, AWriteTakesTheRecordsThatFit) {
    for (const WriteCase& row : WriteCases) {
        const std::vector<PackedTimbre> after =
            memoryAfterWrite(memory(row.memory), memory(row.records));
        // No sound occurs twice in an expected memory, so a slot is followed to itself only if the
        // write left the expected sound there.
        const std::vector<int> same = followSounds(memory(row.after), after);
        for (std::size_t slot = 0; slot < same.size(); ++slot)
            EXPECT_EQ(static_cast<int>(slot), same[slot]) << row.what << ", slot " << slot;
        // The loop runs over the expected slots only, so surplus slots at the end could go
        // unnoticed without this check.
        EXPECT_EQ(memory(row.memory).size(), after.size()) << row.what;
    }
}

struct MovesCase {
    const char* text;
    bool valid;
    const char* after; // of "A B C D E"
};

// A move is written from:to, with slots counted from 1. All moves read the memory as it was before
// any of them: in "5:1 1:3 3:5" slot 1 takes E, slot 3 takes the old A and slot 5 the old C. Done
// one after another, slot 3 would get the E just put into slot 1.
const MovesCase MovesCases[] = {
    {"1:2 2:1", true, "B A C D E"},
    {"1:5", true, "A B C D A"}, // a copy: the slot moved from keeps its timbre
    {"5:1 1:3 3:5", true, "E B A D C"},
    {"  2:4\t", true, "A B C B E"},
    {"1:2 3:2", false, ""}, // one slot, two timbres
    {"0:2", false, ""},
    {"1:129", false, ""},
    {"1-2", false, ""},
    {"1:", false, ""},
    {"1:2x", false, ""},
    {"", false, ""},
};

TEST(MemoryOrder, MovesAreReadAndAppliedAllAtOnce) {
    for (const MovesCase& row : MovesCases) {
        std::vector<SlotMove> moves;
        std::string error;
        std::vector<PackedTimbre> slots = memory("A B C D E");
        // The moves apply to a memory of full size, so the five slots under test are followed by
        // filler up to MemoryTimbreCount.
        slots.resize(MemoryTimbreCount, timbre('-', '-'));
        // An assertion is used here because the moves applied below mean nothing if the text was
        // judged wrongly.
        ASSERT_EQ(row.valid, parseSlotMoves(row.text, moves, error)) << row.text;
        if (!row.valid) {
            EXPECT_FALSE(error.empty()) << row.text;
            continue;
        }
        const std::vector<PackedTimbre> after = memoryAfterMoves(slots, moves);
        const std::vector<PackedTimbre> expected = memory(row.after);
        for (std::size_t slot = 0; slot < expected.size(); ++slot)
            EXPECT_TRUE(sameSound(expected[slot], after[slot])) << row.text << ", slot " << slot;
    }
}

// A patch whose every nibble is set, parts playing the given slots.
PackedPatch patchPlaying(std::vector<int> slots, std::uint8_t fill) {
    PackedPatch patch{};
    for (int i = 0; i < PackedPatchSize; ++i)
        patch.nibbles[i] = static_cast<std::uint8_t>((fill + i * 7) & 0x0F);
    // The timbres go in after the fill, which would otherwise overwrite them. Parts count from 1
    // and the list from 0, so it needs PartAreaCount entries.
    for (int part = 1; part <= PartAreaCount; ++part)
        setPatchPartValue(patch, part, PatchPartFields[0],
                          static_cast<unsigned>(slots[static_cast<std::size_t>(part - 1)]));
    return patch;
}

TEST(MemoryOrder, PatchesFollowTheirTimbresAndKeepEveryOtherBit) {
    // Every slot starts out following to itself, so only the four entries changed below can alter
    // a patch.
    std::vector<int> follow(MemoryTimbreCount);
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        follow[static_cast<std::size_t>(slot)] = slot;
    follow[0] = 9;      // moved, played by patches 1 and 2
    follow[1] = NoSlot; // overwritten, played by patch 2
    follow[5] = 6;      // moved, played by no patch
    follow[127] = 126;  // moved, played by patch 3 twice
    const std::vector<PackedPatch> before = {
        patchPlaying({0, 2, 3, 4, 7, 8}, 1), patchPlaying({1, 0, 0, 1, 2, 2}, 3),
        patchPlaying({127, 127, 9, 9, 9, 9}, 5), patchPlaying({2, 3, 4, 7, 8, 9}, 7)};
    // Only timbres that some patch plays are counted: slots 0 and 127 make two moved ones, while
    // slot 5 moves unheard. A patch can count on both sides, as the second does, playing slot 0
    // and slot 1.
    const PatchFollow summary = patchFollow(before, follow);
    EXPECT_EQ(2, summary.movedTimbres);
    EXPECT_EQ(3, summary.movedPatches);
    EXPECT_EQ(1, summary.overwrittenTimbres);
    EXPECT_EQ(1, summary.overwrittenPatches);

    std::vector<PackedPatch> after = before;
    // The result lists the changed patches, counted from 0. The last patch plays only slots that
    // stay, so it is missing. A part playing an overwritten slot keeps its number, as the 1s in
    // the second patch do.
    EXPECT_EQ((std::vector<int>{0, 1, 2}), followPatches(after, follow));
    const std::vector<std::vector<int>> plays = {
        {9, 2, 3, 4, 7, 8}, {1, 9, 9, 1, 2, 2}, {126, 126, 9, 9, 9, 9}, {2, 3, 4, 7, 8, 9}};
    for (std::size_t patch = 0; patch < after.size(); ++patch) {
        for (int part = 1; part <= PartAreaCount; ++part)
            EXPECT_EQ(plays[patch][static_cast<std::size_t>(part - 1)],
                      partTimbre(after[patch], part))
                << "patch " << patch << " part " << part;
        // Only bits 0-6 of each part's first word may differ.
        for (int nibble = 0; nibble < PackedPatchSize; ++nibble) {
            // This is negative for nibbles ahead of the parts, which is harmless because
            // timbreBits checks the position first.
            const int inPart = (nibble - PatchPartsNibble) % PatchPartNibbles;
            const bool timbreBits = nibble >= PatchPartsNibble &&
                                    nibble < PatchPartsNibble + 6 * PatchPartNibbles && inPart < 2;
            // A part's first nibble holds bits 0-3 of the timbre and may change entirely; the
            // second holds bits 4-6, so its top bit, 0x08, must survive. Elsewhere all four bits
            // must.
            const int mask = !timbreBits ? 0x0F : inPart == 0 ? 0x00 : 0x08;
            EXPECT_EQ(before[patch].nibbles[nibble] & mask, after[patch].nibbles[nibble] & mask)
                << "patch " << patch << " nibble " << nibble;
        }
    }
    // Slot 9 is played by the last two patches; the four parts of the third that share it count
    // once.
    EXPECT_EQ(2, patchesPlaying(before)[9]);
    EXPECT_EQ(1, patchesPlaying(before)[127]); // twice in one patch: one patch
    EXPECT_EQ(0, patchesPlaying(before)[5]);
}

// Entry i of slots and of matches belongs to record i, and a record that is not found has NoSlot
// together with None.
struct RecordCase {
    const char* what;
    const char* records;
    const char* memory;
    std::vector<int> slots;
    std::vector<RecordMatch> matches;
};

using M = RecordMatch;
// A match on sound and name together beats one on sound alone, and the name alone serves when the
// sound is not there: Z/B finds slot 1 of "A B" through its name. Among equal matches the record's
// own position comes first, so A as record 1 takes slot 1 of "A A", not slot 0.
const RecordCase RecordCases[] = {
    {"in slot order", "A B C", "A B C D", {0, 1, 2}, {M::Whole, M::Whole, M::Whole}},
    {"sorted", "B C D", "D B C A", {1, 2, 0}, {M::Whole, M::Whole, M::Whole}},
    {"twice in the memory: its own place first", "X A", "A A", {NoSlot, 1}, {M::None, M::Whole}},
    {"twice in the memory: else the first",
     "A X X",
     "B A A",
     {1, NoSlot, NoSlot},
     {M::Whole, M::None, M::None}},
    {"renamed", "A/q", "B A", {1}, {M::Sound}},
    {"edited after the read: by name", "Z/B", "A B", {1}, {M::Name}},
    {"a whole match before a sound match", "A/q", "A A/q", {1}, {M::Whole}},
    {"more records than slots", "A B C", "C", {NoSlot, NoSlot, 0}, {M::None, M::None, M::Whole}},
};

TEST(MemoryOrder, RecordsAreFoundInTheMemoryByTheirContents) {
    for (const RecordCase& row : RecordCases) {
        const std::vector<RecordSlot> found = recordSlots(memory(row.records), memory(row.memory));
        // The loop indexes the expected lists by the size of the result, so the sizes have to
        // agree before it starts.
        ASSERT_EQ(row.slots.size(), found.size()) << row.what;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(row.slots[i], found[i].slot) << row.what << ", record " << i;
            EXPECT_EQ(row.matches[i], found[i].match) << row.what << ", record " << i;
        }
    }
}

} // namespace
