// SPDX-License-Identifier: GPL-3.0-or-later
// Searching the collection: free words over names, tags and comments, the filters, and
// text that looks like SQL or FTS5 syntax taken as plain words.
#include <gtest/gtest.h>

#include "collection/collection_add.h"
#include "collection/collection_edit.h"
#include "collection/collection_search.h"
#include "collection_fixture.h"
#include "model/instrument_areas.h"

namespace {

// Fills a collection with four timbres and a patch, gives some of them tags, a favourite mark and
// a comment, and runs tables of queries against it. Good queries are compared by the names found
// and their order, bad filters by their exact message. Later tests take tags and comments away
// again to see the results follow, and write broken rows straight into the database. The edits go
// by entry id, so they depend on the order in which SetUp adds the sounds.
TimbreBlock withTone(int seed, const std::string& name, int card, int tone) {
    TimbreBlock block = seededBlock(seed, name);
    block.bytes[24] = static_cast<std::uint8_t>(card);
    // Stored from 0 but searched and shown from 1: tone 41 is kept as 40, and tone:41 finds it.
    block.bytes[25] = static_cast<std::uint8_t>(tone - 1);
    return block;
}

class Search : public ::testing::Test {
  protected:
    void SetUp() override {
        openFresh(collection, directory.path() + "/collection.db");
        std::string error;
        AddCounts counts;
        // A fresh database numbers the entries in the order given, so these are 1 to 4 and the
        // patch after them is 5. The different seeds keep them from merging, which would shift the
        // ids used below.
        ASSERT_TRUE(addSounds(collection,
                              {blockSound(withTone(1, "BRASS 1", 0, 91), "Brass 1", 0),
                               blockSound(withTone(2, "SLAP BASS", 3, 41), "Slap Bass", 1),
                               blockSound(withTone(3, "WARM PAD", 3, 7), "Warm Pad", 2),
                               blockSound(withTone(4, "O'BRIEN", 8, 41), "O'Brien \"x\"", 3)},
                              {"/lib/MINE.TMB", 0, 0}, counts, error))
            << error;
        // No name is set: BRASS SPLIT is read from the patch's own data. It has the word brass in
        // common with entry 1, so that kind: has something to tell apart.
        Sound patch;
        patch.form = SoundForm::PackedPatch;
        patch.data = seededNibbles(PackedPatchSize, 1, "BRASS SPLIT");
        ASSERT_TRUE(addSounds(collection, {patch}, {"", 17, 0}, counts, error)) << error;
        // Slap Bass and Warm Pad. The first has the word in its name as well, the second has it
        // from the tag alone, so the tests can tell the two ways of matching apart.
        ASSERT_TRUE(tagEntries(collection, {2, 3}, "bass", true, error)) << error;
        ASSERT_TRUE(tagEntries(collection, {3}, "pads", true, error)) << error;
        ASSERT_TRUE(setFavourite(collection, 1, true, error)) << error;
        ASSERT_TRUE(setComment(collection, 4, "from Tim's old floppy", error)) << error;
    }
    TempDirectory directory;
    Collection collection;
};

struct SearchCase {
    const char* query;
    std::vector<std::string> names; // in the order found
};

// The order is by name without regard to case. Brass 1 comes before BRASS SPLIT because 1 sorts
// before S; by plain bytes the capital R would put BRASS SPLIT first. Filters and words narrow
// each other: card:3 has two hits, tone:41 has two, and together they leave Slap Bass. The patch
// is not among the hits for card:0. An empty query, or a lone quote mark, lists everything.
const SearchCase SearchCases[] = {
    {"", {"Brass 1", "BRASS SPLIT", "O'Brien \"x\"", "Slap Bass", "Warm Pad"}},
    {"bra", {"Brass 1", "BRASS SPLIT"}}, // words match from their start
    {"BRASS kind:patch", {"BRASS SPLIT"}},
    {"kind:timbre brass", {"Brass 1"}},
    {"bass", {"Slap Bass", "Warm Pad"}}, // a name, or a tag
    {"tag:bass", {"Slap Bass", "Warm Pad"}},
    {"tag:BASS tag:pads", {"Warm Pad"}},
    {"card:3", {"Slap Bass", "Warm Pad"}},
    {"tone:41", {"O'Brien \"x\"", "Slap Bass"}},
    {"card:3 tone:41", {"Slap Bass"}},
    {"card:0", {"Brass 1"}},
    {"fav", {"Brass 1"}},
    {"floppy", {"O'Brien \"x\""}}, // the comment
    {"tim's", {"O'Brien \"x\""}},
    {"o'brien", {"O'Brien \"x\""}},
    {"\"warm pad\"", {"Warm Pad"}}, // a quoted phrase
    {"warm bass", {"Warm Pad"}},    // every word must match
    {"nothing", {}},
    {"'; DROP TABLE entries; --", {}}, // plain words, never SQL
    {"NEAR(brass* OR", {}},            // nor FTS5 syntax
    {"\"", {"Brass 1", "BRASS SPLIT", "O'Brien \"x\"", "Slap Bass", "Warm Pad"}},
};

TEST_F(Search, FindsByWordsTagsAndFilters) {
    for (const SearchCase& c : SearchCases) {
        std::vector<CollectionEntry> found;
        std::string error;
        // A limit of 100 over five entries cuts nothing off, so a list that is too short is a
        // fault of the matching.
        ASSERT_TRUE(searchCollection(collection, c.query, 100, found, error)) << c.query << error;
        std::vector<std::string> names;
        for (const CollectionEntry& entry : found)
            names.push_back(entry.name);
        EXPECT_EQ(c.names, names) << "query " << c.query;
    }
    // Counted after the whole table has run, including the query with DROP TABLE in it.
    EXPECT_EQ(5, countRows(collection, "entries")); // no query dropped anything
}

TEST_F(Search, ALimitAndTheEntrysFields) {
    std::vector<CollectionEntry> found;
    std::string error;
    // Two entries match card:3; the limit keeps the first by name, so it applies after sorting.
    ASSERT_TRUE(searchCollection(collection, "card:3", 1, found, error));
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ("Slap Bass", found[0].name);
    EXPECT_EQ(3, found[0].card);
    EXPECT_EQ(41, found[0].tone);
    EXPECT_EQ("bass", found[0].tags);
    // One add from one file, so one source.
    EXPECT_EQ(1, found[0].sources);
}

struct BadQuery {
    const char* query;
    const char* error;
};
// The numbers lie just outside the ranges: 16 after 15, 0 before 1 and 129 after 128. A filter
// with a bad value is an error, not a word to search for and not an empty result.
const BadQuery BadQueries[] = {
    {"card:16", "card: takes a tone card number, 0 (internal) to 15"},
    {"card:x", "card: takes a tone card number, 0 (internal) to 15"},
    {"tone:0", "tone: takes a tone number, 1 to 128"},
    {"tone:129", "tone: takes a tone number, 1 to 128"},
    {"kind:drum", "kind: takes timbre, patch or rhythm"},
    {"tag:", "tag: takes a tag"},
};

TEST_F(Search, ABadFilterSaysWhatItTakes) {
    for (const BadQuery& bad : BadQueries) {
        std::vector<CollectionEntry> found;
        std::string error;
        EXPECT_FALSE(searchCollection(collection, bad.query, 10, found, error)) << bad.query;
        EXPECT_EQ(bad.error, error) << bad.query;
    }
}

TEST_F(Search, TagsAndCommentsChangeWhatIsFound) {
    std::string error;
    // With false the same call takes the tag away, from both entries at once.
    ASSERT_TRUE(tagEntries(collection, {2, 3}, "bass", false, error));
    std::vector<CollectionEntry> found;
    ASSERT_TRUE(searchCollection(collection, "tag:bass", 10, found, error));
    EXPECT_TRUE(found.empty());
    ASSERT_TRUE(searchCollection(collection, "bass", 10, found, error));
    // Slap Bass stays because of its name. Warm Pad drops out although it still has its other tag,
    // pads.
    ASSERT_EQ(1u, found.size()); // by its name only now
    // An empty text clears the comment, and its words must leave the search as well.
    ASSERT_TRUE(setComment(collection, 4, "", error));
    ASSERT_TRUE(searchCollection(collection, "floppy", 10, found, error));
    EXPECT_TRUE(found.empty());
    // An empty tag, then a space, a colon and quotes, which mean something in a query, and last 33
    // characters, one more than the 32 allowed.
    for (const char* bad : {"", "two words", "a:b", "\"q\"", "123456789012345678901234567890123"})
        EXPECT_FALSE(tagEntries(collection, {1}, bad, true, error)) << bad;
}

} // namespace

