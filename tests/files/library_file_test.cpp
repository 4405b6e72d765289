// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/library_file.h"
#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "support/faulty_file_system.h"
#include "support/recorded_boxes.h"
#include "support/temp_directory.h"

namespace {

using Names = std::vector<std::string>;

constexpr char Library[] = "LIB.TMB";
// The sort's backup keeps the library's base name and takes the extension .bak in small letters.
constexpr char Backup[] = "LIB.bak";

// Blocks of different seeds differ, so a record's bytes tell which one it is.
Bytes block(int seed) {
    Bytes bytes(TimbreSize);
    // The cast keeps the low 8 bits. block(0) starts 1, 2, 3 and block(1) starts 8, 9, 10; as 7 is
    // odd, seeds 0 to 255 each give a different first byte.
    for (int i = 0; i < TimbreSize; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed * 7 + i + 1);
    return bytes;
}

// Builds the expected bytes independently of the code under test. resize both fills a short name
// with zeros and cuts one longer than NameFieldSize.
Bytes record(const std::string& name, const Bytes& timbre) {
    Bytes bytes(name.begin(), name.end());
    bytes.resize(NameFieldSize, 0);
    bytes.insert(bytes.end(), timbre.begin(), timbre.end());
    return bytes;
}

// Record i carries block(i).
Bytes libraryOf(const Names& names) {
    Bytes bytes;
    for (size_t i = 0; i < names.size(); ++i) {
        const Bytes one = record(names[i], block(static_cast<int>(i)));
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

// Splits a file into whole records; a tail shorter than RecordSize is dropped, so tests that care
// about the tail compare the raw bytes as well.
std::vector<Bytes> recordsOf(const Bytes& file) {
    std::vector<Bytes> records;
    for (size_t at = 0; at + RecordSize <= file.size(); at += RecordSize)
        records.emplace_back(file.begin() + static_cast<long>(at),
                             file.begin() + static_cast<long>(at + RecordSize));
    return records;
}

Names namesInFile(const Bytes& file) {
    Names names;
    for (const Bytes& one : recordsOf(file)) {
        // A name that fills its field has no zero; find then returns the end of the field and all
        // its characters are taken.
        const auto end = std::find(one.begin(), one.begin() + NameFieldSize, 0);
        names.emplace_back(one.begin(), end);
    }
    return names;
}

// Puts the records in a fixed order of their own, so two files compare equal when they hold the
// same records, duplicates included, in whatever order.
std::vector<Bytes> sortedRecords(const Bytes& file) {
    std::vector<Bytes> records = recordsOf(file);
    std::sort(records.begin(), records.end());
    return records;
}

Names indexNames() {
    // Each slot of the index becomes a string up to its zero. Slots from recordCount on are left
    // out, so tests look at those directly.
    return Names(editState.libraryIndex, editState.libraryIndex + editState.recordCount);
}

// Copies TimbreSize bytes whatever the vector's length, so the vector must hold at least that
// many.
void setBlock(const Bytes& bytes) {
    std::memcpy(timbreBlock.bytes, bytes.data(), TimbreSize);
}

Bytes currentBlock() {
    return Bytes(timbreBlock.bytes, timbreBlock.bytes + TimbreSize);
}

// The functions under test share state through two globals: editState, with the library's name,
// index, record count and current record, and timbreBlock, the timbre being edited. A typical test
// opens a library with openLibrary, sets the block with setBlock, calls one operation, then
// compares file, index, current record and boxes with values built by record and libraryOf.
class LibraryFileTest : public ::testing::Test {
  protected:
    LibraryFileTest() { resetEditState(); }
    // Also resets afterwards, so that no later test in the same program finds a library from a
    // deleted directory still open.
    ~LibraryFileTest() override { resetEditState(); }

    // Writes the file and opens it as Open library does.
    void openLibrary(const Bytes& bytes, const char* name = Library) {
        writeFileBytes(name, bytes);
        // Append, save and sort take no file name; they work on the library named in editState, so
        // it must be set here and not merely passed to readLibraryIndex.
        copyText(editState.libraryName, TextBufferSize, name);
        EXPECT_TRUE(readLibraryIndex(name));
    }

    // Compares the full list of box texts in order, so an empty list also proves that no box was
    // shown.
    void expectErrors(const std::vector<int>& numbers) const {
        std::vector<std::string> texts;
        for (int number : numbers)
            texts.push_back(errorText(number));
        EXPECT_EQ(texts, boxes.texts());
    }

    TempDirectory directory;
    RecordedBoxes boxes;
};

// --- index and load ---

TEST_F(LibraryFileTest, EmptyFileHasNoRecordsAndAnAppendMakesRecordZero) {
    openLibrary({});
    EXPECT_EQ(0, editState.recordCount);
    EXPECT_FALSE(hasCurrentRecord());

    setBlock(block(7));
    ASSERT_TRUE(appendTimbreRecord("PIANO"));
    EXPECT_EQ(record("PIANO", block(7)), readFileBytes(Library));
    EXPECT_EQ(Names{"PIANO"}, indexNames());
    // An append makes the new record the current one, so that a following save goes to it.
    EXPECT_EQ(0, editState.currentIndex);
    expectErrors({});
}

struct PieceRow {
    int records;
    int pieceBytes;
};

class TrailingPiece : public LibraryFileTest, public ::testing::WithParamInterface<PieceRow> {};

// A tail shorter than a record must neither be indexed nor push the next record off its place:
// records lie at multiples of RecordSize, and one written after the tail would be out of step.
TEST_P(TrailingPiece, IsNoRecordAndAnAppendOverwritesIt) {
    const Names all = {"PIANO", "BASS", "ORGAN"};
    Names names(all.begin(), all.begin() + GetParam().records);
    Bytes file = libraryOf(names);
    // pieceBytes has to stay below RecordSize, or the filling would count as a record.
    file.insert(file.end(), static_cast<size_t>(GetParam().pieceBytes), 0xEE);
    openLibrary(file);
    EXPECT_EQ(names, indexNames());
    // Each load brings the name into the buffer and the block into timbreBlock; both are compared,
    // as a wrong offset could get one of them right.
    for (int i = 0; i < GetParam().records; ++i) {
        char name[LibraryNameSize];
        ASSERT_TRUE(readTimbreRecord(i, name));
        EXPECT_EQ(names[i], name);
        EXPECT_EQ(block(i), currentBlock());
    }

    setBlock(block(99));
    ASSERT_TRUE(appendTimbreRecord("CELLO"));
    Bytes expected = libraryOf(names); // the piece is overwritten, not kept before the record
    const Bytes added = record("CELLO", block(99));
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(expected, readFileBytes(Library));
    EXPECT_EQ(GetParam().records, editState.currentIndex);
    names.push_back("CELLO");

    // Clears the block that was just appended, so that the comparison below can succeed only if
    // the load brings it back from the file.
    setBlock(Bytes(TimbreSize, 0));
    ASSERT_TRUE(readLibraryIndex(Library));
    EXPECT_EQ(names, indexNames());
    char name[LibraryNameSize];
    ASSERT_TRUE(readTimbreRecord(GetParam().records, name));
    EXPECT_STREQ("CELLO", name);
    EXPECT_EQ(block(99), currentBlock());
    expectErrors({});
}

INSTANTIATE_TEST_SUITE_P(Cases, TrailingPiece,
                         ::testing::Values(PieceRow{0, 1}, PieceRow{1, 61}, PieceRow{3, 30}));

TEST_F(LibraryFileTest, TheLoadReadsTheBlockAfterTheRecordsName) {
    const Bytes file = libraryOf({"PIANO", "BASS", "ORGAN"});
    openLibrary(file);
    for (int i = 0; i < 3; ++i) {
        char name[LibraryNameSize];
        ASSERT_TRUE(readTimbreRecord(i, name));
        // Record i starts at i * RecordSize and its block BlockOffset bytes later. The expected
        // bytes are cut from the file by this sum, independently of the reader.
        const auto start = file.begin() + i * RecordSize + BlockOffset;
        EXPECT_EQ(Bytes(start, start + TimbreSize), currentBlock());
        EXPECT_EQ(indexNames()[static_cast<size_t>(i)], name);
    }
    expectErrors({});
}

TEST_F(LibraryFileTest, AMissingLibraryIsError1AndChangesNothing) {
    openLibrary(libraryOf({"PIANO", "BASS"}));
    // Removed after the opening, so the index still lists a record 1 and the load fails at the
    // file, not at the record number.
    std::filesystem::remove(Library);
    setBlock(block(40));

    // A recognisable text, to show that a failed load does not touch the caller's name buffer.
    char name[LibraryNameSize] = "KEEP";
    EXPECT_FALSE(readTimbreRecord(1, name));
    EXPECT_FALSE(readLibraryIndex("NONE.TMB"));
    expectErrors({ErrFileNotFound, ErrFileNotFound});
    EXPECT_EQ(block(40), currentBlock());
    EXPECT_STREQ("KEEP", name);
    // Opening a missing library must fail before the index is cleared; the user keeps the one that
    // was open.
    EXPECT_EQ((Names{"PIANO", "BASS"}), indexNames());
}

TEST_F(LibraryFileTest, AppendsStopAt160Records) {
    // Starts one record short of full, with 159 records, so the first append takes the last place,
    // index 159, and the second must be refused.
    openLibrary(libraryOf(Names(LibraryCapacity - 1, "T")));
    ASSERT_TRUE(appendTimbreRecord("LAST"));
    EXPECT_EQ(LibraryCapacity, editState.recordCount);
    EXPECT_EQ(LibraryCapacity - 1, editState.currentIndex);
    const Bytes full = readFileBytes(Library);
    EXPECT_EQ(static_cast<size_t>(LibraryCapacity * RecordSize), full.size());

    // The refusal has to come before anything is written, since a record past the capacity could
    // not be indexed.
    EXPECT_FALSE(appendTimbreRecord("OVER"));
    expectErrors({ErrLibraryFull});
    EXPECT_EQ(full, readFileBytes(Library));
    EXPECT_EQ(LibraryCapacity, editState.recordCount);
    EXPECT_EQ(LibraryCapacity - 1, editState.currentIndex);
    EXPECT_EQ("LAST", indexNames().back());
}

TEST_F(LibraryFileTest, AnOverfullFileIsIndexedUpToCapacity) {
    Names names(LibraryCapacity + 10, "T");
    // Of the 170 records the one at index 159 is the last to be taken; its own name shows that the
    // index stops exactly there and not one earlier or later.
    names[LibraryCapacity - 1] = "LAST";
    openLibrary(libraryOf(names));
    EXPECT_EQ(LibraryCapacity, editState.recordCount);
    EXPECT_EQ("LAST", indexNames().back());
    // The file itself has room to grow; the refusal rests on the number of records.
    EXPECT_FALSE(appendTimbreRecord("OVER"));
    expectErrors({ErrLibraryFull});
    EXPECT_EQ(LibraryCapacity, editState.recordCount);
}

// --- names ---

struct NameRow {
    const char* given;
    // A std::string and not a C string, because the expected field contains zeros.
    std::string field; // the 12 bytes written
    const char* readBack;
};

class NameField : public LibraryFileTest, public ::testing::WithParamInterface<NameRow> {};

// The field in the file needs no closing zero, but the name in memory does, so the reader must add
// one after a 12-character name.
TEST_P(NameField, IsWrittenZeroFilledAndReadBackUpToItsEnd) {
    openLibrary({});
    setBlock(block(9)); // no zero byte at the start of the block to end a 12-character name
    ASSERT_TRUE(appendTimbreRecord(GetParam().given));
    const Bytes file = readFileBytes(Library);
    ASSERT_EQ(static_cast<size_t>(RecordSize), file.size());
    EXPECT_EQ(Bytes(GetParam().field.begin(), GetParam().field.end()),
              Bytes(file.begin(), file.begin() + NameFieldSize));

    // Fills the index with a character that is no zero, so a reader that forgets to end a name
    // would show the X that follows it.
    std::memset(editState.libraryIndex, 'X', sizeof editState.libraryIndex);
    ASSERT_TRUE(readLibraryIndex(Library));
    char name[LibraryNameSize];
    ASSERT_TRUE(readTimbreRecord(0, name));
    EXPECT_STREQ(GetParam().readBack, name);
    EXPECT_EQ(block(9), currentBlock());
}

// The explicit length 12 keeps the zeros after BASS, which the constructor from a C string would
// drop. A name of 14 characters loses its last two, and an empty name is legal and gives 12 zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameField,
    ::testing::Values(NameRow{"ABCDEFGHIJKL", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
                      NameRow{"BASS", std::string("BASS\0\0\0\0\0\0\0\0", 12), "BASS"},
                      NameRow{"ABCDEFGHIJKLMN", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
                      NameRow{"", std::string(12, '\0'), ""}));

TEST_F(LibraryFileTest, ReadersIgnoreBytesAfterTheNamesZero) {
    // Four letters, a zero and seven more characters make up the 12 bytes of the field; the seven
    // must not show in the index.
    const Bytes file = record(std::string("BASS\0XYZ1234", 12), block(1));
    openLibrary(file);
    EXPECT_EQ(Names{"BASS"}, indexNames());
    // The slot after the last record must start with a zero, which marks it as empty.
    EXPECT_EQ(0, editState.libraryIndex[1][0]);
}

// --- new library ---

struct NewRow {
    const char* baseName;
    const char* fileName;
};

class NewLibrary : public LibraryFileTest, public ::testing::WithParamInterface<NewRow> {};

TEST_P(NewLibrary, CreatesAnEmptyFileAndEmptiesTheIndex) {
    openLibrary(libraryOf({"PIANO", "BASS"}));
    // Set to a valid record first, so that the change to NoCurrentRecord can be seen; a kept index
    // would point a later save into the new, empty file.
    editState.currentIndex = 1;
    char fileName[TextBufferSize];
    ASSERT_TRUE(createLibraryFile(GetParam().baseName, fileName));
    EXPECT_STREQ(GetParam().fileName, fileName);
    EXPECT_TRUE(fileExists(fileName));
    EXPECT_TRUE(readFileBytes(fileName).empty());
    EXPECT_EQ(0, editState.recordCount);
    EXPECT_EQ(NoCurrentRecord, editState.currentIndex);
    // Goes through the whole index and not just the two slots that were in use.
    for (const auto& slot : editState.libraryIndex)
        EXPECT_EQ('\0', slot[0]);
    expectErrors({});
}

// A base name is cut to 8 characters before the extension is added, so ABCDEFGHI creates
// ABCDEFGH.TMB.
INSTANTIATE_TEST_SUITE_P(Cases, NewLibrary,
                         ::testing::Values(NewRow{"STRINGS", "STRINGS.TMB"},
                                           NewRow{"ABCDEFGH", "ABCDEFGH.TMB"},
                                           NewRow{"ABCDEFGHI", "ABCDEFGH.TMB"}));

struct TakenRow {
    const char* existing;
    const char* baseName;
};

class NewOverExisting : public LibraryFileTest, public ::testing::WithParamInterface<TakenRow> {};

// The check for an existing file must come before anything is created or emptied: the file's
// record, the open library's index, the current record and the caller's buffer all stay.
TEST_P(NewOverExisting, IsError4AndLeavesFileAndIndexAlone) {
    openLibrary(libraryOf({"PIANO", "BASS"}));
    editState.currentIndex = 1;
    const Bytes existing = libraryOf({"ORGAN"});
    writeFileBytes(GetParam().existing, existing);

    char fileName[TextBufferSize] = "KEEP";
    EXPECT_FALSE(createLibraryFile(GetParam().baseName, fileName));
    expectErrors({ErrFileExists});
    EXPECT_EQ(existing, readFileBytes(GetParam().existing));
    EXPECT_STREQ("KEEP", fileName);
    EXPECT_EQ((Names{"PIANO", "BASS"}), indexNames());
    EXPECT_EQ(1, editState.currentIndex);
}

// The second row differs from the new name in case alone and must still count as taken, even on a
// file system that would allow both.
INSTANTIATE_TEST_SUITE_P(Cases, NewOverExisting,
                         ::testing::Values(TakenRow{"STRINGS.TMB", "STRINGS"},
                                           TakenRow{"strings.tmb", "STRINGS"}));

class RefusedName : public LibraryFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedName, IsError4AndCreatesNothing) {
    char fileName[TextBufferSize] = "";
    EXPECT_FALSE(createLibraryFile(GetParam(), fileName));
    expectErrors({ErrFileExists});
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
    // A name with ".." would land beside the temporary directory, where the check for an empty
    // directory cannot see it.
    EXPECT_FALSE(fileExists("../KRVUPLVL.TMB"));
}

// Covers an empty name, both kinds of separator, a drive prefix and the two names that mean
// directories. They share the error of an existing file.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedName,
                         ::testing::Values("", "A/B", "..", "../KRVUPLVL", "A\\B", "C:X", "."));

// The name is free here and the creation itself fails; the error is the same as for a name already
// taken.
TEST_F(LibraryFileTest, NewWhenTheSystemRefusesTheFileIsError4) {
    FaultyFileSystem faults;
    faults.failCreation();
    char fileName[TextBufferSize] = "";
    EXPECT_FALSE(createLibraryFile("STRINGS", fileName));
    expectErrors({ErrFileExists});
    EXPECT_FALSE(fileExists("STRINGS.TMB"));
}

// --- save in place ---

TEST_F(LibraryFileTest, SaveAfterAnAppendRewritesTheAppendedRecord) {
    openLibrary(libraryOf({"PIANO"}));
    setBlock(block(10));
    ASSERT_TRUE(appendTimbreRecord("BASS"));
    // A different block from the appended one, so the file shows whether the save replaced it.
    setBlock(block(20));
    ASSERT_TRUE(writeTimbreRecord("BASS"));

    // The library must still have two records: a save straight after an append rewrites record 1
    // and does not add a third.
    Bytes expected = libraryOf({"PIANO"});
    const Bytes saved = record("BASS", block(20));
    expected.insert(expected.end(), saved.begin(), saved.end());
    EXPECT_EQ(expected, readFileBytes(Library));
    EXPECT_EQ((Names{"PIANO", "BASS"}), indexNames());
    expectErrors({});
}

TEST_F(LibraryFileTest, SaveAfterALoadRewritesOnlyThatRecord) {
    const Bytes file = libraryOf({"PIANO", "BASS", "ORGAN"});
    openLibrary(file);
    editState.currentIndex = 1; // as Load timbre leaves it
    setBlock(block(30));
    ASSERT_TRUE(writeTimbreRecord("BASS"));

    std::vector<Bytes> records = recordsOf(file);
    records[1] = record("BASS", block(30));
    EXPECT_EQ(records, recordsOf(readFileBytes(Library)));
    // recordsOf drops an incomplete tail, so the size is compared too, to catch stray bytes at the
    // end.
    EXPECT_EQ(file.size(), readFileBytes(Library).size());
}

struct RefusalRow {
    const char* situation;
    // A plain function pointer; the rows below can fill it with lambdas because those capture
    // nothing.
    void (*arrange)();
};

void PrintTo(const RefusalRow& row, std::ostream* out) {
    *out << row.situation;
}

class SaveWithoutARecord : public LibraryFileTest,
                           public ::testing::WithParamInterface<RefusalRow> {};

// Without a valid current record the save must return false quietly, with no box, and touch
// neither the old library nor the one opened since.
TEST_P(SaveWithoutARecord, WritesNothing) {
    const Bytes first = libraryOf({"PIANO", "BASS"});
    openLibrary(first);
    editState.currentIndex = 1;
    // Runs after the current record was set to 1, so the situation itself has to make that index
    // invalid.
    GetParam().arrange();
    const Bytes other = readFileBytes("OTHER.TMB");

    EXPECT_FALSE(writeTimbreRecord("BASS"));
    EXPECT_EQ(first, readFileBytes(Library));
    EXPECT_EQ(other, readFileBytes("OTHER.TMB"));
    expectErrors({});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveWithoutARecord,
    ::testing::Values(RefusalRow{"another library opened",
                                 [] {
                                     // OTHER.TMB has a record 1 as well. If opening it kept the
                                     // old index, the save would find a record there to write BASS
                                     // over.
                                     writeFileBytes("OTHER.TMB", libraryOf({"ORGAN", "HARP"}));
                                     copyText(editState.libraryName, TextBufferSize, "OTHER.TMB");
                                     readLibraryIndex("OTHER.TMB");
                                 }},
                      RefusalRow{"a new library created",
                                 [] {
                                     char name[TextBufferSize];
                                     createLibraryFile("OTHER", name);
                                     // createLibraryFile hands back the file name and leaves it to
                                     // the caller to make that library the open one.
                                     copyText(editState.libraryName, TextBufferSize, name);
                                 }},
                      RefusalRow{"index past the last record",
                                 [] { editState.currentIndex = editState.recordCount; }}));

// --- sort ---

struct SortRow {
    Names before;
    Names after;
};

class SortOrder : public LibraryFileTest, public ::testing::WithParamInterface<SortRow> {};

// Names, whole records, index and backup are checked separately. Right names alone would not show
// that a block had been left behind or swapped with another.
TEST_P(SortOrder, MovesWholeRecordsIntoNameOrderAfterABackup) {
    const Bytes original = libraryOf(GetParam().before);
    openLibrary(original);
    // The sort returns no result; success shows as an absence of boxes together with the new file
    // and index.
    sortLibrary();
    expectErrors({});
    const Bytes sorted = readFileBytes(Library);
    EXPECT_EQ(GetParam().after, namesInFile(sorted));
    EXPECT_EQ(sortedRecords(original), sortedRecords(sorted));
    EXPECT_EQ(GetParam().after, indexNames());
    EXPECT_TRUE(fileExists(Backup));
    EXPECT_EQ(original, readFileBytes(Backup));
}

// Names are ordered by unsigned byte value: digits before capitals, capitals before small letters,
// and 0xE9 last, where a signed comparison would put it first. A name that is the beginning of
// another comes first, so PIANO precedes PIANO2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortOrder,
    ::testing::Values(SortRow{{"PIANO", "BASS", "ORGAN"}, {"BASS", "ORGAN", "PIANO"}},
                      SortRow{{}, {}}, SortRow{{"B", "1", "A"}, {"1", "A", "B"}},
                      SortRow{{"PIANO2", "PIANO"}, {"PIANO", "PIANO2"}},
                      SortRow{{"SAME", "A", "SAME", "B", "SAME"},
                              {"A", "B", "SAME", "SAME", "SAME"}},
                      SortRow{{"\xE9TE", "ZZ", "a", "B"}, {"B", "ZZ", "a", "\xE9TE"}},
                      SortRow{{"J", "I", "H", "G", "F", "E", "D", "C", "B", "A"},
                              {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}}));

TEST_F(LibraryFileTest, SortingOneRecordLeavesTheFileByteIdentical) {
    Bytes original = libraryOf({"SOLO"});
    // With one record the order cannot change, so any difference would come from the rewriting
    // itself, for example a lost 20-byte tail.
    original.insert(original.end(), 20, 0xEE);
    openLibrary(original);
    sortLibrary();
    EXPECT_EQ(original, readFileBytes(Library));
    EXPECT_EQ(original, readFileBytes(Backup));
    expectErrors({});
}

// The sort key runs to the first zero byte of the record, not to the end of the name field. A name
// of 12 characters has no zero, so equal names of that length are decided by the bytes of the
// block.
TEST_F(LibraryFileTest, TwelveCharacterNamesAreOrderedByTheirBlocks) {
    Bytes file;
    for (std::uint8_t first : {3, 1, 0, 2}) {
        // The filling is the same in every record and holds no zero, so byte 0 of the block alone
        // decides. The written order 3, 1, 0, 2 must become 0, 1, 2, 3.
        Bytes timbre(TimbreSize, 0x55);
        timbre[0] = first; // 0 ends the key right after the name
        const Bytes one = record("ABCDEFGHIJKL", timbre);
        file.insert(file.end(), one.begin(), one.end());
    }
    openLibrary(file);
    sortLibrary();
    const Bytes sorted = readFileBytes(Library);
    std::vector<int> firstBytes;
    for (const Bytes& one : recordsOf(sorted))
        firstBytes.push_back(one[BlockOffset]);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), firstBytes);
}

