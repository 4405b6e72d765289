// SPDX-License-Identifier: GPL-3.0-or-later
// Files read and written whole (.syx, krv.cfg for the tools, the settings file): no
// wait on a FIFO, no endless device, no file of the user's written through a link.
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/whole_file.h"
#include "support/temp_directory.h"

namespace {

struct RefusedReadRow {
    const char* situation;
    void (*arrange)(); // makes "in"
    const char* said;
};

void PrintTo(const RefusedReadRow& row, std::ostream* out) {
    *out << row.situation;
}

class RefusedRead : public ::testing::TestWithParam<RefusedReadRow> {};

// Each returns at once with the cause; none blocks or reads without end.
TEST_P(RefusedRead, FailsAtOnceNamingTheCause) {
    TempDirectory directory;
    GetParam().arrange();
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(readBinaryFile("in", bytes, error, 1000));
    EXPECT_EQ(std::string("cannot read in: ") + GetParam().said, error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRead,
    ::testing::Values(
        RefusedReadRow{"a FIFO", [] { ASSERT_EQ(0, ::mkfifo("in", 0600)); }, "not a regular file"},
        RefusedReadRow{"a link to /dev/zero",
                       [] { std::filesystem::create_symlink("/dev/zero", "in"); },
                       "not a regular file"},
        RefusedReadRow{"a folder", [] { std::filesystem::create_directory("in"); },
                       "Is a directory"},
        RefusedReadRow{"larger than the limit", [] { writeFileBytes("in", Bytes(1001, 0xF0)); },
                       "File too large"},
        RefusedReadRow{"missing", [] {}, "No such file or directory"}));

TEST(WholeFile, AFileUpToTheLimitIsReadWhole) {
    TempDirectory directory;
    const Bytes bytes(1000, 0x41);
    writeFileBytes("in", bytes);
    std::vector<std::uint8_t> read;
    std::string error;
    ASSERT_TRUE(readBinaryFile("in", read, error, 1000)) << error;
    EXPECT_EQ(bytes, read);
}

struct NeighbourRow {
    const char* situation;
    void (*arrange)(); // around T.syx
};

void PrintTo(const NeighbourRow& row, std::ostream* out) {
    *out << row.situation;
}

class ExportNeighbours : public ::testing::TestWithParam<NeighbourRow> {};

// T.syx is replaced whole; the user's files beside it, and what their links lead
// to, stay as they were.
TEST_P(ExportNeighbours, AreNeverWrittenOrRenamed) {
    TempDirectory directory;
    writeFileBytes("T.syx", {1, 2, 3});
    writeFileBytes("notes.txt", {'m', 'i', 'n', 'e'});
    writeFileBytes("T.syx.korva-tmp", {7, 7}); // the user's own, whatever its name says
    GetParam().arrange();
    const auto entries = std::distance(std::filesystem::directory_iterator("."), {});
    const Bytes tmp = readFileBytes("T.syx.tmp");
    const bool tmpWasThere = std::filesystem::is_symlink("T.syx.tmp") || fileExists("T.syx.tmp");
    std::string error;
    ASSERT_TRUE(writeBinaryFile("T.syx", {0xF0, 0xF7}, error)) << error;
    EXPECT_EQ((Bytes{0xF0, 0xF7}), readFileBytes("T.syx"));
    EXPECT_EQ((Bytes{'m', 'i', 'n', 'e'}), readFileBytes("notes.txt"));
    EXPECT_EQ(tmpWasThere, std::filesystem::is_symlink("T.syx.tmp") || fileExists("T.syx.tmp"));
    EXPECT_EQ(tmp, readFileBytes("T.syx.tmp"));
    EXPECT_EQ((Bytes{7, 7}), readFileBytes("T.syx.korva-tmp"));
    EXPECT_EQ(entries, std::distance(std::filesystem::directory_iterator("."), {})); // none left
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExportNeighbours,
    ::testing::Values(
        NeighbourRow{"the user's T.syx.korva-tmp alone", [] {}},
        NeighbourRow{"the user's T.syx.tmp", [] { writeFileBytes("T.syx.tmp", {9}); }},
        NeighbourRow{"T.syx.tmp a link to notes.txt",
                     [] { std::filesystem::create_symlink("notes.txt", "T.syx.tmp"); }},
        NeighbourRow{
            "T.syx.korva-tmp-0123456789ab, a link of the user's",
            [] { std::filesystem::create_symlink("notes.txt", "T.syx.korva-tmp-0123456789ab"); }},
        NeighbourRow{"T.syx.korva-tmp-0123456789ab, another user's", [] {
                         writeFileBytes("T.syx.korva-tmp-0123456789ab", {7});
                         ASSERT_EQ(0, ::chown("T.syx.korva-tmp-0123456789ab", 65534, 65534));
                     }}));

// A temporary file of a stopped run is removed by the next writer; one that another
// writer holds locked, and the names that only look like one, stay.
TEST(WholeFile, OnlyTemporaryFilesOfOursNoneHoldsAreRemoved) {
    TempDirectory directory;
    const char* stale = "T.syx.korva-tmp-00000000000a";
    const char* held = "T.syx.korva-tmp-00000000000b";
    const char* alike[] = {"T.syx.korva-tmp-00000000000", "T.syx.korva-tmp-00000000000G",
                           "U.syx.korva-tmp-00000000000a", "T.syx.korva-tmp-00000000000a0"};
    writeFileBytes(stale, {5});
    writeFileBytes(held, {6});
    for (const char* name : alike)
        writeFileBytes(name, {8});
    const int lock = ::open(held, O_RDONLY);
    ASSERT_EQ(0, ::flock(lock, LOCK_EX));
    std::string error;
    ASSERT_TRUE(writeBinaryFile("T.syx", {0xF0, 0xF7}, error)) << error;
    ::close(lock);
    EXPECT_EQ((Bytes{0xF0, 0xF7}), readFileBytes("T.syx"));
    EXPECT_FALSE(fileExists(stale));
    EXPECT_EQ((Bytes{6}), readFileBytes(held));
    for (const char* name : alike)
        EXPECT_EQ((Bytes{8}), readFileBytes(name)) << name;
}

// A file that could not be written where it is stays as it is, with the reason.
TEST(WholeFile, AReadOnlyFileIsRefused) {
    TempDirectory directory;
    writeFileBytes("T.syx", {1, 2, 3});
    ASSERT_EQ(0, ::chmod("T.syx", 0444));
    std::string error;
    EXPECT_FALSE(writeBinaryFile("T.syx", {0xF0, 0xF7}, error));
    EXPECT_EQ("cannot write T.syx: Permission denied", error);
    EXPECT_EQ((Bytes{1, 2, 3}), readFileBytes("T.syx"));
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator("."), {}));
}

TEST(WholeFile, AFolderIsNotReplacedByAFile) {
    TempDirectory directory;
    std::filesystem::create_directory("out");
    std::string error;
    EXPECT_FALSE(writeBinaryFile("out", {0xF0, 0xF7}, error));
    EXPECT_EQ("cannot write out: Is a directory", error);
    EXPECT_TRUE(std::filesystem::is_directory("out"));
}

} // namespace
