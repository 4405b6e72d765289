// SPDX-License-Identifier: GPL-3.0-or-later
// One sound is one entry wherever it was seen, whatever its name and its unnamed bits;
// sounds a parameter apart are two. Against a real SQLite file.
#include <gtest/gtest.h>

#include <functional>

#include "collection/collection_add.h"
#include "collection/collection_edit.h"
#include "collection/collection_search.h"
#include "collection_fixture.h"
#include "model/instrument_areas.h"

namespace {

// Checks which sounds the collection takes for the same sound. A table of cases lists sounds with
// the place they were seen. The parameterised test adds them to a fresh database in runs of one
// origin, then counts the source rows of the entries in id order. The last test follows one timbre
// that arrives first as a packed dump and then as a library block, and checks whose name and bits
// the entry keeps and what is stored with the second source.
struct Seen {
    Sound sound;
    SoundOrigin origin;
};

// The cases pass an empty name because packed data carries its own: the last test adds a dump
// without a name and finds it as HORNS.
Sound packedSound(SoundForm form, const Bytes& data, const std::string& name, int place) {
    Sound sound;
    sound.form = form;
    sound.data = data;
    sound.name = name;
    sound.place = place;
    return sound;
}

// An origin is a file with device 0 or a device with an empty file name, so the two kinds never
// compare equal when the test groups sounds by both fields.
SoundOrigin inFile(const std::string& file) {
    return {file, 0, 0};
}
SoundOrigin inInstrument(int device) {
    return {"", device, 0};
}

// The block is taken by value, so the shared Brass stays as it is. A byte at its maximum wraps to
// its minimum instead of leaving the range the table allows, and still differs from what it was.
TimbreBlock oneApart(TimbreBlock block, int offset) {
    const ParameterInfo& info = ParameterTable[offset];
    block.bytes[offset] = block.bytes[offset] == info.max ? info.min : block.bytes[offset] + 1;
    return block;
}

struct FingerprintCase {
    // Also the message a maintainer has to go by: the cases have no other label.
    const char* name;
    // A function, so the sounds are built when the test body calls it and not while the table is
    // being initialised.
    std::function<std::vector<Seen>()> seen;
    // The length matters as much as the numbers: {2, 1} means two entries, the first seen in two
    // places.
    std::vector<int> sourcesPerEntry; // by entry id
};

// The seed decides the parameters and the name is separate, so seededBlock(3, "HORNS") is the same
// sound under another name.
const TimbreBlock Brass = seededBlock(3, "BRASS 1");

const FingerprintCase Cases[] = {
    {"timbre in a library, a renamed dump with unknown bits and the instrument",
     [] {
         // Three origins, two forms and two names, but one set of parameters from seed 3: one
         // entry with three sources.
         return std::vector<Seen>{
             {blockSound(Brass, "BRASS 1", 4), inFile("/lib/A.TMB")},
             {packedSound(SoundForm::PackedTimbre, packedBytes(seededBlock(3, "HORNS"), 0x0F), "",
                          9),
              inFile("/dumps/b.syx")},
             {packedSound(SoundForm::PackedTimbre, packedBytes(Brass), "", 2), inInstrument(17)}};
     },
     {3}},
    {"the same record seen twice in one file is one source",
     [] {
         // File and place are equal as well as the sound, so the second record finds its source
         // row already there. At two different places it would count twice, as in the rhythm case.
         return std::vector<Seen>{{blockSound(Brass, "BRASS 1", 4), inFile("/lib/A.TMB")},
                                  {blockSound(Brass, "BRASS 1", 4), inFile("/lib/A.TMB")}};
     },
     {1}},
    {"timbres one parameter apart, the first and the last",
     [] {
         // Name and file are the same throughout, so the parameters alone must keep these apart.
         // If the fingerprint left out byte 49, the third sound would join the first and the
         // result would be 2, 1.
         return std::vector<Seen>{
             {blockSound(Brass, "BRASS 1", 0), inFile("/lib/A.TMB")},
             {blockSound(oneApart(Brass, 24), "BRASS 1", 1), inFile("/lib/A.TMB")},
             {blockSound(oneApart(Brass, 49), "BRASS 1", 2), inFile("/lib/A.TMB")}};
     },
     {1, 1, 1}},
    {"patches renamed are one, a field apart two",
     [] {
         Bytes other = seededNibbles(PackedPatchSize, 1, "PIANO SPLIT");
         // Flipping the lowest bit always changes the value and keeps it within a nibble. The name
         // stays PIANO SPLIT, so a match by name would show up here.
         other[60] ^= 1; // part 1's timbre number
         return std::vector<Seen>{
             {packedSound(SoundForm::PackedPatch, seededNibbles(PackedPatchSize, 1, "PIANO SPLIT"),
                          "", 0),
              inFile("/p.syx")},
             {packedSound(SoundForm::PackedPatch, seededNibbles(PackedPatchSize, 1, "MY SPLIT"), "",
                          5),
              inInstrument(17)},
             {packedSound(SoundForm::PackedPatch, other, "", 6), inInstrument(17)}};
     },
     {2, 1}},
    {"rhythm set-ups renamed are one, a key's level apart two",
     [] {
         Bytes other = seededNibbles(PackedRhythmSize, 2, "KIT");
         // Four bytes a key from byte 28 on: index 5 starts at 28 + 20 = 48, and its level is the
         // second byte, 49.
         other[28 + 5 * 4 + 1] ^= 1; // key 35's level
         return std::vector<Seen>{
             {packedSound(SoundForm::PackedRhythm, seededNibbles(PackedRhythmSize, 2, "KIT"), "",
                          0),
              inFile("/r.syx")},
             {packedSound(SoundForm::PackedRhythm, seededNibbles(PackedRhythmSize, 2, "DRUMS"), "",
                          1),
              inFile("/r.syx")},
             {packedSound(SoundForm::PackedRhythm, other, "", 2), inFile("/r.syx")}};
     },
     {2, 1}},
    {"a timbre and a patch never meet, nor a sound of the wrong size",
     [] {
         // One byte short. The add must still succeed, as the test asserts it, but the expected
         // list has two entries for three sounds: the cut patch gets none.
         Bytes shortPatch = seededNibbles(PackedPatchSize - 1, 1, "CUT");
         return std::vector<Seen>{
             {blockSound(Brass, "BRASS 1", 0), inFile("/a.TMB")},
             {packedSound(SoundForm::PackedPatch, seededNibbles(PackedPatchSize, 1, "P"), "", 0),
              inFile("/p.syx")},
             {packedSound(SoundForm::PackedPatch, shortPatch, "", 1), inFile("/p.syx")}};
     },
     {1, 1}},
};

class Fingerprint : public ::testing::TestWithParam<FingerprintCase> {};

TEST_P(Fingerprint, EntriesAndTheirSources) {
    TempDirectory directory;
    Collection collection;
    openFresh(collection, directory.path() + "/collection.db");
    std::string error;
    // A file's sounds go in together, as an add of the file puts them.
    const std::vector<Seen> seen = GetParam().seen();
    // The outer loop has no step of its own; the inner one moves i. It takes at least one sound
    // each time, since the first is compared with its own origin. Only neighbours are joined: the
    // patch case makes two calls, one for the file and one for the instrument.
    for (std::size_t i = 0; i < seen.size();) {
        std::vector<Sound> together;
        const SoundOrigin& origin = seen[i].origin;
        for (; i < seen.size() && seen[i].origin.file == origin.file &&
               seen[i].origin.device == origin.device;
             ++i)
            together.push_back(seen[i].sound);
        AddCounts counts;
        ASSERT_TRUE(addSounds(collection, together, origin, counts, error)) << error;
    }
    std::vector<int> sources;
    // Counting in a subquery gives 0 for an entry without sources, which a join would drop from
    // the list. Ids follow the order of adding, so the numbers line up with the case.
    SqlStatement list(collection.db, "SELECT (SELECT count(*) FROM sources s WHERE s.entry_id ="
                                     " e.id) FROM entries e ORDER BY e.id");
    while (list.step())
        sources.push_back(static_cast<int>(list.integer(0)));
    EXPECT_EQ(GetParam().sourcesPerEntry, sources);
}

// The runs are named Cases/Fingerprint and numbered 0 to 5 in table order, apart from the plain
// Fingerprint suite of the test below.
INSTANTIATE_TEST_SUITE_P(Cases, Fingerprint, ::testing::ValuesIn(Cases));

TEST(Fingerprint, EveryBitIsKeptAndEachNameIsFound) {
    TempDirectory directory;
    Collection collection;
    openFresh(collection, directory.path() + "/collection.db");
    std::string error;
    AddCounts counts;
    // Brass's parameters under another name and with the unnamed bits set. It goes in first, so
    // its name and bits become the entry's.
    const Bytes dumped = packedBytes(seededBlock(3, "HORNS"), 0x0F);
    Sound fromDump;
    fromDump.form = SoundForm::PackedTimbre;
    fromDump.data = dumped;
    ASSERT_TRUE(addSounds(collection, {fromDump}, inFile("/b.syx"), counts, error)) << error;
    ASSERT_TRUE(
        addSounds(collection, {blockSound(Brass, "BRASS 1")}, inFile("/A.TMB"), counts, error));
    // Both adds share one AddCounts: one added from the first call and one known from the second
    // show that the counts add up over calls.
    EXPECT_EQ(1, counts.added);
    EXPECT_EQ(1, counts.known);

    std::vector<CollectionEntry> found;
    // The entry is called HORNS, so this finds it through the name its second source gave it.
    ASSERT_TRUE(searchCollection(collection, "brass", 10, found, error)) << error;
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ("HORNS", found[0].name); // as first seen, its own name
    EXPECT_EQ(dumped, found[0].data);  // the padding nibbles too
    EXPECT_EQ(SoundForm::PackedTimbre, found[0].form);
    EXPECT_EQ(2, found[0].sources);
    std::vector<EntrySource> sources;
    ASSERT_TRUE(entrySources(collection, found[0].id, sources, error));
    ASSERT_EQ(2u, sources.size());
    // The dump's bits are those of the entry, so its source needs no copy of its own.
    EXPECT_FALSE(sources[0].ownBits);
    EXPECT_TRUE(sources[1].ownBits); // the library's block, kept beside the entry's bits
    SqlStatement bits(collection.db, "SELECT data FROM sources WHERE file = '/A.TMB'");
    ASSERT_TRUE(bits.step());
    // The source holds the plain block as the library had it, not a packed form of it.
    EXPECT_EQ(Bytes(Brass.bytes, Brass.bytes + TimbreSize), bits.blob(0));
}

} // namespace
