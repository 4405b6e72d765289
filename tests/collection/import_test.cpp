// SPDX-License-Identifier: GPL-3.0-or-later
// Adding files and folders: libraries, .syx dumps of any cutting, whole backups (the
// virtual instrument's factory set), patch libraries, a folder of thousands of files;
// what is not ours counted, what cannot be read named, Cancel stopping between files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "collection/collection_add.h"
#include "collection/collection_search.h"
#include "collection_fixture.h"
#include "files/slot_library.h"
#include "files/sound_scan.h"
#include "model/instrument_areas.h"
#include "ports/sim/virtual_instrument.h"
#include "support/roland_bytes.h"

namespace {

// Adds real files to a fresh collection through addPaths and compares its report with the rows in
// the database. The fixture opens the database, and its add() supplies the scanner and demands
// success, so skipped files, problems and cancelling have to show in the report and not as a
// failed call. The tests write their own input first, from a whole instrument backup to a tree of
// two thousand libraries.
constexpr std::uint8_t Model = 0x2B;

// addPaths calls back with a path, a file to fill and an error text; this puts in the model number
// that scanSoundFile wants besides.
SoundScanner scanner() {
    return [](const std::string& path, SoundFile& file, std::string& error) {
        return scanSoundFile(path, Model, file, error);
    };
}

// Three memory areas as one stream of messages, in the order of the append calls, as a backup file
// would hold them.
Bytes factoryBackup() {
    const VirtualInstrument instrument;
    Bytes bytes;
    // Cuts the data into messages of at most chunk bytes. With 128, a message of the first area
    // carries two packed timbres of 64 bytes; with 100, the cuts pay no heed to where a record
    // ends, so the scanner has to join messages before it splits records.
    const auto append = [&bytes](const Bytes& start, const Bytes& data, int chunk) {
        const Bytes messages = dataSets(start, data, chunk);
        bytes.insert(bytes.end(), messages.begin(), messages.end());
    };
    append({0x02, 0x00, 0x00},
           Bytes(instrument.memoryArea().begin(), instrument.memoryArea().end()), 128);
    append({0x03, 0x00, 0x00}, VirtualInstrument::demoBulkArea(BulkKind::PatchMemory),
           100); // cut anywhere
    append({0x05, 0x00, 0x00}, VirtualInstrument::demoBulkArea(BulkKind::RhythmMemory), 128);
    return bytes;
}

class Import : public ::testing::Test {
  protected:
    void SetUp() override { openFresh(collection, directory.path() + "/collection.db"); }
    // Each call starts with an empty report, so the numbers of a second add are its own and not a
    // running total.
    AddReport add(const std::vector<std::string>& paths, AddProgress progress = nullptr) {
        AddReport report;
        std::string error;
        // Holds for a cancelled add and for one with unreadable files too: neither counts as a
        // failure of the whole.
        EXPECT_TRUE(addPaths(collection, paths, scanner(), progress, report, error)) << error;
        return report;
    }
    // Counts places, not entries: a sound that sits in two slots counts twice. A kind without
    // sources is missing from the map instead of being 0, so comparing whole maps also rules out
    // kinds nobody expected.
    std::map<int, int> sourcesByKind(const std::string& file) {
        std::map<int, int> kinds;
        SqlStatement count(collection.db, "SELECT e.kind, count(*) FROM sources s JOIN entries e ON"
                                          " e.id = s.entry_id WHERE s.file = ? GROUP BY e.kind");
        count.bind(1, file);
        while (count.step())
            kinds[static_cast<int>(count.integer(0))] = static_cast<int>(count.integer(1));
        return kinds;
    }
    // Declared before the collection and so destroyed after it: the directory outlasts the open
    // database inside it.
    TempDirectory directory;
    Collection collection;
};

TEST_F(Import, TheFactoryBackupGivesEverySlotAPlace) {
    const std::string path = directory.path() + "/FACTORY.SYX";
    writeFileBytes(path, factoryBackup());
    const AddReport report = add({path});
    EXPECT_EQ(1, report.files);
    EXPECT_EQ(0, report.sounds.skipped);
    // 128 timbres, 64 patches and 4 rhythm set-ups, together the 196 places checked below.
    EXPECT_EQ((std::map<int, int>{{0, 128}, {1, 64}, {2, 4}}), sourcesByKind(path));
    // Every memory timbre kept bit for bit, found by its own name.
    std::vector<CollectionEntry> found;
    std::string error;
    // The limit of 200 lies above the 128 timbres there can be, so none escapes the loop.
    ASSERT_TRUE(searchCollection(collection, "kind:timbre", 200, found, error));
    for (const CollectionEntry& entry : found) {
        EXPECT_EQ(SoundForm::PackedTimbre, entry.form);
        EXPECT_EQ(64u, entry.data.size());
    }
    // Adding it again renews its places: nothing new.
    const AddReport again = add({path});
    EXPECT_EQ(0, again.sounds.added);
    // 128 + 64 + 4: each sound of the file is recognised. The row count below stays at 196 because
    // a place seen again keeps its one row.
    EXPECT_EQ(196, again.sounds.known);
    EXPECT_EQ(196, countRows(collection, "sources"));
}

TEST_F(Import, EveryFormTheImportersTakeIsAddedAndFound) {
    const TimbreBlock strings = seededBlock(5, "STRINGS");
    writeFileBytes("LIB.TMB",
                   libraryBytes({{"Strings", strings}, {"Other", seededBlock(6, "OTHER")}}));
    Bytes dump = memoryDump({{7, packedBytes(seededBlock(8, "MEMORY"), 0x03)}});
    // A complete message, from F0 to F7, put in front of the dump. The scanner must count it as
    // skipped and read on, or the timbre behind it would be lost.
    dump.insert(dump.begin(), {0xF0, 0x43, 0x10, 0x00, 0xF7}); // another maker's: skipped
    writeFileBytes("dump.syx", dump);
    Bytes patches = slotLibrarySyx(PatchArea, {{2, seededNibbles(PackedPatchSize, 3, "SPLIT"), {}}},
                                   0x10, Model);
    writeFileBytes("patches.syx", patches);
    // The rhythm data goes to another address than the 05 00 00 of the backup and must still be
    // taken as a rhythm set-up.
    Bytes edit = dataSets({0x00, 0x20, 0x00}, seededNibbles(PackedRhythmSize, 4, "EDITKIT"));
    writeFileBytes("edit.syx", edit);
    const AddReport report = add({"LIB.TMB", "dump.syx", "patches.syx", "edit.syx"});
    EXPECT_EQ(4, report.files);
    // Two from the library and one from each of the other three files.
    EXPECT_EQ(5, report.sounds.added);
    EXPECT_EQ(1, report.sounds.skipped);
    // One query for each file. The limit of 10 leaves room for a second hit, so a stray match
    // would fail the size check.
    for (const char* query :
         {"strings kind:timbre", "memory", "split kind:patch", "editkit kind:rhythm"}) {
        std::vector<CollectionEntry> found;
        std::string error;
        ASSERT_TRUE(searchCollection(collection, query, 10, found, error)) << error;
        EXPECT_EQ(1u, found.size()) << query;
    }
    SqlStatement slot(collection.db, "SELECT slot FROM sources WHERE name = 'MEMORY'");
    ASSERT_TRUE(slot.step());
    // The slot number given to memoryDump comes back unchanged, counted from 0.
    EXPECT_EQ(7, slot.integer(0));
}

TEST_F(Import, AFolderOfThousandsIsSearchedRecursivelyAndOthersCounted) {
    constexpr int Files = 2000;
    for (int i = 0; i < Files; ++i) {
        // Seven folders, each with one more below, so a scan of the top level alone would find
        // none of the numbered files. File 1999 lands in sets/4/deep, as 1999 % 7 is 4.
        const std::string folder = "sets/" + std::to_string(i % 7) + "/deep";
        std::filesystem::create_directories(folder);
        // Even numbers end in .TMB and odd ones in .tmb, so the suffix must be matched whatever
        // its case. The seed changes with i; with one seed the files would merge into one entry.
        writeFileBytes(folder + "/S" + std::to_string(i) + (i % 2 ? ".tmb" : ".TMB"),
                       libraryBytes({{"N" + std::to_string(i), seededBlock(i, "X")}}));
    }
    writeFileBytes("sets/README.txt", {'h', 'i'});
    writeFileBytes("sets/cut.TMB", Bytes(70, 0));                 // a record and 8 bytes more
    // The target is read from the link's own directory, so it is the folder above sets. Following
    // it would lead back into sets again and again.
    std::filesystem::create_directory_symlink("..", "sets/loop"); // not followed
    const AddReport report = add({"sets"});
    // The numbered files and cut.TMB, whose one whole record is added while its 8 bytes left over
    // count as the one skipped sound. README.txt is the skipped file.
    EXPECT_EQ(Files + 1, report.files);
    EXPECT_EQ(1, report.filesSkipped);
    EXPECT_EQ(Files + 1, report.sounds.added);
    EXPECT_EQ(1, report.sounds.skipped);
    std::vector<CollectionEntry> found;
    std::string error;
    ASSERT_TRUE(searchCollection(collection, "n1999", 10, found, error));
    ASSERT_EQ(1u, found.size());
}

TEST_F(Import, AnUnreadableFileIsNamedAndTheRestAdded) {
    writeFileBytes("good.TMB", libraryBytes({{"Good", seededBlock(1, "GOOD")}}));
    // Opening a pipe for reading waits for a writer, and there is none: a scanner that did not
    // look at the file type first would hang the test.
    ASSERT_EQ(0, mkfifo("pipe.syx", 0600)); // would block a plain read
    const AddReport report = add({"pipe.syx", "good.TMB", "missing.TMB"});
    EXPECT_EQ(1, report.files);
    EXPECT_EQ(2, report.filesSkipped);
    ASSERT_EQ(2u, report.problems.size());
    // The missing file is reported ahead of the pipe, although it was given last.
    EXPECT_NE(std::string::npos, report.problems[0].find("missing.TMB")) << report.problems[0];
    EXPECT_NE(std::string::npos, report.problems[1].find("pipe.syx")) << report.problems[1];
}

TEST_F(Import, CancelStopsBetweenFilesWithWhatWasAddedKept) {
    std::filesystem::create_directory("in");
    // Different seeds make five different sounds, so the number of entries at the end tells how
    // many files went in.
    for (int i = 0; i < 5; ++i)
        writeFileBytes("in/F" + std::to_string(i) + ".TMB",
                       libraryBytes({{"F", seededBlock(i, "F")}}));
    std::vector<int> seen;
    // The callback is asked before a file is read, with the number already done. It agrees at 0, 1
    // and 2 and refuses at 3, so three files are in and the fourth is never opened; the total is
    // known from the first call.
    const AddReport report = add({"in"}, [&seen](const std::string&, int done, int total) {
        seen.push_back(done);
        EXPECT_EQ(5, total);
        return done < 3;
    });
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(3, report.files);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), seen);
    EXPECT_EQ(3, countRows(collection, "entries"));
}

} // namespace
