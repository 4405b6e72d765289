// SPDX-License-Identifier: GPL-3.0-or-later
// A change of the settings file on disk: one key's line rewritten, every other byte kept,
// a linked file written where it lives.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/settings.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Runs changeSettings on a real korva/korva.conf and compares the bytes, links and file kinds left
// on disk. Each test builds a ConfigHome first; the relative paths used after it name the file
// that XDG_CONFIG_HOME leads to. One table pairs file texts before and after a change, another
// lists symbolic links on the way to the file, and a last test covers paths that must be refused.
std::string text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Bytes bytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// XDG_CONFIG_HOME pointed into a fresh directory, so that korva/korva.conf is the test's.
class ConfigHome {
  public:
    ConfigHome() {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        // Copied before setenv below, which may invalidate the pointer getenv returned.
        saved_ = config ? config : "";
        had_ = config != nullptr;
        setenv("XDG_CONFIG_HOME", directory_.path().c_str(), 1);
        fs::create_directories("korva");
    }
    ~ConfigHome() {
        // had_ tells a variable that was unset from one set to an empty string, which saved_ alone
        // could not.
        had_ ? setenv("XDG_CONFIG_HOME", saved_.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    }

  private:
    // A member, so it exists before the constructor body asks for its path and is destroyed only
    // after the destructor body has restored the variable.
    TempDirectory directory_;
    std::string saved_;
    bool had_ = false;
};

std::vector<std::string> someNames() {
    std::vector<std::string> names(MemoryNameCount, "Strings 1");
    // A comma separates names and a percent sign starts an escape, so this name reads back only if
    // both are encoded.
    names[5] = "Pad, 50%";
    return names;
}

struct ChangeCase {
    const char* name;
    const char* before; // nullptr: no file yet
    std::function<void(Settings&)> change;
    std::string after;
};

// Must stay above ChangeCases: objects of one file are initialised in order of definition, and the
// first row appends this string while the table is built.
const std::string Names = "memory-names = " + encodeMemoryNames(someNames()) + "\n";

// With two midi lines the last one counts: changing b to c leaves "midi = a" alone, while clearing
// the port removes both. A key without a line is added at the end, after a newline if the last
// line lacks one.
const ChangeCase ChangeCases[] = {
    {"RefusedAndUnknownLinesStay",
     "# mine\nmidi-gap = 600\ntest-velocity = loud\ncolour=red\n  test-note=64  \n",
     [](Settings& s) { s.memoryNames = someNames(); },
     "# mine\nmidi-gap = 600\ntest-velocity = loud\ncolour=red\n  test-note=64  \n" + Names},
    {"TheKeysLineIsRewrittenInPlace", "midi = sim\n# after\ntest-note=64\n",
     [](Settings& s) { s.midiPort = "raw:/dev/midi1"; },
     "midi = raw:/dev/midi1\n# after\ntest-note=64\n"},
    {"OfTwoLinesTheOneReadIsRewritten", "midi = a\ntest-note=64\nmidi = b\n",
     [](Settings& s) { s.midiPort = "c"; }, "midi = a\ntest-note=64\nmidi = c\n"},
    {"CarriageReturnsStay", "midi = a\r\ntest-note = 61\r\n", [](Settings& s) { s.midiPort = "c"; },
     "midi = c\r\ntest-note = 61\r\n"},
    {"ALastLineWithoutNewlineIsEnded", "test-note = 61", [](Settings& s) { s.midiPort = "c"; },
     "test-note = 61\nmidi = c\n"},
    {"AnUnchangedValueWritesNothing", "midi=sim  \n# x", [](Settings& s) { s.midiPort = "sim"; },
     "midi=sim  \n# x"},
    {"AKeyNoLongerSetLosesItsLines", "midi = a\n# x\nmidi = b\n",
     [](Settings& s) { s.midiPort = ""; }, "# x\n"},
    {"ANewFileHoldsTheKeyAlone", nullptr, [](Settings& s) { s.midiPort = "sim"; }, "midi = sim\n"},
};

class SettingsChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(SettingsChange, RewritesOnlyTheChangedKey) {
    const ChangeCase& row = GetParam();
    ConfigHome home;
    // A null before leaves only the empty korva directory, so the change has to create the file.
    if (row.before) writeFileBytes("korva/korva.conf", bytes(row.before));
    std::string error;
    ASSERT_TRUE(changeSettings(row.change, error)) << error;
    EXPECT_EQ(row.after, text(readFileBytes("korva/korva.conf")));
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsChange, ::testing::ValuesIn(ChangeCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct LinkCase {
    const char* name;
    // A leading '@' stands for the test's directory, whose path is not known when the table is
    // built.
    std::vector<std::pair<std::string, std::string>> links; // link, what it names
    const char* target;
};

const LinkCase LinkCases[] = {
    {"Relative", {{"korva/korva.conf", "../dotfiles/korva.conf"}}, "dotfiles/korva.conf"},
    {"Absolute", {{"korva/korva.conf", "@/dotfiles/korva.conf"}}, "dotfiles/korva.conf"},
    {"ToAFileNotYetThere", {{"korva/korva.conf", "../dotfiles/new.conf"}}, "dotfiles/new.conf"},
    {"ThroughTwoLinks",
     {{"korva/korva.conf", "../dotfiles/korva.conf"}, {"dotfiles/korva.conf", "real.conf"}},
     "dotfiles/real.conf"},
};

class SettingsLink : public ::testing::TestWithParam<LinkCase> {};

// The links stay links; the file they name gets the change, its other lines kept.
TEST_P(SettingsLink, IsWrittenAtItsTarget) {
    const LinkCase& row = GetParam();
    ConfigHome home;
    fs::create_directories("dotfiles");
    const std::string root = fs::current_path().string();
    // new.conf is not made here, so its link dangles and the change has to create the file at the
    // far end.
    if (fs::path(row.target).filename() != "new.conf")
        writeFileBytes(row.target, bytes("# kept\nmidi = a\n"));
    // Relative link texts are resolved from the directory holding the link:
    // "../dotfiles/korva.conf" inside korva leads to dotfiles/korva.conf, and "real.conf" inside
    // dotfiles to dotfiles/real.conf.
    for (const auto& [link, names] : row.links)
        fs::create_symlink(names[0] == '@' ? root + names.substr(1) : names, link);
    std::string error;
    ASSERT_TRUE(changeSettings([](Settings& s) { s.midiPort = "b"; }, error)) << error;
    // is_symlink looks at the path itself without following it, so a link replaced by a regular
    // file would fail here.
    for (const auto& link : row.links)
        EXPECT_TRUE(fs::is_symlink(link.first)) << link.first;
    const bool existed = fs::path(row.target).filename() != "new.conf";
    EXPECT_EQ(existed ? "# kept\nmidi = b\n" : "midi = b\n", text(readFileBytes(row.target)));
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsLink, ::testing::ValuesIn(LinkCases),
                         [](const auto& row) { return std::string(row.param.name); });

// What cannot be read, or links that go round, is refused and left as it is.
TEST(SettingsChangeRefused, AFileNotReadIsNotWritten) {
    ConfigHome home;
    const std::function<void(Settings&)> change = [](Settings& s) { s.midiPort = "b"; };
    std::string error;
    fs::create_directory("korva/korva.conf");
    EXPECT_FALSE(changeSettings(change, error));
    EXPECT_TRUE(fs::is_directory("korva/korva.conf"));
    fs::remove("korva/korva.conf");
    // A blocking open of a FIFO for reading waits for a writer, and there is none here: the
    // refusal has to come without such a wait.
    ASSERT_EQ(0, ::mkfifo("korva/korva.conf", 0600));
    EXPECT_FALSE(changeSettings(change, error));
    EXPECT_NE(std::string::npos, error.find("could not be read")) << error;
    EXPECT_TRUE(fs::is_fifo("korva/korva.conf"));
    fs::remove("korva/korva.conf");
    // The two links name each other, so following them never reaches a file.
    fs::create_symlink("other.conf", "korva/korva.conf");
    fs::create_symlink("korva.conf", "korva/other.conf");
    EXPECT_FALSE(changeSettings(change, error));
    EXPECT_NE(std::string::npos, error.find("symbolic links")) << error;
    EXPECT_TRUE(fs::is_symlink("korva/korva.conf"));
}

} // namespace