TEST_F(LibraryFileTest, TheCurrentRecordIsFollowedThroughTheSort) {
    const Names names = {"PIANO", "BASS",  "ORGAN", "CELLO", "HARP",
                         "FLUTE", "DRUMS", "VIOLA", "TUBA",  "ALTO"};
    const Bytes original = libraryOf(names);
    // Makes each record the current one in turn, so that moves forwards and backwards are both
    // covered.
    for (int current = 0; current < static_cast<int>(names.size()); ++current) {
        SCOPED_TRACE(names[static_cast<size_t>(current)]);
        openLibrary(original);
        editState.currentIndex = static_cast<std::int16_t>(current);
        sortLibrary();
        ASSERT_TRUE(hasCurrentRecord());
        // Compares the record's bytes before and after instead of a fixed position: the index may
        // change, but it must still point at the same timbre.
        EXPECT_EQ(recordsOf(original)[static_cast<size_t>(current)],
                  recordsOf(readFileBytes(Library))[static_cast<size_t>(editState.currentIndex)]);
    }
    // Opening leaves no current record, and the sort must not invent one.
    openLibrary(original);
    sortLibrary();
    EXPECT_EQ(NoCurrentRecord, editState.currentIndex);
    expectErrors({});
}

TEST_F(LibraryFileTest, SaveAsThenSaveRewritesTheSortedRecord) {
    openLibrary(libraryOf({"PIANO", "BASS"}));
    setBlock(block(77));
    ASSERT_TRUE(appendTimbreRecord("CELLO"));
    sortLibrary();
    EXPECT_EQ((Names{"BASS", "CELLO", "PIANO"}), indexNames());
    // CELLO was appended at index 2 and the sort moved it to 1. A save that still used 2 would
    // write over PIANO.
    EXPECT_EQ(1, editState.currentIndex);

    setBlock(block(88));
    ASSERT_TRUE(writeTimbreRecord("CELLO"));
    const std::vector<Bytes> records = recordsOf(readFileBytes(Library));
    ASSERT_EQ(3u, records.size());
    EXPECT_EQ(record("CELLO", block(88)), records[1]);
    EXPECT_EQ(record("BASS", block(1)), records[0]);
    EXPECT_EQ(record("PIANO", block(0)), records[2]);
    expectErrors({});
}

