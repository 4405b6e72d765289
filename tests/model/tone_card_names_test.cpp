// SPDX-License-Identifier: GPL-3.0-or-later
// The published tone lists: every card's tones in their place, and each name brought to
// the tone card file's 12 characters readably.
#include <gtest/gtest.h>
#include <string>

#include "model/tone_card_names.h"

namespace {

// Checks the table of tone cards against known counts and end names, then the function that
// shortens a tone name to ToneTextSize characters. The first test ties each table position to its
// card number, the second fixes exact results of shortToneName, and the third runs it over the
// whole table and compares the results within each card. A changed shortening rule therefore has
// to satisfy both the fixed examples and the full lists.
TEST(ToneCardNames, EveryCardHoldsItsListInOrder) {
    struct Row {
        int card;
        std::size_t count;
        const char* first;
        const char* last;
    };
    constexpr Row Rows[] = {
        {0, 128, "A. Piano 1", "Drums [SETUP]"},
        {1, 21, "Harpsichord 1", "Church Reverb"},
        {2, 52, "Latin 1 [SETUP]", "Zappu"},
        {3, 38, "Tabla", "Shanai 3"},
        {4, 12, "Electric Grand 1", "Clavichord 4"},
        {5, 12, "Violin 1", "Harp 2"},
        {6, 35, "Oboe 1", "Timpani 2"},
        {7, 71, "Jazz Guitar SW 1", "Picking Harmonics"},
        {8, 28, "Fantasia", "N. Dance"},
        {9, 16, "Bright EP 1", "R. Organ 2"},
        {10, 2, "Rock Drums [SETUP]", "Electronic Drums [SETUP]"},
        {11, 34, "Creaking", "C-Set"},
        {12, 20, "Saxophone SW 1", "Trumpet/Trombone FF"},
        {13, 12, "Super Strings 1", "Super Strings 4R"},
        {14, 19, "Steel Guitar 1", "Squeak"},
        {15, 13, "High Brass 1", "Brass Combo SF"},
    };
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.card);
        const ToneCardNames& card = ToneCardTable[row.card];
        EXPECT_EQ(card.card, row.card);
        // A wrong count ends the test here, because the next lines index names by the expected
        // count: card 10 with count 2 reads names[1] as its last entry.
        ASSERT_EQ(card.count, row.count);
        EXPECT_STREQ(card.names[0], row.first);
        EXPECT_STREQ(card.names[row.count - 1], row.last);
        EXPECT_LE(std::string(card.type).size(), ToneTextSize);
    }
}

TEST(ToneCardNames, NamesAreShortenedOnlyAsFarAsTheFileNeeds) {
    struct Row {
        const char* published;
        const char* shortened;
    };
    // A name that already fits comes back as it is, so "Trombone MF" with 11 characters keeps the
    // word that "Trumpet/Trombone SW 1" with 21 has reduced to "Trb". What no rule shortens is cut
    // after the twelfth character, as in the last row.
    constexpr Row Rows[] = {
        {"A. Piano 10", "A. Piano 10"},
        {"String Pad 1", "String Pad 1"}, // 12 already: untouched
        {"Brass Strings", "Brass Strngs"},
        {"Drums [SETUP]", "Drums"},
        {"Electronic Drums [SETUP]", "Elec. Drums"},
        {"Contrabass / Cello", "C.Bass/Cello"},
        {"Overdrive Guitar OCT P1", "OD Gt OCT P1"},
        {"Distortion Guitar +4TH 1", "Ds Gt +4TH 1"},
        {"Trumpet/Trombone SW 1", "Tp/Trb SW 1"},
        {"Trombone MF", "Trombone MF"},
        {"12-String Guitar 5", "12-Str Gtr 5"},
        {"Super Strings 4R", "Super Str 4R"},
        {"Telephone Call", "Tel. Call"},
        {"Harpsichord 6", "Harpsichd 6"},
        {"A name no rule shortens", "A name no ru"},
    };
    for (const Row& row : Rows)
        EXPECT_EQ(shortToneName(row.published), row.shortened) << row.published;
}

// Every shortened name fits, and none is cut blindly: two names of a card that differ
// as published still differ.
TEST(ToneCardNames, EveryNameFitsAndStaysDistinct) {
    for (const ToneCardNames& card : ToneCardTable)
        for (std::size_t a = 0; a < card.count; ++a) {
            const std::string name = shortToneName(card.names[a]);
            EXPECT_LE(name.size(), ToneTextSize) << card.names[a];
            // Each pair is compared once, and only inside one card. A name published twice on a
            // card is let through, since equal input has to give equal output.
            for (std::size_t b = a + 1; b < card.count; ++b)
                if (std::string(card.names[a]) != card.names[b]) {
                    EXPECT_NE(name, shortToneName(card.names[b])) << card.card << ": " << name;
                }
        }
}

} // namespace
