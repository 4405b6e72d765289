// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/tone_file.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "support/faulty_file_system.h"
#include "support/recorded_boxes.h"
#include "support/temp_directory.h"

namespace {

// Checks tone card files, which hold a 7-byte header, 128 names of 12 bytes and 128 types of 12
// bytes, 3079 bytes in all. createToneFile makes a blank file, readToneFile fills the global
// toneTable, writeToneFile puts the table back, and readToneInfo fetches one tone into the
// caller's buffers. Tests change toneTable between a read and a write, then look at fixed offsets
// in the file. RecordedBoxes gathers the error boxes, so a test can demand one exact message or
// none.
const std::string Blank12(12, ' ');

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// There is no range check: offset + count must lie within bytes, which is why tests assert the
// file's size before slicing it.
Bytes slice(const Bytes& bytes, long offset, long count) {
    return Bytes(bytes.begin() + offset, bytes.begin() + offset + count);
}

// Overwrites in place and does not lengthen the file, so the text must fit between offset and the
// end.
void putText(Bytes& file, long offset, const std::string& text) {
    std::copy(text.begin(), text.end(), file.begin() + offset);
}

// A full-length file whose tone t (0-based) is named prefix + (t + 1), of type "KIND" + (t + 1).
Bytes namedToneFile(const std::string& header, const std::string& prefix) {
    Bytes file = bytesOf(header + std::string(3072, ' '));
    for (int t = 0; t < 128; ++t) {
        // The added '\0' ends the name inside its slot and spaces fill the rest. With prefix FULL,
        // tone 3 gives FULL3 at offset 7 + 24 = 31.
        putText(file, 7 + 12 * t, prefix + std::to_string(t + 1) + '\0');
        putText(file, 7 + 1536 + 12 * t, "KIND" + std::to_string(t + 1) + '\0');
    }
    return file;
}

bool directoryIsEmpty() {
    return std::filesystem::is_empty(std::filesystem::current_path());
}

std::vector<std::string> filesHere() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified. The sort goes by byte value, so FILE1.TMP comes before
    // file.tmp in an expected list.
    std::sort(names.begin(), names.end());
    return names;
}

// The members are built before SetUp runs and last until the test ends, so the directory and the
// recording of boxes cover the whole test body.
class ToneFile : public ::testing::Test {
  protected:
    void SetUp() override { resetEditState(); }
    TempDirectory directory;
    RecordedBoxes boxes;
};

struct FileNameRow {
    int card;
    const char* name;
};

class ToneFileName : public ::testing::TestWithParam<FileNameRow> {};

// 255, the largest card an 8-bit number holds, needs 11 characters and a terminator in the buffer.
TEST_P(ToneFileName, IsToneThenTheDecimalCardThenDat) {
    char name[ToneFileNameSize];
    toneFileName(static_cast<std::uint8_t>(GetParam().card), name);
    EXPECT_STREQ(GetParam().name, name);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToneFileName,
                         ::testing::Values(FileNameRow{3, "tone3.dat"}, FileNameRow{0, "tone0.dat"},
                                           FileNameRow{10, "tone10.dat"},
                                           FileNameRow{255, "tone255.dat"}));

TEST_F(ToneFile, ANewFileForCard3IsItsHeaderThen3072SpacesAndReadsBlank) {
    ASSERT_TRUE(createToneFile("3"));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(bytesOf("tone3.d" + std::string(3072, ' ')), readFileBytes("tone3.dat"));
    EXPECT_FALSE(fileExists("file.tmp")); // it became the tone file

    // The fill removes the terminators along with the text, so the read must supply both the
    // twelve spaces and the end of each string.
    std::memset(&toneTable, 'X', sizeof toneTable);
    ASSERT_TRUE(readToneFile("tone3.dat"));
    for (int t = 0; t < 128; ++t) {
        EXPECT_EQ(Blank12, toneTable.names[t]) << "tone " << t + 1;
        EXPECT_EQ(Blank12, toneTable.types[t]) << "tone " << t + 1;
    }
}

struct CardTextRow {
    const char* cardText;
    const char* fileName;
    const char* header;
};

// WithParamInterface adds the parameter alone; TestWithParam would bring a second ::testing::Test
// beside the one in ToneFile.
class CreatedToneFile : public ToneFile, public ::testing::WithParamInterface<CardTextRow> {};

// The header is the first seven characters of the file's name, so with no card text tone.dat gives
// tone.da. A second digit is dropped and a small letter becomes a capital.
TEST_P(CreatedToneFile, IsNamedByTheFirstCharacterTyped) {
    ASSERT_TRUE(createToneFile(GetParam().cardText));
    const Bytes file = readFileBytes(GetParam().fileName);
    ASSERT_EQ(3079u, file.size());
    EXPECT_EQ(bytesOf(GetParam().header), slice(file, 0, 7));
}