namespace {

TEST_F(Search, RowsAnotherProgramChangedIntoNoSoundArePassedOver) {
    std::string error;
    // Written past the collection's own checks. Row 90 has two bytes of data, too few for a sound;
    // 91 has a kind that does not exist; 92 says it is a patch, kind 1, but has form 0 and 50
    // bytes like the row before it.
    ASSERT_TRUE(collection.db.exec(
        "INSERT INTO entries(id, kind, form, data, name, fingerprint, sound, first_seen) VALUES"
        " (90, 0, 0, x'0102', 'Short', 'f', x'00', 0), (91, 9, 0, zeroblob(50), 'Strange', 'f',"
        " x'00', 0), (92, 1, 0, zeroblob(50), 'Mixed', 'f', x'00', 0)",
        error))
        << error;
    std::vector<CollectionEntry> found;
    ASSERT_TRUE(searchCollection(collection, "", 100, found, error)) << error;
    // The search succeeds and gives the five good entries: a broken row costs only itself, not the
    // whole list.
    EXPECT_EQ(5u, found.size());
    for (const std::int64_t id : {90, 91, 92}) {
        CollectionEntry entry;
        // Asked for by id, a broken row is an error that names it, since there is no other result
        // to fall back on.
        EXPECT_FALSE(findEntry(collection, id, entry, error));
        EXPECT_EQ("entry " + std::to_string(id) + " of the collection is damaged", error);
    }
}

} // namespace
