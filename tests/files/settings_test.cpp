// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include "files/settings.h"
#include "support/temp_directory.h"

namespace {

// Checks where the settings file is looked for, how its text becomes a Settings and goes back, and
// which files are refused. Several tests write out what they parsed and read it again, so reader
// and writer have to agree on keys, escapes and defaults. A bad value is reported in the problem
// text and leaves its default, while the other lines still count. Tests that touch the disk hold a
// TempDirectory and use names relative to it.
std::string text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Bytes bytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

TEST(Settings, FollowXdgThenHome) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Both values are copied before the first setenv, which may invalidate the pointers; the
    // pointers themselves serve later only to tell set from unset.
    const std::string savedConfig = config ? config : "";
    const std::string savedHome = home ? home : "";
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ("/cfg/korva/korva.conf", settingsPath());
    setenv("XDG_CONFIG_HOME", "relative", 1); // not absolute: ignored, as XDG says
    EXPECT_EQ("/home/u/.config/korva/korva.conf", settingsPath());
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ("/home/u/.config/korva/korva.conf", settingsPath());
    // Reached even when a comparison above fails, because EXPECT, unlike ASSERT, does not leave
    // the test; later tests get their environment back.
    config ? setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    home ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

TEST(Settings, AMissingFileGivesTheDefaults) {
    TempDirectory directory;
    Settings settings;
    std::string error;
    // A missing file is no error: the call succeeds and the defaults stand.
    EXPECT_TRUE(loadSettings("absent.conf", settings, error));
    EXPECT_EQ("", settings.midiPort);
    EXPECT_EQ(60, settings.testNote);
    EXPECT_EQ(0, settings.testChannel);
}

TEST(Settings, AreReadAndWrittenBackKeepingWhatTheyDoNotKnow) {
    TempDirectory directory;
    writeFileBytes("korva.conf", bytes("# mine\n"
                                       "midi = rtmidi:U-220 Port\n"
                                       "colour=red\n"
                                       "test-note=64\n"
                                       "test-channel = 3\n"
                                       "midi-gap=60\n"));
    Settings settings;
    std::string error;
    ASSERT_TRUE(loadSettings("korva.conf", settings, error)) << error;
    EXPECT_EQ("rtmidi:U-220 Port", settings.midiPort);
    EXPECT_EQ(64, settings.testNote);
    EXPECT_EQ(3, settings.testChannel);
    EXPECT_EQ(60, settings.midiGapMs);
    settings.midiPort = "sim";
    // The directory "new" does not exist yet, so saving has to create it.
    ASSERT_TRUE(saveSettings(directory.path() + "/new/korva.conf", settings, error)) << error;
    // Lines of no known key come first, in their old order; the known keys follow in the writer's
    // own order and spacing. Velocity 100 and length 400 were not in the file read: they are
    // defaults written out.
    EXPECT_EQ("# mine\ncolour=red\nmidi = sim\ntest-note = 64\ntest-velocity = 100\n"
              "test-length-ms = 400\ntest-channel = 3\nmidi-gap = 60\n",
              text(readFileBytes("new/korva.conf")));
}

TEST(Settings, TheInstrumentModelIsAU220OrAU20) {
    const struct {
        const char* line;
        const char* model;
        const char* problems;
    } rows[] = {
        {"", "U-220", ""},
        {"instrument = U-20\n", "U-20", ""},
        {"instrument=U-220\n", "U-220", ""},
        {"instrument = U-30\n", "U-220", "instrument takes U-220 or U-20"},
    };
    for (const auto& row : rows) {
        Settings settings;
        std::string problems;
        parseSettings(row.line, settings, problems);
        EXPECT_EQ(row.model, settings.instrumentModel) << row.line;
        EXPECT_EQ(row.problems, problems) << row.line;
        // Parsing the written text again shows that the model survives a save, including the
        // default that replaces the refused U-30.
        Settings again;
        parseSettings(settingsText(settings), again, problems);
        EXPECT_EQ(row.model, again.instrumentModel) << row.line;
    }
    // The default model gets no line of its own.
    EXPECT_EQ(std::string::npos, settingsText(Settings{}).find("instrument"));
}

TEST(Settings, AValueOutOfRangeKeepsItsDefaultAndIsNamed) {
    TempDirectory directory;
    writeFileBytes("korva.conf", bytes("test-note=200\ntest-velocity=x\ntest-length-ms=50\n"));
    Settings settings;
    std::string error;
    // One bad value makes the whole call return false, yet the good length of 50 after the two bad
    // lines is still taken. The problems are joined with "; " behind the file's name.
    EXPECT_FALSE(loadSettings("korva.conf", settings, error));
    EXPECT_EQ("korva.conf: test-note takes 0 to 127; test-velocity takes 1 to 127", error);
    EXPECT_EQ(60, settings.testNote);
    EXPECT_EQ(50, settings.testLengthMs);
}

// Names of any bytes, separators and escapes among them, come back as they were; the
// line is one line, and an old file without it still reads.
TEST(Settings, KeepTheMemoryNamesWhateverBytesTheyHold) {
    TempDirectory directory;
    std::vector<std::string> names(MemoryNameCount);
    // Slot n gets the bytes 2n and 2n + 1: slot 0 holds 0 and 1, slot 127 holds 254 and 255.
    // Together they run through all 256 byte values before slots 1 to 4 are replaced below.
    for (int slot = 0; slot < MemoryNameCount; ++slot)
        for (int i = 0; i < 2; ++i)
            names[static_cast<std::size_t>(slot)] += static_cast<char>(slot * 2 + i);
    names[1] = "";
    // Holds "%41" as plain text: if the percent sign were not escaped, it would come back as "A".
    names[2] = "A,B%41 =#";
    names[3] = "  PIANO 1  ";
    // The length 6 is given because the name contains a zero byte, where a plain string literal
    // would end.
    names[4] = std::string("\n\r\t\0\x7F\xFF", 6);
    Settings settings;
    settings.memoryNames = names;
    std::string error;
    ASSERT_TRUE(saveSettings("korva.conf", settings, error)) << error;
    const std::string written = text(readFileBytes("korva.conf"));
    const std::string plain = settingsText(Settings{});
    // Exactly one newline more than the default text, so the newline inside slot 4 must have been
    // escaped.
    EXPECT_EQ(1, std::count(written.begin(), written.end(), '\n') -
                     std::count(plain.begin(), plain.end(), '\n'));
    Settings read;
    ASSERT_TRUE(loadSettings("korva.conf", read, error)) << error;
    EXPECT_EQ(names, read.memoryNames);
    EXPECT_TRUE(read.otherLines.empty());

    writeFileBytes("old.conf", bytes("midi = sim\ntest-note = 61\n"));
    Settings old;
    ASSERT_TRUE(loadSettings("old.conf", old, error)) << error;
    EXPECT_TRUE(old.memoryNames.empty());
    EXPECT_EQ(std::string::npos, settingsText(old).find("memory-names"));
}

TEST(Settings, MemoryNamesThatDoNotParseAreNamedAndLeftOut) {
    // 127 commas separate 128 empty names, the exact count the parser takes.
    const std::string many = std::string(MemoryNameCount - 1, ',');
    // In turn: a single empty name, two names, an escape cut short, an escape that is not
    // hexadecimal, and 129 names.
    const std::string bad[] = {"", "A,B", many + "%4", many + "%G0", many + ","};
    for (const std::string& value : bad) {
        Settings settings;
        std::string problems;
        parseSettings("memory-names = " + value + "\ntest-note = 70\n", settings, problems);
        EXPECT_EQ("memory-names takes 128 names", problems) << value;
        EXPECT_TRUE(settings.memoryNames.empty()) << value;
        // The line after the refused one is still read.
        EXPECT_EQ(70, settings.testNote);
    }
    Settings settings;
    std::string problems;
    parseSettings("memory-names = " + many + "%25\n", settings, problems);
    EXPECT_EQ("", problems);
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_EQ(128u, settings.memoryNames.size());
    EXPECT_EQ("%", settings.memoryNames.back());
}

// A line is a line, however long: no piece of it is taken as a line of its own.
TEST(Settings, LinesOfAnyLengthAreTakenWhole) {
    TempDirectory directory;
    const std::string port = "rtmidi:" + std::string(2000, 'P');
    // The tail "test-note=1" is bait: a reader that cut this long line into pieces could take it
    // as a setting, and the note would no longer be 60.
    const std::string comment = "# " + std::string(1100, 'c') + " test-note=1";
    // The last key stands behind 1030 blanks and has no newline after it; it has to be found all
    // the same.
    writeFileBytes("korva.conf", bytes(comment + "\nmidi = " + port + "\n" +
                                       std::string(1030, ' ') + "test-velocity = 90"));
    Settings settings;
    std::string error;
    ASSERT_TRUE(loadSettings("korva.conf", settings, error)) << error;
    EXPECT_EQ(port, settings.midiPort);
    EXPECT_EQ(60, settings.testNote);
    EXPECT_EQ(90, settings.testVelocity);
    EXPECT_EQ(std::vector<std::string>{comment}, settings.otherLines);
}

TEST(Settings, AFileThatIsNoFileIsNamedAtOnce) {
    TempDirectory directory;
    std::filesystem::create_directory("folder.conf");
    // Opening a FIFO without a writer can block, so it has to be recognised by its kind and not by
    // trying to read it.
    ASSERT_EQ(0, ::mkfifo("fifo.conf", 0600));
    Settings settings;
    std::string error;
    EXPECT_FALSE(loadSettings("folder.conf", settings, error));
    EXPECT_EQ("cannot read folder.conf: Is a directory", error);
    EXPECT_FALSE(loadSettings("fifo.conf", settings, error));
    EXPECT_EQ("cannot read fifo.conf: not a regular file", error);
    EXPECT_FALSE(saveSettings(directory.path() + "/folder.conf", Settings(), error));
    EXPECT_TRUE(std::filesystem::is_directory("folder.conf"));

    // A file there that was not read is not written over with what little is known.
    writeFileBytes("big.conf", Bytes((1 << 20) + 1, '#'));
    // The file has 1048577 bytes, one more than 1 MiB. After the failed load, saving this object
    // must fail too, or the file's contents would be lost.
    Settings big;
    EXPECT_FALSE(loadSettings("big.conf", big, error));
    EXPECT_EQ("cannot read big.conf: File too large", error);
    EXPECT_FALSE(saveSettings(directory.path() + "/big.conf", big, error));
    EXPECT_EQ((1u << 20) + 1, readFileBytes("big.conf").size());
}

} // namespace
