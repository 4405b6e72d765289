// SPDX-License-Identifier: GPL-3.0-or-later
// Duplicates (one sound under other names), the nearest timbres, the differences, and
// removing entries with a way back, and how a place seen is told.
#include <gtest/gtest.h>

#include "collection/collection_add.h"
#include "collection/collection_compare.h"
#include "collection/collection_search.h"
#include "collection_fixture.h"

namespace {

// Works on its own copy, so the block passed in stays as it was. Values are stored without a range
// check.
TimbreBlock changed(TimbreBlock block, std::initializer_list<std::pair<int, int>> values) {
    for (const auto& [offset, value] : values)
        block.bytes[offset] = static_cast<std::uint8_t>(value);
    return block;
}

// Five sounds are added but only three entries result, because an equal sound joins the entry that
// is there: entry 1 is base with two places, entry 2 is twoSmall with two, and entry 3 is oneLarge
// with one. The tests rely on these ids and counts, so a change to SetUp changes their numbers.
class Compare : public ::testing::Test {
  protected:
    void SetUp() override {
        openFresh(collection, directory.path() + "/collection.db");
        add({blockSound(base, "BASE", 0), blockSound(twoSmall, "TWO SMALL", 1),
             blockSound(oneLarge, "ONE LARGE", 2), blockSound(base, "BASE COPY", 3)},
            "/lib/A.TMB");
        add({blockSound(twoSmall, "TWO SMALL", 0)}, "/lib/B.TMB"); // same name: no duplicate
    }
    void add(const std::vector<Sound>& sounds, const std::string& file) {
        AddCounts counts;
        std::string error;
        ASSERT_TRUE(addSounds(collection, sounds, {file, 0, 0}, counts, error)) << error;
    }
    // Members are destroyed in reverse order, so the collection goes before the directory that
    // holds its file.
    TempDirectory directory;
    Collection collection;
    // Must stay above the two blocks made from it, as members are initialised in the order they
    // are declared. Bytes 26 and 33 get fixed values so that the distances do not depend on the
    // seed.
    const TimbreBlock base = changed(seededBlock(1, "BASE"), {{26, 100}, {33, 32}});
    // Two parameters a step apart, against one a whole range apart.
    const TimbreBlock twoSmall = changed(base, {{26, 101}, {33, 33}});
    const TimbreBlock oneLarge = changed(base, {{26, 0}});
};

TEST_F(Compare, DuplicatesAreOneSoundUnderOtherNames) {
    std::vector<DuplicateGroup> groups;
    std::string error;
    ASSERT_TRUE(collectionDuplicates(collection, groups, error)) << error;
    // Entry 2 also has two places, but both are called TWO SMALL, so only the base sound forms a
    // group.
    ASSERT_EQ(1u, groups.size());
    EXPECT_EQ("BASE", groups[0].name);
    ASSERT_EQ(2u, groups[0].sources.size());
    EXPECT_EQ("BASE", groups[0].sources[0].name);
    EXPECT_EQ("BASE COPY", groups[0].sources[1].name);
    EXPECT_EQ(3, groups[0].sources[1].slot);
}

TEST_F(Compare, SimilarIsNearestFirstWithHowManyDiffer) {
    std::vector<SimilarTimbre> similar;
    std::string error;
    ASSERT_TRUE(similarTimbres(collection, base, 10, similar, error)) << error;
    ASSERT_EQ(2u, similar.size()); // the same sound is left out
    EXPECT_EQ("TWO SMALL", similar[0].name);
    EXPECT_EQ(2, similar[0].differing);
    EXPECT_EQ("ONE LARGE", similar[1].name);
    EXPECT_EQ(1, similar[1].differing);
    // Two parameters one step off must count as nearer than one parameter 100 steps off. Ordering
    // by the number of differences would turn the result round.
    EXPECT_LT(similar[0].distance, similar[1].distance);
    ASSERT_TRUE(similarTimbres(collection, base, 1, similar, error));
    EXPECT_EQ(1u, similar.size());
}

// The other side is rebuilt from the form and data the search returns, so the comparison also
// checks what was stored. Differences come in the order of their offsets: byte 26 with 100 against
// 101, then byte 33 with 32 against 33.
TEST_F(Compare, DifferencesNameEachParameterBothWays) {
    std::vector<CollectionEntry> found;
    std::string error;
    ASSERT_TRUE(searchCollection(collection, "\"two small\"", 10, found, error));
    ASSERT_EQ(1u, found.size());
    CollectionEntry entry = found[0];
    Sound sound{entry.form, entry.data, entry.name, 0};
    const std::vector<ParameterDifference> differences =
        timbreDifferences(base, soundValues(sound));
    ASSERT_EQ(2u, differences.size());
    EXPECT_EQ(26, differences[0].offset);
    EXPECT_EQ(100, differences[0].mine);
    EXPECT_EQ(101, differences[0].theirs);
    EXPECT_EQ(33, differences[1].offset);
}

TEST_F(Compare, RemovedEntriesComeBackWithTheirPlacesTagsAndMarks) {
    std::string error;
    ASSERT_TRUE(tagEntries(collection, {1, 2}, "keep", true, error));
    ASSERT_TRUE(setFavourite(collection, 2, true, error));
    ASSERT_TRUE(setComment(collection, 2, "warm", error));
    RemovedEntries removed;
    // There is no entry 99: an unknown id is passed over and does not fail the removal, so two
    // rows are kept for the way back.
    ASSERT_TRUE(removeEntries(collection, {1, 2, 99}, removed, error)) << error;
    EXPECT_EQ(2u, removed.rows.size());
    // Only oneLarge and its single place are left.
    EXPECT_EQ(1, countRows(collection, "entries"));
    EXPECT_EQ(1, countRows(collection, "sources"));
    EXPECT_EQ(0, countRows(collection, "tags"));
    std::vector<CollectionEntry> found;
    // The search must forget the entries too, not just the tables.
    ASSERT_TRUE(searchCollection(collection, "keep", 10, found, error));
    EXPECT_TRUE(found.empty());

    ASSERT_TRUE(restoreEntries(collection, removed, error)) << error;
    ASSERT_TRUE(searchCollection(collection, "tag:keep warm", 10, found, error));
    ASSERT_EQ(1u, found.size());
    // The entry returns under its old id, so anything that remembered the id still finds it.
    EXPECT_EQ(2, found[0].id);
    EXPECT_TRUE(found[0].favourite);
    EXPECT_EQ(2, found[0].sources);
    // Two places each for entries 1 and 2, and one for entry 3.
    EXPECT_EQ(5, countRows(collection, "sources"));
    ASSERT_TRUE(searchCollection(collection, "\"base copy\"", 10, found, error)); // source names
    EXPECT_EQ(1u, found.size());
}

// With entry 1 removed, adding the same sound makes a new entry under a new name. The restore must
// then hand its two old places to that entry instead of adding a second one for the same sound:
// three entries remain, and the new one has 1 + 2 = 3 places.
TEST_F(Compare, AnEntrySeenAgainBeforeTheUndoTakesItsPlaces) {
    std::string error;
    RemovedEntries removed;
    ASSERT_TRUE(removeEntries(collection, {1}, removed, error));
    add({blockSound(base, "BASE AGAIN", 0)}, "/lib/C.TMB");
    ASSERT_TRUE(restoreEntries(collection, removed, error)) << error;
    EXPECT_EQ(3, countRows(collection, "entries"));
    std::vector<EntrySource> sources;
    SqlStatement id(collection.db, "SELECT id FROM entries WHERE name = 'BASE AGAIN'");
    ASSERT_TRUE(id.step());
    ASSERT_TRUE(entrySources(collection, id.integer(0), sources, error));
    EXPECT_EQ(3u, sources.size());
}

} // namespace