INSTANTIATE_TEST_SUITE_P(Cases, CreatedToneFile,
                         ::testing::Values(CardTextRow{"3", "tone3.dat", "tone3.d"},
                                           CardTextRow{"", "tone.dat", "tone.da"},
                                           CardTextRow{"37", "tone3.dat", "tone3.d"},
                                           CardTextRow{"a", "toneA.dat", "toneA.d"}));

TEST_F(ToneFile, CreatingOverAnExistingFileReportsError4AndLeavesItUntouched) {
    const Bytes existing = {1, 2, 3};
    writeFileBytes("tone3.dat", existing);
    EXPECT_FALSE(createToneFile("3"));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrFileExists)}, boxes.texts());
    EXPECT_EQ(existing, readFileBytes("tone3.dat"));
    EXPECT_EQ(std::vector<std::string>{"tone3.dat"}, filesHere()); // no file of its own left
}

// The half-made file takes a name no file has, whatever its case, and a user's
// own file.tmp is never emptied or renamed away.
TEST_F(ToneFile, TheUsersOwnTemporaryFilesStayUntouched) {
    const Bytes mine = {9, 8, 7};
    writeFileBytes("file.tmp", mine);
    writeFileBytes("FILE1.TMP", mine);
    ASSERT_TRUE(createToneFile("3"));
    // The second call meets tone3.dat and is refused; the listing below shows that neither call
    // leaves a temporary file.
    EXPECT_FALSE(createToneFile("3"));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrFileExists)}, boxes.texts());
    EXPECT_EQ(bytesOf("tone3.d" + std::string(3072, ' ')), readFileBytes("tone3.dat"));
    EXPECT_EQ(mine, readFileBytes("file.tmp"));
    EXPECT_EQ(mine, readFileBytes("FILE1.TMP"));
    EXPECT_EQ((std::vector<std::string>{"FILE1.TMP", "file.tmp", "tone3.dat"}), filesHere());
}

class RefusedCardText : public ToneFile, public ::testing::WithParamInterface<const char*> {};

// The error is the one for an existing file, although the directory is empty and stays so.
TEST_P(RefusedCardText, ReportsError4AndCreatesNothing) {
    EXPECT_FALSE(createToneFile(GetParam()));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrFileExists)}, boxes.texts());
    EXPECT_TRUE(directoryIsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedCardText, ::testing::Values("/", "\\", ".", ":"));

TEST_F(ToneFile, Tone128LiesInTheLastTwelveBytesOfEachHalf) {
    Bytes file = bytesOf("tone3.d" + std::string(3072, ' '));
    // Tone 128 is index 127: its name starts at 7 + 12 * 127 = 1531 and its type at 3079 - 12 =
    // 3067.
    putText(file, 7 + 12 * 127, std::string("NAME128") + '\0');
    // Twelve characters fill the slot with no terminator in the file, so the reader has to add one
    // in a thirteenth byte of memory.
    putText(file, 3079 - 12, "TYPE-OF-128X");
    writeFileBytes("tone3.dat", file);

    ASSERT_TRUE(readToneFile("tone3.dat"));
    EXPECT_STREQ("NAME128", toneTable.names[127]);
    EXPECT_STREQ("TYPE-OF-128X", toneTable.types[127]);
    EXPECT_EQ(Blank12, toneTable.names[126]);
    EXPECT_EQ(Blank12, toneTable.types[126]);
    char name[ToneSlotSize];
    char type[ToneSlotSize];
    ASSERT_TRUE(readToneInfo(3, 127, name, type));
    EXPECT_STREQ("NAME128", name);
    EXPECT_STREQ("TYPE-OF-128X", type);

    copyText(toneTable.types[127], ToneSlotSize, "ORGAN");
    ASSERT_TRUE(writeToneFile("tone3.dat"));
    const Bytes written = readFileBytes("tone3.dat");
    ASSERT_EQ(3079u, written.size());
    // A shorter type replaces one of twelve characters, so its terminator must reach the file or
    // the old tail would be read back.
    EXPECT_EQ(bytesOf(std::string("ORGAN") + '\0'), slice(written, 3067, 6));
}