// The fixture's reset leaves no library open; the sort must stop there without creating a library
// or a backup.
TEST_F(LibraryFileTest, SortWithNoLibraryOpenIsError2) {
    sortLibrary();
    expectErrors({ErrNoLibrary});
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

// --- failed writes ---

struct FaultRow {
    const char* fault;
    // Takes the test's own FaultyFileSystem, so that the row decides which fault is set and the
    // test decides when.
    void (*arrange)(FaultyFileSystem&);
    int error;
    bool fileUnchanged; // false where the bytes reached the file but the close failed
};

void PrintTo(const FaultRow& row, std::ostream* out) {
    *out << row.fault;
}

// Fails from the first write on, so not a single byte gets through.
void fullDisk(FaultyFileSystem& faults) {
    faults.failWritesFrom(1);
}
void failedClose(FaultyFileSystem& faults) {
    faults.failCloses();
}
void readOnlyLibrary(FaultyFileSystem& faults) {
    faults.makeReadOnly(Library);
}

class FailedAppend : public LibraryFileTest, public ::testing::WithParamInterface<FaultRow> {};

// Count, index and current record may be changed only once the record is known to be in the file,
// or the index would list a record that does not exist.
TEST_P(FailedAppend, ChangesNoCountIndexOrCurrentRecord) {
    Bytes original = libraryOf({"PIANO", "BASS"});
    // The append would overwrite this tail, so a refused write must leave it in place as well.
    original.insert(original.end(), 5, 0xEE);
    openLibrary(original);
    editState.currentIndex = 0;
    // Set up after the library is written and opened; the faults would otherwise hit the
    // preparation.
    FaultyFileSystem faults;
    GetParam().arrange(faults);

    EXPECT_FALSE(appendTimbreRecord("CELLO"));
    expectErrors({GetParam().error});
    EXPECT_EQ(2, editState.recordCount);
    EXPECT_EQ(0, editState.currentIndex);
    // The slot CELLO would have taken must still be empty.
    EXPECT_EQ('\0', editState.libraryIndex[2][0]);
    if (GetParam().fileUnchanged) {
        EXPECT_EQ(original, readFileBytes(Library));
    }
}

// A library that cannot be opened at all counts as not found; one that opens but cannot be
// written, or fails on closing, is a write error.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedAppend,
    ::testing::Values(FaultRow{"full disk", fullDisk, ErrFileWrite, true},
                      FaultRow{"failed close", failedClose, ErrFileWrite, false},
                      FaultRow{"read-only file", readOnlyLibrary, ErrFileWrite, true},
                      FaultRow{"library unopenable",
                               [](FaultyFileSystem& faults) { faults.makeUnopenable(Library); },
                               ErrFileNotFound, true}));