namespace {

struct SourceText {
    EntrySource source;
    const char* text;
};

// Slots are stored from 0 and told from 1, so 2 reads as #3 and 11 as slot 12; -1 stands for the
// edit buffer.
const SourceText SourceTexts[] = {
    {{"/lib/A.TMB", 0, 2, 0, "BRASS", false}, "/lib/A.TMB #3 \"BRASS\""},
    {{"/d/x.syx", 0, -1, 0, "KIT", true}, "/d/x.syx, edit buffer \"KIT\" (other bits)"},
    {{"", 17, 11, 1798754400, "HORNS", false},
     "instrument device 17, slot 12, 2026-12-31 22:00 \"HORNS\""},
    {{"", 17, -1, 1798754400, "PART", false},
     "instrument device 17, edit buffer, 2026-12-31 22:00 \"PART\""},
};

TEST(SourceDescription, NamesTheFileOrTheInstrumentAndWhen) {
    // The expected texts give the time in UTC. In a zone two hours ahead, 22:00 would read as
    // 00:00 of the next day. tzset makes the C library take up the changed variable.
    setenv("TZ", "UTC", 1);
    tzset();
    for (const SourceText& row : SourceTexts)
        EXPECT_EQ(row.text, describeSource(row.source));
    unsetenv("TZ");
    tzset();
}

} // namespace