TEST_F(ToneFile, NamingTone5PianoWritesItAtOffset55ForEveryReader) {
    ASSERT_TRUE(createToneFile("3"));
    ASSERT_TRUE(readToneFile("tone3.dat"));
    // Index 4 is tone 5, at 7 + 12 * 4 = 55; its type lies at 7 + 1536 + 48 = 1591.
    copyText(toneTable.names[4], ToneSlotSize, "PIANO");
    ASSERT_TRUE(writeToneFile("tone3.dat"));

    const Bytes file = readFileBytes("tone3.dat");
    ASSERT_EQ(3079u, file.size());
    EXPECT_EQ(bytesOf(std::string("PIANO") + '\0'), slice(file, 55, 6));
    EXPECT_EQ(bytesOf(Blank12), slice(file, 43, 12)); // tone 4
    EXPECT_EQ(bytesOf(Blank12), slice(file, 67, 12)); // tone 6
    EXPECT_EQ(bytesOf(Blank12), slice(file, 7 + 1536 + 48, 12));

    char name[ToneSlotSize];
    char type[ToneSlotSize];
    ASSERT_TRUE(readToneInfo(3, 4, name, type));
    EXPECT_STREQ("PIANO", name);
    EXPECT_EQ(Blank12, type);
    // Clears the table, so a name found afterwards must have come from the file.
    std::memset(&toneTable, 0, sizeof toneTable);
    ASSERT_TRUE(readToneFile("tone3.dat"));
    EXPECT_STREQ("PIANO", toneTable.names[4]);
}

TEST_F(ToneFile, AShortFileLeavesTheSlotsItDoesNotReachBlank) {
    // A full file is read first so that the table holds old names, which must be gone once the
    // short file has been read.
    writeFileBytes("tone1.dat", namedToneFile("tone1.d", "FULL"));
    ASSERT_TRUE(readToneFile("tone1.dat"));
    ASSERT_STREQ("FULL3", toneTable.names[2]);

    // Tone 1's name whole, tone 2's cut after five bytes, nothing else.
    Bytes shortFile = bytesOf("tone2.d");
    // The file has 7 + 12 + 5 = 24 bytes and ends inside the second name, with no terminator after
    // HALFN.
    const Bytes names = bytesOf(std::string("SHORT") + std::string(7, '\0') + "HALFN");
    shortFile.insert(shortFile.end(), names.begin(), names.end());
    writeFileBytes("tone2.dat", shortFile);
    ASSERT_TRUE(readToneFile("tone2.dat"));

    EXPECT_STREQ("SHORT", toneTable.names[0]);
    EXPECT_STREQ("HALFN", toneTable.names[1]);
    // Slots past the end of the file read as empty strings, unlike the twelve spaces of a newly
    // created file.
    for (int t = 2; t < 128; ++t)
        EXPECT_STREQ("", toneTable.names[t]) << "tone " << t + 1;
    for (int t = 0; t < 128; ++t)
        EXPECT_STREQ("", toneTable.types[t]) << "tone " << t + 1;
}

TEST_F(ToneFile, WritingNeverTouchesTheHeader) {
    // The header differs from the file's name, so a writer that rebuilt it from the name would be
    // caught.
    writeFileBytes("tone4.dat", namedToneFile("OWNHEAD", "OLD"));
    ASSERT_TRUE(readToneFile("tone4.dat"));
    for (int t = 0; t < 128; ++t) {
        copyText(toneTable.names[t], ToneSlotSize, "NEWNAME");
        copyText(toneTable.types[t], ToneSlotSize, "NEWTYPE");
    }
    ASSERT_TRUE(writeToneFile("tone4.dat"));
    const Bytes file = readFileBytes("tone4.dat");
    ASSERT_EQ(3079u, file.size());
    EXPECT_EQ(bytesOf("OWNHEAD"), slice(file, 0, 7));
    EXPECT_EQ(bytesOf(std::string("NEWNAME") + '\0'), slice(file, 7, 8));
    EXPECT_EQ(bytesOf(std::string("NEWTYPE") + '\0'), slice(file, 3067, 8));
}

TEST_F(ToneFile, ReadersOfAMissingFileFailQuietly) {
    std::memset(&toneTable, 'X', sizeof toneTable);
    // Ends the run of X after twelve characters so that it can be compared as a string.
    toneTable.names[0][12] = '\0';
    EXPECT_FALSE(readToneFile("tone9.dat"));
    EXPECT_EQ(std::string(12, 'X'), toneTable.names[0]); // the table keeps what it held

    // Old text in both buffers shows that a failed look-up empties them.
    char name[ToneSlotSize] = "OLD";
    char type[ToneSlotSize] = "OLD";
    EXPECT_FALSE(readToneInfo(9, 0, name, type));
    EXPECT_STREQ("", name);
    EXPECT_STREQ("", type);

    ASSERT_TRUE(createToneFile("9"));
    // Card 9 now exists, so the tone number alone causes this failure: the range is 0 to 127.
    EXPECT_FALSE(readToneInfo(9, 128, name, type));
    EXPECT_TRUE(boxes.boxes().empty());
}

