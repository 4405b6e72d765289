// SPDX-License-Identifier: GPL-3.0-or-later
// korva-lib collection as a user runs it: add, search, dups, similar, tag and export
// over the user's collection, and its usage errors.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "collection_fixture.h"
#include "files/library_records.h"
#include "files/sound_scan.h"
#include "lib/lib_tool.h"
#include "program/edit_state.h"

namespace {

// Runs the collection commands inside the test process and checks exit status, standard output and
// standard error. korvaLib() builds the argument list, catches both streams in temporary files and
// returns them as text. The fixture points XDG_DATA_HOME into a temporary directory, so the runs
// of one test share a database there and later commands see what earlier ones stored. Results are
// expected on standard output, counts and errors on standard error.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Closes the file as well, which deletes a tmpfile, so it can be called once for a stream. The
// rewind is needed both to get back to the start and because C wants a repositioning between
// writing and reading.
std::string contentsOf(std::FILE* file) {
    std::rewind(file);
    std::string text;
    // An int, so that a byte of FF is not mistaken for EOF.
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

ToolRun korvaLib(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"korva-lib", "collection"});
    // Points into the strings themselves, so arguments must not change from here until the run is
    // over. That is why the two leading words are inserted first.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = runKorvaLib(static_cast<int>(argv.size()), argv.data(), out, err, false);
    // The runs share one process, while a user's would each start a new one; the edit state must
    // not pass from one run to the next.
    resetEditState();
    return {status, contentsOf(out), contentsOf(err)};
}

class LibCollection : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tool puts its collection at korva/collection.db below this directory, so the tests
        // stay away from the one the user really has.
        setenv("XDG_DATA_HOME", (directory.path() + "/data").c_str(), 1);
        writeFileBytes("A.TMB", libraryBytes({{"Brass", seededBlock(1, "BRASS")},
                                              {"Strings", seededBlock(2, "STRINGS")},
                                              {"Near", near}}));
        // The parameters of the library's Brass, under another name and with other padding bits: a
        // duplicate, but not a bitwise copy.
        writeFileBytes("dump.syx", memoryDump({{4, packedBytes(seededBlock(1, "HORNS"), 0x05)}}));
    }
    // The environment belongs to the whole process, and tests after this one must not find a path
    // into a directory that is gone.
    void TearDown() override { unsetenv("XDG_DATA_HOME"); }
    TempDirectory directory;
    // Brass with one parameter changed, hence the "1 differ" below. The initialiser runs before
    // SetUp, which writes this block into A.TMB.
    TimbreBlock near = [] {
        TimbreBlock block = seededBlock(1, "NEAR");
        block.bytes[26] ^= 1;
        return block;
    }();
};

