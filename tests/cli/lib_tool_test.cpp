// korva-lib as a user runs it: its commands on the built-in instrument and on files, its
// usage errors and exit statuses.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "cli/lib_tool.h"
#include "files/library_records.h"
#include "files/syx_file.h"
#include "program/edit_state.h"
#include "support/temp_directory.h"

namespace {

// What one run of the tool left behind: its exit status and the whole text of each stream, so that
// a test can compare them after the streams are closed.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Reads the stream from its start and closes it, so it can be called once per file; a file from
// tmpfile disappears with the close. The rewind is needed because the tool's writing left the
// position at the end.
std::string contentsOf(std::FILE* file) {
    std::rewind(file);
    std::string text;
    // c is an int so that a byte of 0xFF is not mistaken for EOF.
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

// Runs the tool inside the test process, with temporary files in place of the two output streams.
// The arguments come by value because the program name is put in front and argv needs writable
// characters. The pointers are taken only after that insertion, since growing the vector could
// move the strings.
ToolRun korvaLib(std::vector<std::string> arguments, bool progress = false) {
    arguments.insert(arguments.begin(), "korva-lib");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = runKorvaLib(static_cast<int>(argv.size()), argv.data(), out, err, progress);
    // The tool shares the program's global edit state with the tests, so it is reset after each
    // run; otherwise one command's state would reach the next.
    resetEditState();
    return {status, contentsOf(out), contentsOf(err)};
}

struct UsageRow {
    std::vector<std::string> arguments;
    const char* error;
};

class BadUsage : public ::testing::TestWithParam<UsageRow> {};

// The error stream is compared whole: the prefix, the reason, a line end and the usage, with
// nothing before or after. The output stream must stay empty, so that a script reading it never
// gets usage text as data.
TEST_P(BadUsage, ExitsWith2AndTheReasonAndTheUsage) {
    const ToolRun run = korvaLib(GetParam().arguments);
    EXPECT_EQ(2, run.status);
    EXPECT_EQ(std::string("korva-lib: ") + GetParam().error + "\n" + LibUsageText, run.err);
    EXPECT_EQ("", run.out);
}

// The numeric rows sit one step outside their ranges: 0 for a device from 1, 2001 for a limit of
// 2000 and 501 for a limit of 500. The others cover a missing or unknown command, a wrong number
// of files, an option without its value and an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Tool, BadUsage,
    ::testing::Values(
        UsageRow{{}, "a command is needed"}, UsageRow{{"copy", "A.TMB"}, "unknown command copy"},
        UsageRow{{"list"}, "list takes 1 file"},
        UsageRow{{"export", "A.TMB"}, "export takes 2 files"},
        UsageRow{{"read-memory", "A.TMB", "--device", "0"}, "--device takes 1 to 128"},
        UsageRow{{"read-memory", "A.TMB", "--midi"}, "--midi needs a value"},
        UsageRow{{"list", "A.TMB", "--colour", "red"}, "unknown option --colour"},
        UsageRow{{"backup"}, "backup takes 1 file"},
        UsageRow{{"restore", "a.syx", "--settle", "2001"}, "--settle takes 0 to 2000"},
        UsageRow{{"backup", "a.syx", "--midi-gap", "501"}, "--midi-gap takes 0 to 500"}));

// Help that was asked for goes to the output stream with status 0, while the same text after a
// usage error goes to the error stream with status 2.
TEST(Tool, HelpPrintsTheUsageAndSucceeds) {
    const ToolRun run = korvaLib({"--help"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ(LibUsageText, run.out);
}

// Each command works on the file the one before it wrote, so the steps cannot be reordered, and
// ASSERT stops the test where a later step would have no file to read.
TEST(Tool, TheMemoryReadIntoALibraryListsAndGoesBackAsSyx) {
    TempDirectory directory;
    ToolRun run = korvaLib({"read-memory", "MEMORY.TMB", "--midi", "sim"}, true);
    ASSERT_EQ(0, run.status) << run.err;
    // The carriage return lets each progress text overwrite the last; only the final count is
    // followed by a line end.
    EXPECT_NE(std::string::npos, run.err.find("\rReading timbre 128 of 128\n"));
    // 128 records of 62 bytes make 7936.
    EXPECT_EQ(128u * 62, readFileBytes("MEMORY.TMB").size());

    run = korvaLib({"list", "MEMORY.TMB"});
    EXPECT_EQ(0, run.status);
    // A position of 0 means that the list starts with this line, with no heading before it.
    EXPECT_EQ(0u, run.out.find("  1  PIANO     1   PIANO     1\n"));
    EXPECT_NE(std::string::npos, run.out.find("128  LEAD      8   LEAD      8\n"));

    run = korvaLib({"export", "MEMORY.TMB", "memory.syx"});
    ASSERT_EQ(0, run.status) << run.err;
    run = korvaLib({"import", "memory.syx", "AGAIN.TMB"});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ("128 messages: 128 memory timbres, 0 part timbres found.\n", run.err);
    // The way through the .syx file must lose nothing: both libraries are equal byte for byte,
    // names included.
    EXPECT_EQ(readFileBytes("MEMORY.TMB"), readFileBytes("AGAIN.TMB"));

    run = korvaLib({"write-memory", "AGAIN.TMB"}, true);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("\rWriting timbre 128 of 128\n"));
}

TEST(Tool, TheWholeInstrumentIsBackedUpAndRestoredVerified) {
    TempDirectory directory;
    ToolRun run = korvaLib({"backup", "all.syx", "--midi", "sim"}, true);
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("\rBacking up 24720 of 24720 bytes\n"));
    EXPECT_NE(std::string::npos, run.err.find("194 messages: 1 of 1 set-up area, 128 of 128 memory "
                                              "timbres, 64 of 64 patches, 4 of 4 rhythm set-ups "
                                              "found.\n"));
    const Bytes backup = readFileBytes("all.syx");
    // 24720 + 194 x 10 = 26660 bytes in all.
    EXPECT_EQ(24720u + 194u * 10u, backup.size()); // data and each message's 10 other bytes
    run = korvaLib({"restore", "all.syx", "--settle", "0"});
    ASSERT_EQ(0, run.status) << run.err;
    // The 197 slots are 1 set-up area, 128 timbres, 64 patches and 4 rhythm set-ups. They are more
    // than the 194 messages, so slots and messages must not be taken for the same count.
    EXPECT_NE(std::string::npos, run.err.find("197 slots restored and verified\n"));

    // Half a file: what it holds whole goes back, the rest is named.
    writeFileBytes("half.syx", Bytes(backup.begin(), backup.begin() + 12345));
    // The cut at byte 12345 falls inside a message. That one is skipped and reported, yet the run
    // still succeeds, because whole slots were left to restore.
    run = korvaLib({"restore", "half.syx", "--settle", "0"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("Skipped 1 messages cut off."));
    EXPECT_NE(std::string::npos, run.err.find("slots restored and verified"));
    writeFileBytes("noise.syx", {0xF0, 0x43, 0x00, 0xF7});
    // The four bytes are a complete system exclusive message, so it is the lack of restorable data
    // that fails here, not a broken message.
    run = korvaLib({"restore", "noise.syx"});
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.err.find("noise.syx holds nothing to restore; nothing sent"));
    run = korvaLib({"backup", "none.syx", "--midi", "nowhere"});
    EXPECT_EQ(1, run.status);
    // A backup that cannot reach its instrument must not leave an empty or partial file that looks
    // like a backup.
    EXPECT_FALSE(fileExists("none.syx"));
}

TEST(Tool, PatchesAndRhythmSetupsAreReadListedAndWrittenVerified) {
    TempDirectory directory;
    ToolRun run = korvaLib({"patch-read", "PATCHES.syx"});
    ASSERT_EQ(0, run.status) << run.err;
    // 64 patches of 160 bytes are 10240, which fill 80 messages of 128; with 10 more bytes each,
    // the file has 11040.
    EXPECT_EQ(10240u + 80u * 10u, readFileBytes("PATCHES.syx").size());
    run = korvaLib({"patch-list", "PATCHES.syx"});
    EXPECT_EQ(0u, run.out.find("  1  STAGE      1\n  2  STAGE      2\n"));
    EXPECT_NE(std::string::npos, run.out.find(" 64  LIVE       8\n"));
    run = korvaLib({"patch-write", "PATCHES.syx"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ("64 patches written and verified\n", run.err);

    run = korvaLib({"rhythm-read", "RHYTHM.syx"});
    ASSERT_EQ(0, run.status) << run.err;
    run = korvaLib({"rhythm-list", "RHYTHM.syx"});
    EXPECT_EQ("  1  RHYTHM SET 1\n  2  RHYTHM SET 2\n  3  RHYTHM SET 3\n  4  RHYTHM SET 4\n",
              run.out);
    run = korvaLib({"rhythm-write", "RHYTHM.syx", "--settle", "0"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ("4 rhythm set-ups written and verified\n", run.err);
    run = korvaLib({"rhythm-edit-read", "EDIT.syx"});
    ASSERT_EQ(0, run.status) << run.err;
    // 1568 bytes need 13 messages, twelve of 128 and a last one of 32, so the file has 1568 + 130
    // = 1698 bytes.
    EXPECT_EQ(1568u + 13u * 10u, readFileBytes("EDIT.syx").size());
    run = korvaLib({"rhythm-edit-write", "EDIT.syx", "--settle", "0"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ("the rhythm set-up edit buffer written and verified\n", run.err);
    run = korvaLib({"patch-edit-read", "PATCH.syx"});
    ASSERT_EQ(0, run.status) << run.err;
    run = korvaLib({"patch-edit-write", "PATCH.syx"});
    EXPECT_EQ(0, run.status) << run.err;
    // The file is full of patches, but they belong to the memory and not to the edit buffer. The
    // command must refuse it instead of picking one of them.
    run = korvaLib({"patch-edit-write", "PATCHES.syx"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("korva-lib: PATCHES.syx holds no whole patch edit buffer; nothing sent\n", run.err);
    // A patch library holds no rhythm set-up: nothing goes out.
    run = korvaLib({"rhythm-write", "PATCHES.syx"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("korva-lib: PATCHES.syx holds no rhythm set-up; nothing sent\n", run.err);
}

// Covers a file without timbres, a file that is not there, a timbre that cannot be packed and an
// instrument that cannot be reached. Each must give status 1, and the two commands that would
// create NEW.TMB must not leave it behind.
TEST(Tool, FailuresExitWith1AndLeaveNoFileBehind) {
    TempDirectory directory;
    writeFileBytes("noise.syx", {0xF0, 0x43, 0x00, 0xF7});
    ToolRun run = korvaLib({"import", "noise.syx", "NEW.TMB"});
    EXPECT_EQ(1, run.status);
    EXPECT_FALSE(fileExists("NEW.TMB"));

    run = korvaLib({"list", "ABSENT.TMB"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("korva-lib: cannot read ABSENT.TMB: No such file or directory\n", run.err);

    // A cleared timbre is below the ranges of the packed form: nothing goes out.
    std::vector<LibraryEntry> cleared(1);
    std::string error;
    ASSERT_TRUE(writeNewLibrary("CLEARED.TMB", cleared, error));
    // Records are counted from 1 in the message. The error has to come before the first
    // transmission, so that a bad record cannot leave the memory half written.
    run = korvaLib({"write-memory", "CLEARED.TMB"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("korva-lib: record 1: timbre not packed: velocitySens (byte 27) is 0, outside "
              "1..15; nothing sent\n",
              run.err);

    // NEW.TMB was already shown to be absent after the failed import, so finding it now could only
    // be the work of this command.
    run = korvaLib({"read-memory", "NEW.TMB", "--midi", "nowhere"});
    EXPECT_EQ(1, run.status);
    EXPECT_FALSE(fileExists("NEW.TMB"));
}

} // namespace