enum class Fault { Missing, ReadOnly, Unopenable, DiskFull, CloseFails };

void arrange(FaultyFileSystem& faults, Fault fault, const std::string& name) {
    switch (fault) {
    case Fault::Missing: std::filesystem::remove(name); break;
    case Fault::ReadOnly: faults.makeReadOnly(name); break;
    case Fault::Unopenable: faults.makeUnopenable(name); break;
    case Fault::DiskFull: faults.failWritesFrom(1); break;
    case Fault::CloseFails: faults.failCloses(); break;
    }
}

class FailedToneWrite : public ToneFile, public ::testing::WithParamInterface<Fault> {};

TEST_P(FailedToneWrite, ReportsError16AndReturnsFalse) {
    const Bytes before = namedToneFile("tone5.d", "OLD");
    writeFileBytes("tone5.dat", before);
    ASSERT_TRUE(readToneFile("tone5.dat"));
    copyText(toneTable.names[0], ToneSlotSize, "CHANGED");
    FaultyFileSystem faults;
    // Comes after the file is written and read, so that the fault strikes writeToneFile and not
    // the preparation.
    arrange(faults, GetParam(), "tone5.dat");

    EXPECT_FALSE(writeToneFile("tone5.dat"));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrFileWrite)}, boxes.texts());
    // Writing needs a file that is already there and does not make one.
    if (GetParam() == Fault::Missing) {
        EXPECT_FALSE(fileExists("tone5.dat"));
    }
    // CloseFails is left out because the writes before the close may have reached the file.
    if (GetParam() != Fault::Missing && GetParam() != Fault::CloseFails) {
        EXPECT_EQ(before, readFileBytes("tone5.dat")); // nothing reached the file
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedToneWrite,
                         ::testing::Values(Fault::Missing, Fault::ReadOnly, Fault::Unopenable,
                                           Fault::DiskFull, Fault::CloseFails));

struct CreateFaultRow {
    const char* what;
    void (*arrange)(FaultyFileSystem&);
    int error;
};

class FailedCreation : public ToneFile, public ::testing::WithParamInterface<CreateFaultRow> {};

TEST_P(FailedCreation, LeavesNothingBehindAndAllowsATryAgain) {
    {
        // Lives in a block of its own so that the faults are over before the second attempt.
        FaultyFileSystem faults;
        GetParam().arrange(faults);
        EXPECT_FALSE(createToneFile("3"));
    }
    EXPECT_EQ(std::vector<std::string>{errorText(GetParam().error)}, boxes.texts());
    EXPECT_TRUE(directoryIsEmpty());

    // A tone3.dat left over would make this call fail as an existing file, so success shows that
    // the first attempt was undone.
    ASSERT_TRUE(createToneFile("3"));
    EXPECT_EQ(bytesOf("tone3.d" + std::string(3072, ' ')), readFileBytes("tone3.dat"));
}

// Header and spaces are separate writes, so failing from the first or from the second stops
// creation at different points, the latter with the header already written. When no temporary file
// can be made, the error is the one for an existing file.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedCreation,
    ::testing::Values(
        CreateFaultRow{"HeaderWrite", [](FaultyFileSystem& f) { f.failWritesFrom(1); },
                       ErrFileWrite},
        CreateFaultRow{"SpacesWrite", [](FaultyFileSystem& f) { f.failWritesFrom(2); },
                       ErrFileWrite},
        CreateFaultRow{"CloseFails", [](FaultyFileSystem& f) { f.failCloses(); }, ErrFileWrite},
        CreateFaultRow{"NoTemporaryFile", [](FaultyFileSystem& f) { f.failCreation(); },
                       ErrFileExists}),
    [](const ::testing::TestParamInfo<CreateFaultRow>& row) {
        // GoogleTest wants unique names of letters and digits here, so each row's what must keep
        // to that.
        return std::string(row.param.what);
    });

// A FIFO where a tone card file is expected reads as a missing file, at once.
TEST_F(ToneFile, AFifoReadsAsAMissingFileWithoutWaiting) {
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a reader
    // that opened it plainly would hang the test instead of failing it.
    ASSERT_EQ(0, ::mkfifo("tone1.dat", 0666));
    char name[ToneSlotSize], type[ToneSlotSize];
    EXPECT_FALSE(readToneInfo(1, 0, name, type));
    EXPECT_FALSE(readToneFile("tone1.dat"));
    EXPECT_TRUE(boxes.boxes().empty());
}

} // namespace
