// SPDX-License-Identifier: GPL-3.0-or-later
// korva-lib as a user runs it: its commands on the built-in instrument and on files, its
// usage errors and exit statuses.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/library_records.h"
#include "files/syx_file.h"
#include "lib/lib_tool.h"
#include "lib_run.h"
#include "model/packed_timbre.h"
#include "ports/sim/virtual_instrument.h"
#include "program/edit_state.h"
#include "support/temp_directory.h"

namespace {

// A command line and the reason expected for it, without the program's name before it and the
// usage after it.
struct UsageRow {
    std::vector<std::string> arguments;
    const char* error;
};

class BadUsage : public ::testing::TestWithParam<UsageRow> {};

TEST_P(BadUsage, ExitsWith2AndTheReasonAndTheUsage) {
    TempDirectory directory;
    // The files named in the rows do not exist. Status 2 with a usage reason, not status 1 with a
    // file that cannot be read, shows that the words are judged before any file is opened.
    const ToolRun run = korvaLib(GetParam().arguments);
    EXPECT_EQ(2, run.status);
    EXPECT_EQ(std::string("korva-lib: ") + GetParam().error + "\n" + LibUsageText, run.err);
    EXPECT_EQ("", run.out);
    EXPECT_TRUE(std::filesystem::is_empty(directory.path())) << "nothing is made";
}

// Numbers are tried just outside their range (0, 0x80, 501, 2001) and in forms a lenient
// conversion would let through: "0x" has no digits after its prefix, and " 17" starts with a
// blank.
INSTANTIATE_TEST_SUITE_P(
    Tool, BadUsage,
    ::testing::Values(
        UsageRow{{}, "a command is needed"}, UsageRow{{"copy", "A.TMB"}, "unknown command copy"},
        UsageRow{{"list"}, "list takes 1 file"},
        UsageRow{{"export", "A.TMB"}, "export takes 2 files"},
        UsageRow{{"backup-memory"}, "backup-memory takes 1 file"},
        UsageRow{{"compare", "A.TMB", "B.TMB"}, "compare takes 1 file"},
        UsageRow{{"read-memory", "A.TMB", "--device", "0"}, "--device takes 1 to 128"},
        UsageRow{{"read-memory", "A.TMB", "--midi"}, "--midi needs a value"},
        UsageRow{{"list", "A.TMB", "--colour", "red"}, "unknown option --colour"},
        UsageRow{{"list", "A.TMB", "--model=0x80"}, "--model takes 0 to 127 (0x7F)"},
        UsageRow{{"backup"}, "backup takes 1 file"},
        UsageRow{{"restore", "a.syx", "--settle", "2001"}, "--settle takes 0 to 2000"},
        UsageRow{{"backup", "a.syx", "--midi-gap", "501"}, "--midi-gap takes 0 to 500"},
        UsageRow{{"list", "A.TMB", "--device", "0x"}, "--device takes 1 to 128"},
        UsageRow{{"list", "A.TMB", "--device", " 17"}, "--device takes 1 to 128"},
        // A word that starts with "-" is a mistyped option, never a file to make.
        UsageRow{{"backup", "-v", "--midi", "sim"}, "unknown option -v"},
        UsageRow{{"patch-read", "-o"}, "unknown option -o"},
        UsageRow{{"export", "A.TMB", "-"}, "unknown option -"},
        UsageRow{{"read-memory", "A.TMB", "--midi="}, "--midi needs a port"},
        UsageRow{{"backup", "--midi", "", "a.syx"}, "--midi needs a port"}));

// After "--" a word is a name, even one that starts with "-".
TEST(Tool, AfterTwoDashesAWordIsAName) {
    TempDirectory directory;
    // The same backup under an ordinary name, to compare with.
    ASSERT_EQ(0, korvaLib({"backup-memory", "--midi", "sim", "plain.syx"}).status);
    // The port has to be given before the two dashes, since a word after them is no longer read as
    // an option.
    const ToolRun run = korvaLib({"backup-memory", "--midi", "sim", "--", "-v"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ(readFileBytes("plain.syx"), readFileBytes("-v"));
    // Two empty results would be equal as well, so the comparison above is not enough by itself.
    EXPECT_FALSE(readFileBytes("-v").empty());
}

// Apart from the plain --help, each line also holds a mistake that would exit with 2 by itself: an
// unknown option, a device ID of 0, or a --midi with no value. The answer comes first wherever it
// stands.
TEST(Tool, HelpAndVersionAnswerWhereverTheyStand) {
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--help"},
                                               {"list", "A.TMB", "--colour", "--help"},
                                               {"--device", "0", "export", "-h"}}) {
        const ToolRun run = korvaLib(arguments);
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(LibUsageText, run.out);
    }
    const ToolRun run = korvaLib({"read-memory", "--version", "--midi"});
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("KORVA V. 3.00\n", run.out);
    EXPECT_EQ("", run.err);
}

// The built-in instrument answers device 17 only: a device ID taken as octal, or
// a --name=value not taken, would leave it silent.
TEST(Tool, NumbersAreDecimalOrHexAndEitherFormOfAnOptionIsTaken) {
    TempDirectory directory;
    // Read as octal, 021 would be 17 and the instrument would answer. The failure, with device ID
    // 21 in the message, shows that it was read as decimal.
    ToolRun run = korvaLib({"read-memory", "A.TMB", "--midi=sim", "--device", "021"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("korva-lib: the instrument does not answer (model ID 0x2B, device ID 21)\n"
              "korva-lib: the memory was not read; nothing written\n",
              run.err);
    // Both rounds give device 17 and model 0x2B: once in decimal with an equals sign, where 017 in
    // octal would be 15, and once in hexadecimal as separate words, with either case of the prefix
    // and the digits.
    for (const std::vector<std::string>& ids : std::vector<std::vector<std::string>>{
             {"--device=017", "--model=43"}, {"--device", "0x11", "--model", "0X2b"}}) {
        // read-memory refuses a library that exists, so the one from the round before has to go.
        std::filesystem::remove("A.TMB");
        std::vector<std::string> arguments = {"read-memory", "A.TMB", "--midi", "sim"};
        arguments.insert(arguments.end(), ids.begin(), ids.end());
        run = korvaLib(arguments);
        EXPECT_EQ(0, run.status) << run.err;
        // 128 records of 62 bytes, 7936 in all.
        EXPECT_EQ(128u * 62, readFileBytes("A.TMB").size());
    }
}

TEST(Tool, TheMemoryReadIntoALibraryListsAndGoesBackAsSyx) {
    TempDirectory directory;
    // Progress is switched on here because the test looks for it. Each count starts with a
    // carriage return, and the last one ends its line.
    ToolRun run = korvaLib({"read-memory", "MEMORY.TMB", "--midi", "sim"}, true);
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("\rReading timbre 128 of 128\n"));
    EXPECT_EQ(128u * 62, readFileBytes("MEMORY.TMB").size());

    run = korvaLib({"list", "MEMORY.TMB"});
    EXPECT_EQ(0, run.status);
    // Found at position 0, so the list begins with this line and nothing is printed above it.
    EXPECT_EQ(0u, run.out.find("  1  PIANO     1   PIANO     1\n"));
    EXPECT_NE(std::string::npos, run.out.find("128  LEAD      8   LEAD      8\n"));

    run = korvaLib({"export", "MEMORY.TMB", "memory.syx"});
    ASSERT_EQ(0, run.status) << run.err;
    run = korvaLib({"import", "memory.syx", "AGAIN.TMB"});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ("128 messages: 128 memory timbres, 0 part timbres found.\n", run.err);
    // The whole files are compared, so the way through .syx and back has to keep every byte of
    // every record, the names included.
    EXPECT_EQ(readFileBytes("MEMORY.TMB"), readFileBytes("AGAIN.TMB"));

    // These are the sounds the instrument was read from, so no patch would play another sound and
    // no flag about patches is needed.
    run = korvaLib({"write-memory", "AGAIN.TMB"}, true);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("\rWriting timbre 128 of 128\n"));
}

// A cleared timbre fits the packed form; the instrument's own values beyond the
// editor's ranges travel too. Every write is read back unless --no-verify.
TEST(Tool, WritesAreVerifiedUnlessToldNot) {
    TempDirectory directory;
    std::vector<LibraryEntry> cleared(2);
    // 12 is outside the editor's range but still fits the 5 bits this byte is packed into, which
    // hold up to 31. A value of 40 would stop the write, as another test shows.
    cleared[1].block.bytes[24] = 12; // a tone card beyond 9
    std::string error;
    ASSERT_TRUE(writeNewLibrary("CLEARED.TMB", cleared, error));
    // Cleared timbres change what some patches play, and without this flag the command would stop
    // before it wrote anything.
    ToolRun run = korvaLib({"write-memory", "CLEARED.TMB", "--keep-patches"}, true);
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("\rWriting timbre 2 of 2\n"));
    EXPECT_NE(std::string::npos, run.err.find("\rVerifying timbre 2 of 2\n"));
    run = korvaLib({"write-memory", "CLEARED.TMB", "--no-verify", "--keep-patches"}, true);
    EXPECT_EQ(0, run.status) << run.err;
    // Only the absence of the word is checked, so progress has to be on here too; without it the
    // check would prove nothing.
    EXPECT_EQ(std::string::npos, run.err.find("Verifying"));
}