TEST_F(LibCollection, AddSearchDupsSimilarTagAndExport) {
    ToolRun run = korvaLib({"add", "A.TMB", "dump.syx"});
    ASSERT_EQ(0, run.status) << run.err;
    // Three library records and one dump make four sounds, but HORNS is Brass again: three new,
    // one seen before.
    EXPECT_EQ("2 files added: 3 new entries, 1 seen before, 0 things skipped; 0 other files"
              " skipped\n",
              run.err);
    EXPECT_TRUE(fileExists(directory.path() + "/data/korva/collection.db"));

    run = korvaLib({"search", "kind:timbre", "str"});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("timbre         Strings")) << run.out;
    EXPECT_EQ("1 entries\n", run.err);

    run = korvaLib({"dups"});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("1 Brass\n")) << run.out;
    // Slot 4 counted from 0 is shown as #5, and "(other bits)" comes from the padding value 0x05.
    EXPECT_NE(std::string::npos, run.out.find("/dump.syx #5 \"HORNS\" (other bits)")) << run.out;

    run = korvaLib({"similar", "A.TMB", "1"});
    ASSERT_EQ(0, run.status) << run.err;
    // Position 0 means that Near heads the list: the closest comes first, and the record asked
    // about does not appear above it.
    EXPECT_EQ(0u, run.out.find("     3  Near           1 differ")) << run.out;

    // The entry is named Brass; "horns" reaches it through the name in the dump. The tag is then
    // seen by the next run, so it was stored.
    ASSERT_EQ(0, korvaLib({"tag", "brassy", "horns"}).status);
    run = korvaLib({"search", "tag:brassy"});
    EXPECT_NE(std::string::npos, run.out.find("tags: brassy")) << run.out;
    ASSERT_EQ(0, korvaLib({"untag", "brassy", "horns"}).status);
    EXPECT_EQ("", korvaLib({"search", "tag:brassy"}).out);

    run = korvaLib({"export", "kind:timbre", "OUT.TMB"});
    ASSERT_EQ(0, run.status) << run.err;
    std::vector<LibraryEntry> records;
    std::string error;
    ASSERT_TRUE(readLibraryRecords("OUT.TMB", records, error)) << error;
    // Three entries, not the four sounds added. They come out in the order of their names, Brass,
    // Near, Strings, which is why Near is record 1.
    ASSERT_EQ(3u, records.size());
    EXPECT_STREQ("Brass", records[0].name);
    EXPECT_EQ(0, std::memcmp(near.bytes, records[1].block.bytes, TimbreSize));

    // A .syx keeps the first-seen bits of each entry: here the library's block, packed.
    ASSERT_EQ(0, korvaLib({"export", "brass", "OUT.syx"}).status);
    SoundFile file;
    ASSERT_TRUE(scanSoundFile("OUT.syx", 0x2B, file, error)) << error;
    ASSERT_EQ(1u, file.sounds.size());
    EXPECT_EQ(packedBytes(seededBlock(1, "BRASS")), file.sounds[0].data);

    run = korvaLib({"export", "brass", "OUT.syx"});
    EXPECT_EQ(1, run.status);
    // The refusal must leave OUT.syx alone unless --force is given; the next run gives it and the
    // content changes.
    EXPECT_EQ("korva-lib: cannot create OUT.syx: it exists already (--force replaces it)\n",
              run.err);
    EXPECT_EQ(0, korvaLib({"export", "strings", "OUT.syx", "--force"}).status);
    ASSERT_TRUE(scanSoundFile("OUT.syx", 0x2B, file, error)) << error;
    EXPECT_EQ(packedBytes(seededBlock(2, "STRINGS")), file.sounds.at(0).data);
    // OUT.TMB was written by the first export above, so it exists, and even --force does not
    // replace it.
    EXPECT_EQ(1, korvaLib({"export", "strings", "OUT.TMB", "--force"}).status); // a library never
}

struct Failing {
    std::vector<std::string> arguments;
    int status;
    const char* err;
};

// Status 1 is for a well-formed command that cannot be carried out; bad usage gives 2. The similar
// case asks for one record more than the three in A.TMB.
const Failing FailingRuns[] = {
    {{"search", "card:40"}, 1, "korva-lib: card: takes a tone card number, 0 (internal) to 15\n"},
    {{"similar", "A.TMB", "4"}, 1, "korva-lib: A.TMB holds timbres 1 to 3, not 4\n"},
    {{"tag", "two:words", "x"},
     1,
     "korva-lib: A tag is one word of 1 to 32 characters, without quotes or colons.\n"},
    {{"export", "nothing-like-it", "N.TMB"},
     1,
     "korva-lib: the search finds no timbre; nothing written\n"},
};

TEST_F(LibCollection, FailuresSayWhy) {
    // Nothing was added before these runs, so the messages come from checking the arguments and
    // A.TMB, not from stored entries. The whole error text is compared, so an extra line would
    // fail too.
    for (const Failing& failing : FailingRuns) {
        const ToolRun run = korvaLib(failing.arguments);
        EXPECT_EQ(failing.status, run.status) << failing.arguments[0];
        EXPECT_EQ(failing.err, run.err) << failing.arguments[0];
    }
}

TEST_F(LibCollection, BadUsageGivesTheUsage) {
    // The first element names its type because the bare braces after it have none to deduce from.
    // It stands for no command at all; the others are an unknown command, too few arguments, or
    // one too many for dups.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                      {"frobnicate"},
                                                      {"add"},
                                                      {"dups", "x"},
                                                      {"tag", "t"},
                                                      {"export", "x"},
                                                      {"similar", "A.TMB"}}) {
        const ToolRun run = korvaLib(arguments);
        EXPECT_EQ(2, run.status);
        EXPECT_NE(std::string::npos, run.err.find(LibUsageText));
    }
}

TEST_F(LibCollection, ADamagedCollectionIsSaidAndLeftAlone) {
    korvaLib({"add", "A.TMB"});
    const std::string path = directory.path() + "/data/korva/collection.db";
    // Bytes without the SQLite header. The first add made the directory and the file, so this
    // replaces a real collection.
    writeFileBytes(path, Bytes(4096, 0x33));
    const ToolRun run = korvaLib({"add", "A.TMB"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("korva-lib: The collection " + path + " cannot be used: file is not a database\n",
              run.err);
    // The damaged file must keep its bytes: no new database is put in its place, since the user
    // may still want to rescue the old one.
    EXPECT_EQ(Bytes(4096, 0x33), readFileBytes(path));
}

} // namespace