class FailedSave : public LibraryFileTest, public ::testing::WithParamInterface<FaultRow> {};

TEST_P(FailedSave, ChangesNoCountIndexOrCurrentRecord) {
    const Bytes original = libraryOf({"PIANO", "BASS"});
    openLibrary(original);
    editState.currentIndex = 1;
    // Differs from the stored block(1), so a partly written save would change the file.
    setBlock(block(50));
    FaultyFileSystem faults;
    GetParam().arrange(faults);

    EXPECT_FALSE(writeTimbreRecord("BASS"));
    expectErrors({GetParam().error});
    EXPECT_EQ((Names{"PIANO", "BASS"}), indexNames());
    EXPECT_EQ(1, editState.currentIndex);
    if (GetParam().fileUnchanged) {
        EXPECT_EQ(original, readFileBytes(Library));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSave,
    ::testing::Values(FaultRow{"read-only file", readOnlyLibrary, ErrFileWrite, true},
                      FaultRow{"full disk", fullDisk, ErrFileWrite, true},
                      FaultRow{"failed close", failedClose, ErrFileWrite, false}));

TEST_F(LibraryFileTest, ReadsIgnoreAFailedClose) {
    // Written before the faults are set, as this preparation needs a close that works.
    writeFileBytes(Library, libraryOf({"PIANO"}));
    copyText(editState.libraryName, TextBufferSize, Library);
    FaultyFileSystem faults;
    faults.failCloses();
    char name[LibraryNameSize];
    // A failed close after reading loses no data, so it is no error here, unlike after a write.
    EXPECT_TRUE(readLibraryIndex(Library));
    EXPECT_TRUE(readTimbreRecord(0, name));
    EXPECT_EQ(block(0), currentBlock());
    expectErrors({});
}

struct SortFaultRow {
    const char* fault;
    void (*arrange)(FaultyFileSystem&);
    int error;
    bool backupMade;
};

void PrintTo(const SortFaultRow& row, std::ostream* out) {
    *out << row.fault;
}

class SortNotStarted : public LibraryFileTest,
                       public ::testing::WithParamInterface<SortFaultRow> {};

// In these cases the sort fails before the library is replaced, so file, index and current record
// must all be as they were and the user gets one box.
TEST_P(SortNotStarted, LeavesLibraryIndexAndCurrentRecordAlone) {
    const Bytes original = libraryOf({"PIANO", "BASS", "ORGAN"});
    openLibrary(original);
    editState.currentIndex = 0;
    FaultyFileSystem faults;
    GetParam().arrange(faults);

    sortLibrary();
    expectErrors({GetParam().error});
    EXPECT_EQ(original, readFileBytes(Library));
    EXPECT_EQ((Names{"PIANO", "BASS", "ORGAN"}), indexNames());
    EXPECT_EQ(0, editState.currentIndex);
    if (GetParam().backupMade) {
        EXPECT_EQ(original, readFileBytes(Backup));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortNotStarted,
    ::testing::Values(SortFaultRow{"library unreadable",
                                   [](FaultyFileSystem& faults) { faults.makeUnopenable(Library); },
                                   ErrFileNotFound, false},
                      SortFaultRow{"backup not created",
                                   [](FaultyFileSystem& faults) { faults.failCreation(); },
                                   ErrFileWrite, false},
                      SortFaultRow{"old backup read-only",
                                   [](FaultyFileSystem& faults) {
                                       // The old backup has to exist before it can be made
                                       // read-only; the sort must respect that and not replace it.
                                       writeFileBytes(Backup, libraryOf({"OLD"}));
                                       faults.makeReadOnly(Backup);
                                   },
                                   ErrFileWrite, false},
                      SortFaultRow{"backup on a full disk", fullDisk, ErrFileWrite, false},
                      SortFaultRow{"backup not closed cleanly", failedClose, ErrFileWrite, false},
                      SortFaultRow{"library read-only", readOnlyLibrary, ErrFileWrite, false}));

// --- the sort stopped at any point ---

enum class Stop { Killed, OneWriteFails };

void PrintTo(Stop stop, std::ostream* out) {
    *out << (stop == Stop::Killed ? "killed" : "one write fails");
}

// The order of directory entries is not specified, so they are sorted by byte. Capital T comes
// before small b, which puts LIB.TMB before LIB.bak, the order the tests expect.
Names filesInFolder(const std::string& folder) {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Removes the contents and keeps the folder itself, since the tests go on using relative names in
// it.
void emptyFolder(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
}

class StoppedSort : public LibraryFileTest, public ::testing::WithParamInterface<Stop> {};

// Stopped at every change to the disk in turn, the sort leaves the library and
// its backup each whole on the disk: the old library or the sorted one, the old
// backup or the new one; never a record lost or doubled.
TEST_P(StoppedSort, LeavesLibraryAndBackupWholeAtEveryStep) {
    const Names names = {"PIANO", "BASS", "ORGAN", "CELLO", "HARP", "FLUTE"};
    Bytes original = libraryOf(names);
    original.insert(original.end(), 5, 0xEE); // a trailing piece stays behind the records
    const Bytes oldBackup = libraryOf({"OLDER", "BACKUP"});
    const std::int16_t current = 3; // CELLO

    // An undisturbed sort supplies the bytes that the stopped ones are measured against. The names
    // and the 5-byte tail are checked at once, so that a wrong reference cannot pass.
    openLibrary(original);
    sortLibrary();
    const Bytes sorted = readFileBytes(Library);
    ASSERT_EQ((Names{"BASS", "CELLO", "FLUTE", "HARP", "ORGAN", "PIANO"}), namesInFile(sorted));
    ASSERT_EQ(Bytes(original.end() - 5, original.end()), Bytes(sorted.end() - 5, sorted.end()));

    // Round 0 refuses the first change to the disk, round 1 the second, and so on. The loop ends
    // with the first round in which nothing was refused, so it needs no fixed number of changes.
    int steps = 0;
    for (;; ++steps) {
        SCOPED_TRACE("stopped after " + std::to_string(steps) + " changes");
        // Every round starts from the same disk: the library and an older backup, with no remains
        // of the last round.
        emptyFolder(directory.path());
        writeFileBytes(Backup, oldBackup);
        openLibrary(original);
        // Has to follow openLibrary, because opening a library clears the current record.
        editState.currentIndex = current;
        boxes.clear();
        // Declared outside the block because the faults end with it while the count is still
        // needed.
        int refused;
        {
            // The inner block removes the faults at its end, so the files are then inspected, and
            // the next sort runs, on a working file system. For Killed all changes from the chosen
            // one on are refused; for OneWriteFails just that one is, and the program can react.
            FaultyFileSystem faults;
            if (GetParam() == Stop::Killed)
                faults.stopAfterChanges(steps);
            else
                faults.failChange(steps + 1);
            sortLibrary();
            refused = faults.refusedChanges();
            // Killed with the machine: only what was flushed is left.
            if (GetParam() == Stop::Killed) faults.cutPower();
        }
        const Bytes library = readFileBytes(Library);
        const Bytes backup = readFileBytes(Backup);
        ASSERT_TRUE(library == original || library == sorted) << library.size() << " bytes";
        ASSERT_TRUE(backup == oldBackup || backup == original) << backup.size() << " bytes";
        // The library may be replaced only after the new backup is complete; a sorted library
        // beside the old backup would mean the original order is lost.
        if (library == sorted) {
            EXPECT_EQ(original, backup);
        }
        if (refused == 0) {
            EXPECT_EQ(sorted, library);
            expectErrors({});
            break;
        }
        // After a kill nothing in memory would survive, so index, boxes and leftover files are
        // judged for the running program only.
        if (GetParam() == Stop::OneWriteFails) {
            // The program ran on: it said so when the sort did not happen, kept
            // its index true to the file and left no file of its own behind. (A
            // temporary file refused is tried again under another name.)
            if (library == original) expectErrors({ErrFileWrite});
            // A refused change need not spoil the sort, so no box is allowed, but a single fault
            // must not give two.
            EXPECT_LE(boxes.boxes().size(), 1u);
            EXPECT_EQ(namesInFile(library), indexNames());
            // Whether the library ended up sorted or not, the current record must still be CELLO.
            EXPECT_EQ(recordsOf(original)[current], recordsOf(library)[editState.currentIndex]);
            EXPECT_EQ((Names{Library, Backup}), filesInFolder(directory.path()));
        }
        // The next sort, undisturbed, ends with both files whole again and no
        // temporary file of the stopped one left.
        const Bytes before = readFileBytes(Library);
        // Reads the library afresh, as a restarted program would. It may hold the original or the
        // sorted order, and the new backup must equal whichever it was.
        openLibrary(before);
        sortLibrary();
        EXPECT_EQ(sorted, readFileBytes(Library));
        EXPECT_EQ(before, readFileBytes(Backup));
        EXPECT_EQ((Names{Library, Backup}), filesInFolder(directory.path()));
    }
    // Guards the test itself: if the faults caught no changes, the loop would end at once and
    // prove nothing.
    EXPECT_GE(steps, 8); // backup and library each made, flushed and renamed
}

INSTANTIATE_TEST_SUITE_P(Cases, StoppedSort, ::testing::Values(Stop::Killed, Stop::OneWriteFails));

// --- a library that would be its own backup ---

struct SelfBackupRow {
    const char* library;
    const char* otherName; // a second name of the library's file, or ""
};

void PrintTo(const SelfBackupRow& row, std::ostream* out) {
    *out << row.library << (row.otherName[0] ? " + " : "") << row.otherName;
}

class SelfBackup : public LibraryFileTest, public ::testing::WithParamInterface<SelfBackupRow> {};

// Writing the backup would destroy the library it is meant to protect, so the sort must compare
// the two files first and refuse with a box.
TEST_P(SelfBackup, RefusesTheSortAndKeepsTheAppendedRecord) {
    const Bytes original = libraryOf({"PIANO", "BASS"});
    openLibrary(original, GetParam().library);
    if (GetParam().otherName[0]) {
        // A hard link gives the same file a second name, so comparing names is not enough to find
        // it.
        std::filesystem::create_hard_link(GetParam().library, GetParam().otherName);
    }
    // Taken after the link is made, so that the final list can show that the refused sort neither
    // added nor removed a name.
    const Names before = filesInFolder(directory.path());
    setBlock(block(9));
    // A timbre just added exists nowhere but in this file, which makes it the one a careless
    // backup would lose.
    ASSERT_TRUE(appendTimbreRecord("CELLO"));
    sortLibrary();

    expectErrors({ErrBackupIsLibrary});
    Bytes expected = original;
    const Bytes appended = record("CELLO", block(9));
    expected.insert(expected.end(), appended.begin(), appended.end());
    EXPECT_EQ(expected, readFileBytes(GetParam().library));
    EXPECT_EQ((Names{"PIANO", "BASS", "CELLO"}), indexNames());
    EXPECT_EQ(before, filesInFolder(directory.path()));
}

// OLD.BAK and old.Bak have the backup's extension in another case and still count as their own
// backup. In the last two rows the link is the backup's name, once exactly and once in other
// letters.
INSTANTIATE_TEST_SUITE_P(Cases, SelfBackup,
                         ::testing::Values(SelfBackupRow{"OLD.BAK", ""},
                                           SelfBackupRow{"old.Bak", ""}, SelfBackupRow{"X.bak", ""},
                                           SelfBackupRow{"LIB.TMB", "LIB.bak"},
                                           SelfBackupRow{"LIB.TMB", "lib.BAK"}));

// --- another program changed the library between load and save ---

struct ChangedLibraryRow {
    const char* change;
    Names othersFile; // what the other program left; record i has block(10 + i)
    int writtenAt;    // where the saved PIANO must be
    bool appended;    // saved as a new record, with a box saying so
};

void PrintTo(const ChangedLibraryRow& row, std::ostream* out) {
    *out << row.change;
}

class ChangedLibrary : public LibraryFileTest,
                       public ::testing::WithParamInterface<ChangedLibraryRow> {};

// PIANO was loaded from record 0; whatever lies there now, no other timbre is
// written over.
TEST_P(ChangedLibrary, SaveWritesOnlyTheTimbresOwnRecord) {
    openLibrary(libraryOf({"PIANO", "BASS", "ORGAN"}));
    editState.currentIndex = 0;
    Bytes others;
    for (size_t i = 0; i < GetParam().othersFile.size(); ++i) {
        const Bytes one = record(GetParam().othersFile[i], block(10 + static_cast<int>(i)));
        others.insert(others.end(), one.begin(), one.end());
    }
    // Replaces the file behind the program's back, so the index in memory still describes the old
    // order while the save has to look at the file.
    writeFileBytes(Library, others);

    setBlock(block(50));
    ASSERT_TRUE(writeTimbreRecord("PIANO"));

    std::vector<Bytes> expected = recordsOf(others);
    const Bytes saved = record("PIANO", block(50));
    // An appended record goes after the other program's records, which must all keep their bytes;
    // otherwise just the one at writtenAt may change.
    if (GetParam().appended)
        expected.push_back(saved);
    else
        expected[static_cast<size_t>(GetParam().writtenAt)] = saved;
    EXPECT_EQ(expected, recordsOf(readFileBytes(Library)));
    EXPECT_EQ(GetParam().writtenAt, editState.currentIndex);
    // After the save the index must match the changed file, not the one that was opened.
    EXPECT_EQ(namesInFile(readFileBytes(Library)), indexNames());
    EXPECT_EQ(GetParam().appended ? 1u : 0u, boxes.boxes().size());
    if (GetParam().appended) {
        // Masked, because the style may carry other bits, such as those for the buttons, beside
        // the icon.
        EXPECT_EQ(MB_ICONINFORMATION, boxes.boxes()[0].style & MB_ICONINFORMATION);
    }
}

// A single PIANO elsewhere is found and rewritten: sorted to place 2, it is saved there. With none
// left, or with two that cannot be told apart, the save appends: after two records at 2, after
// three at 3, and into the emptied file at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedLibrary,
    ::testing::Values(ChangedLibraryRow{"sorted", {"BASS", "ORGAN", "PIANO"}, 2, false},
                      ChangedLibraryRow{"timbre deleted", {"BASS", "ORGAN"}, 2, true},
                      ChangedLibraryRow{"name twice", {"BASS", "PIANO", "PIANO"}, 3, true},
                      ChangedLibraryRow{"file cut short", {}, 0, true}));

// --- a namesake from another instance ---

struct NamesakeRow {
    const char* change;
    std::vector<Bytes> othersFile; // what the other instance left
    int writtenAt;                 // where the saved CHOIR 44 must be
    bool appended;
};

void PrintTo(const NamesakeRow& row, std::ostream* out) {
    *out << row.change;
}

class Namesake : public LibraryFileTest, public ::testing::WithParamInterface<NamesakeRow> {};

// CHOIR 44 was loaded from record 1 (block 1); another instance saved its own CHOIR 44
// (block 60) and sorted. The save writes the loaded timbre's record or a new one,
// never the other instance's.
TEST_P(Namesake, SaveNeverWritesOverTheOtherInstancesTimbre) {
    openLibrary(libraryOf({"PIANO", "CHOIR 44", "ORGAN"}));
    char name[LibraryNameSize];
    // Loading through readTimbreRecord, unlike in ChangedLibrary, lets the program know the block
    // as well as the name. A record of the same name with another block is then no match.
    ASSERT_TRUE(readTimbreRecord(1, name));
    editState.currentIndex = 1; // as Load timbre leaves it
    Bytes others;
    for (const Bytes& one : GetParam().othersFile)
        others.insert(others.end(), one.begin(), one.end());
    writeFileBytes(Library, others);

    setBlock(block(50));
    ASSERT_TRUE(writeTimbreRecord("CHOIR 44"));

    std::vector<Bytes> expected = GetParam().othersFile;
    const Bytes saved = record("CHOIR 44", block(50));
    if (GetParam().appended)
        expected.push_back(saved);
    else
        expected[static_cast<size_t>(GetParam().writtenAt)] = saved;
    EXPECT_EQ(expected, recordsOf(readFileBytes(Library)));
    EXPECT_EQ(GetParam().writtenAt, editState.currentIndex);
    EXPECT_EQ(GetParam().appended ? 1u : 0u, boxes.boxes().size());

    // The record just written is the known one now: the next save rewrites it.
    setBlock(block(51));
    // The file now holds block(50), not the block(1) that was loaded. The save must have taken
    // note of what it wrote, or this second one would find no match and append again.
    ASSERT_TRUE(writeTimbreRecord("CHOIR 44"));
    expected[static_cast<size_t>(GetParam().writtenAt)] = record("CHOIR 44", block(51));
    EXPECT_EQ(expected, recordsOf(readFileBytes(Library)));
}

// In the first row block(1) tells the loaded timbre at place 0 from the namesake with block(60) at
// place 1, so 0 is rewritten. In the second the one CHOIR 44 left has block(60); it must stay, and
// the save goes to a new record 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, Namesake,
    ::testing::Values(NamesakeRow{"sorted in before it",
                                  {record("CHOIR 44", block(1)), record("CHOIR 44", block(60)),
                                   record("ORGAN", block(2)), record("PIANO", block(0))},
                                  0,
                                  false},
                      NamesakeRow{"written over it",
                                  {record("PIANO", block(0)), record("CHOIR 44", block(60)),
                                   record("ORGAN", block(2))},
                                  3,
                                  true}));

// --- files that are not plain files ---

TEST_F(LibraryFileTest, AFifoAsTheLibraryIsError1WithoutWaiting) {
    // Opening a FIFO for reading normally waits until another process opens it for writing. No one
    // does here, so a reader that did not guard against it would hang the test instead of failing
    // it.
    ASSERT_EQ(0, ::mkfifo("PIPE.TMB", 0666));
    EXPECT_FALSE(readLibraryIndex("PIPE.TMB"));
    expectErrors({ErrFileNotFound});
}

} // namespace