// Six demo patches play memory timbre 1, which the write overwrites: said, and nothing
// written until the user says what becomes of the patches.
TEST(Tool, WriteMemoryStopsBeforeChangingWhatPatchesPlayUnlessTold) {
    TempDirectory directory;
    std::string error;
    ASSERT_TRUE(writeNewLibrary("CLEARED.TMB", std::vector<LibraryEntry>(2), error));
    // No flag stops the command, and either flag lets it go on. The message about the patches is
    // expected in all three rows.
    const struct {
        std::vector<std::string> flags;
        int status;
    } rows[] = {{{}, 1}, {{"--keep-patches"}, 0}, {{"--update-patches"}, 0}};
    // The same count is expected after a row that has written, so a run must not see the memory
    // the run before it left: with timbre 1 already cleared, the write would no longer bring other
    // sounds.
    for (const auto& row : rows) {
        std::vector<std::string> arguments = {"write-memory", "CLEARED.TMB"};
        arguments.insert(arguments.end(), row.flags.begin(), row.flags.end());
        const ToolRun run = korvaLib(arguments, true);
        EXPECT_EQ(row.status, run.status) << run.err;
        EXPECT_NE(std::string::npos,
                  run.err.find("\nThe write overwrites 1 timbre that 6 of the 64 patches play "
                               "with other sounds.\n"))
            << run.err;
        // Progress about writing must be missing exactly when the status is not 0, which ties the
        // refusal to nothing being sent.
        EXPECT_EQ(row.status != 0, run.err.find("Writing") == std::string::npos) << run.err;
    }
    // The two flags contradict each other, which is a usage error, as is an arrange-memory with no
    // move.
    EXPECT_EQ(
        2, korvaLib({"write-memory", "CLEARED.TMB", "--keep-patches", "--update-patches"}).status);
    EXPECT_EQ(2, korvaLib({"arrange-memory"}).status);
    // Both moves are well formed, so this is no usage error: the status is 1, and the reason is
    // that timbres 1 and 3 cannot both go to slot 2.
    const ToolRun run = korvaLib({"arrange-memory", "1:2", "3:2"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("korva-lib: slot 2 is the target of two moves; nothing sent\n", run.err);
}

TEST(Tool, BackupRestoreAndCompare) {
    TempDirectory directory;
    ToolRun run = korvaLib({"backup-memory", "memory.syx"});
    ASSERT_EQ(0, run.status) << run.err;
    EXPECT_EQ("128 memory timbres backed up in memory.syx\n", run.err);
    // Each timbre is one message of 64 data bytes and 10 others.
    EXPECT_EQ(128u * 74, readFileBytes("memory.syx").size());

    run = korvaLib({"restore-memory", "memory.syx"}, true);
    ASSERT_EQ(0, run.status) << run.err;
    // The count of what the file holds is said first, before any progress.
    EXPECT_EQ(0u, run.err.find("128 messages: 128 memory timbres, 0 part timbres found.\n"));
    EXPECT_NE(std::string::npos, run.err.find("\rVerifying timbre 128 of 128\n"));

    run = korvaLib({"import", "memory.syx", "MEMORY.TMB"});
    ASSERT_EQ(0, run.status) << run.err;
    run = korvaLib({"compare", "MEMORY.TMB"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ("", run.out);
    EXPECT_EQ("Records 1-128 and memory timbres 1-128: all the same.\n", run.err);

    std::vector<LibraryEntry> entries;
    std::string error;
    ASSERT_TRUE(readLibraryRecords("MEMORY.TMB", entries, error));
    entries.resize(5);
    // Flipping the lowest bit changes the byte whatever it held, so exactly one parameter of
    // record 5 differs.
    entries[4].block.bytes[44] ^= 1;
    ASSERT_TRUE(writeNewLibrary("FIVE.TMB", entries, error));
    run = korvaLib({"compare", "FIVE.TMB"});
    // A difference is a result, not a failure: the status stays 0. The slots that differ go to
    // standard output, and the summary goes to standard error.
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ("Slot 5: record 5 (" + std::string(entries[4].name) + ") differs in Vib. depth.\n",
              run.out);
    // Only as many slots are compared as the library has records: five here, not 128.
    EXPECT_EQ("Records 1-5 and memory timbres 1-5: 1 differs.\n", run.err);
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
    EXPECT_EQ(24720u + 194u * 10u, backup.size()); // data and each message's 10 other bytes
    run = korvaLib({"restore", "all.syx", "--settle", "0"});
    ASSERT_EQ(0, run.status) << run.err;
    // 1 set-up area, 128 memory timbres, 64 patches and 4 rhythm set-ups make 197 slots. There are
    // only 194 messages, so slots and messages must not be taken for each other.
    EXPECT_NE(std::string::npos, run.err.find("197 slots restored and verified\n"));

    // Half a file: what it holds whole goes back, the rest is named.
    writeFileBytes("half.syx", Bytes(backup.begin(), backup.begin() + 12345));
    // The cut at byte 12345 of 26660 falls inside a message. That message is reported as cut off,
    // and the patches from 21 on are named as missing. The status is 1 even though the rest was
    // restored and verified.
    run = korvaLib({"restore", "half.syx", "--settle", "0"});
    EXPECT_EQ(1, run.status) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("Skipped 1 message cut off."));
    EXPECT_NE(std::string::npos, run.err.find("slots restored and verified\nkorva-lib: not sent: "
                                              "patches 21 to 64: missing\n"))
        << run.err;
    // A complete exclusive message from F0 to F7, but with 0x43 where the instrument's own
    // messages have 0x41, so none of it is data to restore.
    writeFileBytes("noise.syx", {0xF0, 0x43, 0x00, 0xF7});
    run = korvaLib({"restore", "noise.syx"});
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.err.find("noise.syx holds nothing to restore; nothing sent"));
    // With a port that cannot be used the backup fails, and the check below wants no empty or
    // partial file left under the name.
    run = korvaLib({"backup", "none.syx", "--midi", "nowhere"});
    EXPECT_EQ(1, run.status);
    EXPECT_FALSE(fileExists("none.syx"));
}

TEST(Tool, PatchesAndRhythmSetupsAreReadListedAndWrittenVerified) {
    TempDirectory directory;
    ToolRun run = korvaLib({"patch-read", "PATCHES.syx"});
    ASSERT_EQ(0, run.status) << run.err;
    // 64 patches of 160 bytes are 10240, sent in 80 messages with 10 other bytes each.
    EXPECT_EQ(10240u + 80u * 10u, readFileBytes("PATCHES.syx").size());
    run = korvaLib({"patch-list", "PATCHES.syx"});
    EXPECT_EQ(0u, run.out.find("  1  STAGE      1\n  2  STAGE      2\n"));
    EXPECT_NE(std::string::npos, run.out.find(" 64  LIVE       8\n"));
    // Writes back just what was read, so the run tests the sending and the verifying and leaves
    // the patches as they were.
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
    // One set-up of 1568 bytes in 13 messages, 1698 bytes in all.
    EXPECT_EQ(1568u + 13u * 10u, readFileBytes("EDIT.syx").size());
    run = korvaLib({"rhythm-edit-write", "EDIT.syx", "--settle", "0"});
    EXPECT_EQ(0, run.status) << run.err;
    EXPECT_EQ("the rhythm set-up edit buffer written and verified\n", run.err);
    run = korvaLib({"patch-edit-read", "PATCH.syx"});
    ASSERT_EQ(0, run.status) << run.err;
    run = korvaLib({"patch-edit-write", "PATCH.syx"});
    EXPECT_EQ(0, run.status) << run.err;
    // The file is a good one for patch-write, but it holds the stored patches and not the edit
    // buffer, so the command must refuse it and not pick a patch from it.
    run = korvaLib({"patch-edit-write", "PATCHES.syx"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("korva-lib: PATCHES.syx holds no whole patch edit buffer; nothing sent\n", run.err);
    // A patch library holds no rhythm set-up: nothing goes out.
    run = korvaLib({"rhythm-write", "PATCHES.syx"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("korva-lib: PATCHES.syx holds no rhythm set-up; nothing sent\n", run.err);
}

TEST(Tool, FailuresExitWith1AndLeaveNoFileBehind) {
    TempDirectory directory;
    writeFileBytes("noise.syx", {0xF0, 0x43, 0x00, 0xF7});
    // The message in the file is complete but holds no timbre for this instrument, and then no
    // library is made, not even an empty one.
    ToolRun run = korvaLib({"import", "noise.syx", "NEW.TMB"});
    EXPECT_EQ(1, run.status);
    EXPECT_FALSE(fileExists("NEW.TMB"));

    run = korvaLib({"list", "ABSENT.TMB"});
    EXPECT_EQ(1, run.status);
    // The reason after the file name is the system's own text for a missing file.
    EXPECT_EQ("korva-lib: cannot read ABSENT.TMB: No such file or directory\n", run.err);

    // A byte beyond its bit field cannot be packed: nothing goes out.
    std::vector<LibraryEntry> bad(2);
    std::snprintf(bad[1].name, sizeof bad[1].name, "BAD");
    // Five bits hold up to 31. The value is in the second record, so the message must count
    // records from 1 and give that record's name.
    bad[1].block.bytes[24] = 40;
    std::string error;
    ASSERT_TRUE(writeNewLibrary("BAD.TMB", bad, error));
    // Record 1 could be packed, yet nothing is sent: all records have to pack before the first
    // goes out. No flag about patches is given either, so this fault is reported ahead of that
    // question.
    run = korvaLib({"write-memory", "BAD.TMB"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("korva-lib: Record 2 (BAD): timbre not packed: toneCard (byte 24) is 40, more than "
              "its 5 bits hold; nothing sent\n",
              run.err);

    // The device and model bytes are the instrument's, but the command byte is 0x11 and not the
    // 0x12 of a message that carries data, so the file has no timbre in it.
    writeFileBytes("parts.syx", {0xF0, 0x41, 0x10, 0x2B, 0x11, 0x00, 0x00, 0x00, 0xF7});
    run = korvaLib({"restore-memory", "parts.syx"});
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.err.find("korva-lib: parts.syx holds no memory timbre\n"));

    run = korvaLib({"backup-memory", "memory.syx", "--midi", "nowhere"});
    EXPECT_EQ(1, run.status);
    EXPECT_FALSE(fileExists("memory.syx"));

    // The library must not appear under its name before the memory has been read.
    run = korvaLib({"read-memory", "NEW.TMB", "--midi", "nowhere"});
    EXPECT_EQ(1, run.status);
    EXPECT_FALSE(fileExists("NEW.TMB"));
}

// In one folder korva-lib and korva address the same instrument on the same port.
TEST(Tool, TakesTheIdsAndThePortAsTheProgramDoes) {
    TempDirectory directory;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* midi = std::getenv("KORVA_MIDI");
    // Copied, because a later setenv may change or free the text getenv pointed to. From here on
    // the two pointers serve only to tell whether the variables were set.
    const std::string savedConfig = config ? config : "";
    const std::string savedMidi = midi ? midi : "";
    setenv("XDG_CONFIG_HOME", directory.path().c_str(), 1);
    unsetenv("KORVA_MIDI");
    std::filesystem::create_directories("korva");
    // Spells "midi=raw:/nowhere" and a newline, with no closing zero in the file.
    writeFileBytes("korva/korva.conf", {'m', 'i', 'd', 'i', '=', 'r', 'a', 'w', ':', '/', 'n', 'o',
                                        'w', 'h', 'e', 'r', 'e', '\n'});
    ToolRun run = korvaLib({"read-memory", "NEW.TMB"});
    EXPECT_EQ(1, run.status);
    // The path in the message can only have come from korva.conf, since neither an option nor
    // KORVA_MIDI names a port.
    EXPECT_NE(std::string::npos, run.err.find("/nowhere")) << run.err;
    setenv("KORVA_MIDI", "sim", 1);
    // The settings file still names the port that fails, so success here means the environment
    // goes before it. The library this makes is the one exported below.
    EXPECT_EQ(0, korvaLib({"read-memory", "NEW.TMB"}).status) << "KORVA_MIDI wins";
    unsetenv("KORVA_MIDI");

    // Gives the device byte, the third of the exported file, or -1 when the file is too short to
    // have one. The old output is removed first, because export refuses a file that exists.
    const auto exportedDevice = [] {
        std::remove("out.syx");
        EXPECT_EQ(0, korvaLib({"export", "NEW.TMB", "out.syx"}).status);
        const Bytes syx = readFileBytes("out.syx");
        return syx.size() > 3 ? syx[2] : -1;
    };
    // The byte in a message counts from 0, the device ID shown to the user from 1: 0x10 is 16, so
    // device 17.
    EXPECT_EQ(0x10, exportedDevice()) << "no krv.cfg: device 17";
    // The model ID comes first and the device byte second. The second is 0x18 here, and the export
    // must carry it unchanged.
    writeFileBytes("krv.cfg", {0x2B, 0x18, 0x00});
    EXPECT_EQ(0x18, exportedDevice());
    // The checks above are EXPECTs, which go on after a failure, so the environment is put back
    // for the tests that follow even when one of them fails.
    config ? setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    midi ? setenv("KORVA_MIDI", savedMidi.c_str(), 1) : unsetenv("KORVA_MIDI");
}

// A command that must fail. Its arrange function runs in the test's directory once LIB.TMB is
// there, and may add files beside it.
struct FaultRow {
    const char* situation;
    void (*arrange)(); // around LIB.TMB, a library of one record
    std::vector<std::string> arguments;
    const char* said; // all korva-lib says on stderr
};

void PrintTo(const FaultRow& row, std::ostream* out) {
    *out << row.situation;
}

// The bytes of a library too short to hold a record.
struct EmptyExportRow {
    const char* situation;
    Bytes library;
};

void PrintTo(const EmptyExportRow& row, std::ostream* out) {
    *out << row.situation;
}

class EmptyExport : public ::testing::TestWithParam<EmptyExportRow> {};

// A library without one whole record exports nothing: the target stays as it was.
TEST_P(EmptyExport, IsRefusedAndLeavesTheTarget) {
    TempDirectory directory;
    writeFileBytes("LIB.TMB", GetParam().library);
    // Three bytes that no export would write, so any change to the target shows.
    writeFileBytes("out.syx", {0xF0, 0x41, 0xF7});
    // --force is given so that the refusal can only come from the empty library and not from the
    // target that exists.
    const ToolRun run = korvaLib({"export", "LIB.TMB", "out.syx", "--force"});
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("korva-lib: LIB.TMB holds no timbre; out.syx not written\n", run.err);
    EXPECT_EQ((Bytes{0xF0, 0x41, 0xF7}), readFileBytes("out.syx"));
}

// A record is 62 bytes, so 61 is the longest file that still has none.
INSTANTIATE_TEST_SUITE_P(Cases, EmptyExport,
                         ::testing::Values(EmptyExportRow{"an empty file", {}},
                                           EmptyExportRow{"less than one record",
                                                          Bytes(61, 0x41)}));

class Fault : public ::testing::TestWithParam<FaultRow> {};

// Each fails at once with its real cause, in the tool's own words, and leaves every
// file as it was.
TEST_P(Fault, FailsWithTheCauseAndTouchesNothing) {
    TempDirectory directory;
    std::vector<LibraryEntry> one(1);
    std::string error;
    // The demo timbre is unpacked into the form a library record holds, so LIB.TMB has one real
    // sound that export could send.
    ASSERT_TRUE(packedToBlock(VirtualInstrument::demoMemoryTimbre(0), one[0].block, error));
    ASSERT_TRUE(writeNewLibrary("LIB.TMB", one, error));
    GetParam().arrange();
    // Read after arrange, so the comparison at the end covers only what korva-lib did.
    const Bytes library = readFileBytes("LIB.TMB");
    const ToolRun run = korvaLib(GetParam().arguments);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ(GetParam().said, run.err);
    EXPECT_EQ(library, readFileBytes("LIB.TMB"));
    // OUT.syx and NEW.TMB are the new files the rows ask for. A row with another output name would
    // need a check of its own.
    EXPECT_FALSE(fileExists("OUT.syx"));
    EXPECT_FALSE(fileExists("NEW.TMB"));
}

// For rows that need nothing beside LIB.TMB. The test calls arrange without looking, so a row must
// not leave it null.
void nothing() {}

// File names are matched whatever their case: other.SYX finds OTHER.syx, and lib.tmb finds
// LIB.TMB. The hard link gives one file two names, so comparing names would not show that the
// output is the library being exported.
INSTANTIATE_TEST_SUITE_P(
    Cases, Fault,
    ::testing::Values(
        FaultRow{"list of a folder",
                 nothing,
                 {"list", "."},
                 "korva-lib: cannot read .: Is a directory\n"},
        FaultRow{"export to a folder",
                 nothing,
                 {"export", "LIB.TMB", "."},
                 "korva-lib: cannot write .: Is a directory\n"},
        FaultRow{"export over its library",
                 nothing,
                 {"export", "LIB.TMB", "LIB.TMB"},
                 "korva-lib: cannot write LIB.TMB: it is the library exported\n"},
        FaultRow{"export over its library by another name",
                 [] { std::filesystem::create_hard_link("LIB.TMB", "OTHER.syx"); },
                 {"export", "LIB.TMB", "other.SYX"},
                 "korva-lib: cannot write other.SYX: it is the library exported\n"},
        FaultRow{"export with a device ID of 128 or more",
                 [] {
                     // The second byte is the device, counted from 0: 0x90 is 144, beyond the 127
                     // that stands for device 128.
                     writeFileBytes("krv.cfg", {0x2B, 0x90});
                 },
                 {"export", "LIB.TMB", "OUT.syx"},
                 "korva-lib: the model ID must be 0 to 127 and the device ID 1 to 128\n"},
        FaultRow{"read-memory with a model ID of 128 or more",
                 [] {
                     // Here the model is the bad one: 0xAB is 171, beyond 127, while the device
                     // byte 0x10 is in range.
                     writeFileBytes("krv.cfg", {0xAB, 0x10});
                 },
                 {"read-memory", "NEW.TMB", "--midi", "sim"},
                 "korva-lib: the model ID must be 0 to 127 and the device ID 1 to 128 "
                 "(krv.cfg, --model, --device)\n"
                 "korva-lib: the memory was not read; nothing written\n"},
        FaultRow{"read-memory into an existing library, before any port is opened",
                 nothing,
                 {"read-memory", "lib.tmb", "--midi", "nowhere"},
                 "korva-lib: cannot create lib.tmb: it exists already; nothing read\n"},
        FaultRow{"import of a FIFO",
                 [] { ASSERT_EQ(0, ::mkfifo("IN.syx", 0600)); },
                 {"import", "IN.syx", "NEW.TMB"},
                 "korva-lib: cannot read IN.syx: not a regular file\n"},
        FaultRow{"import of /dev/zero",
                 nothing,
                 {"import", "/dev/zero", "NEW.TMB"},
                 "korva-lib: cannot read /dev/zero: not a regular file\n"}));

// krv.cfg that is no file of IDs neither holds the tool nor ends it.
TEST(Tool, AKrvCfgThatIsAFifoOrLinkedToDevZeroIsNotWaitedOnOrReadWhole) {
    // The plus turns each lambda into a plain function pointer. Without it the two would have
    // different types and could not share one list. Opening a FIFO with no writer would wait, and
    // /dev/zero never ends.
    for (void (*arrange)() : {+[] { ASSERT_EQ(0, ::mkfifo("krv.cfg", 0600)); },
                              +[] { std::filesystem::create_symlink("/dev/zero", "krv.cfg"); }}) {
        // A new directory for each round, made before arrange, since krv.cfg is created by a
        // relative name and must not exist yet.
        TempDirectory directory;
        arrange();
        std::vector<LibraryEntry> one(1);
        std::string error;
        ASSERT_TRUE(writeNewLibrary("LIB.TMB", one, error));
        const ToolRun run = korvaLib({"list", "LIB.TMB"});
        // The cleared record has no name, so its line is the number and blanks. The list has to
        // come out whole, as it would with no krv.cfg at all.
        EXPECT_EQ("  1                \n", run.out) << run.err;
    }
}

} // namespace
