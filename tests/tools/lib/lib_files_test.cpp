// SPDX-License-Identifier: GPL-3.0-or-later
// korva-lib and the user's files: an existing output is refused unless --force says to
// replace it, every command says once what is wrong with the settings file, and a
// library of any length is listed and exported without a silent cut.
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "lib_run.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Stands in the output file before a command runs. Comparing the file with these four bytes
// afterwards shows whether the command replaced it.
const Bytes Mine = {'m', 'i', 'n', 'e'};

// A command that makes a file, with the words it needs. The test adds the port and --force itself,
// so one row serves both the refused run and the forced one.
struct OutputRow {
    const char* name;
    std::vector<std::string> arguments; // without --midi and --force
    const char* output;
    const char* refusal; // the last that is said; a library is never replaced, --force or not
};

// The test tells the .syx rows by the address of this array, not by its text. A new row whose
// output --force may replace has to name Refused itself; a literal with the same words would be
// taken for a library's refusal.
constexpr const char Refused[] = ": it exists already (--force replaces it)\n";

const OutputRow OutputRows[] = {
    {"Export", {"export", "LIB.TMB", "OUT.syx"}, "OUT.syx", Refused},
    {"BackupMemory", {"backup-memory", "OUT.syx"}, "OUT.syx", Refused},
    {"Backup", {"backup", "OUT.syx"}, "OUT.syx", Refused},
    {"PatchRead", {"patch-read", "OUT.syx"}, "OUT.syx", Refused},
    {"RhythmRead", {"rhythm-read", "OUT.syx"}, "OUT.syx", Refused},
    {"PatchEditRead", {"patch-edit-read", "OUT.syx"}, "OUT.syx", Refused},
    {"RhythmEditRead", {"rhythm-edit-read", "OUT.syx"}, "OUT.syx", Refused},
    {"ReadMemory", {"read-memory", "OUT.TMB"}, "OUT.TMB", ": it exists already; nothing read\n"},
    {"Import", {"import", "IN.syx", "OUT.TMB"}, "OUT.TMB", ": it exists already\n"},
};

// Takes the words by value, so a row's own list stays as it was for the next call with other
// options.
ToolRun run(std::vector<std::string> arguments, std::vector<std::string> more) {
    arguments.insert(arguments.end(), more.begin(), more.end());
    return korvaLib(arguments);
}

class ExistingOutput : public ::testing::TestWithParam<OutputRow> {};

// Refused before any port is opened (the port named does not exist); --force then
// replaces a .syx file, never a library.
TEST_P(ExistingOutput, IsRefusedUnlessForced) {
    const OutputRow& row = GetParam();
    TempDirectory directory;
    // Both inputs are made for every row, though only export reads LIB.TMB and only import reads
    // IN.syx.
    ASSERT_EQ(0, korvaLib({"read-memory", "LIB.TMB", "--midi", "sim"}).status);
    ASSERT_EQ(0, korvaLib({"backup-memory", "IN.syx", "--midi", "sim"}).status);
    // Written last, so the output holds these bytes when the command under test starts.
    writeFileBytes(row.output, Mine);

    // Compares pointers: true for the seven rows that give Refused, false for read-memory and
    // import, which have words of their own.
    const bool syx = row.refusal == Refused;
    ToolRun result = run(row.arguments, {"--midi", "raw:/nowhere"});
    EXPECT_EQ(1, result.status);
    const std::string refusal = std::string("korva-lib: cannot create ") + row.output + row.refusal;
    // The end of the text is enough for a library, where other lines may come first; a .syx row is
    // held to the refusal alone just below.
    EXPECT_TRUE(result.err.ends_with(refusal)) << result.err;
    if (syx) {
        EXPECT_EQ(refusal, result.err) << "nothing before the refusal";
    }
    EXPECT_EQ(Mine, readFileBytes(row.output));

    result = run(row.arguments, {"--midi", "sim", "--force"});
    EXPECT_EQ(syx ? 0 : 1, result.status) << result.err;
    // One check for both kinds: after --force a .syx file must differ from Mine, and a library
    // must still equal it.
    EXPECT_EQ(syx, readFileBytes(row.output) != Mine);
}

INSTANTIATE_TEST_SUITE_P(Commands, ExistingOutput, ::testing::ValuesIn(OutputRows),
                         [](const auto& row) { return std::string(row.param.name); });

// XDG_CONFIG_HOME pointed at the test's directory; KORVA_MIDI out of the way.
class ConfigHome {
  public:
    // The old values are copied before the body changes the environment. The object must be made
    // after the test's directory, because it takes the current folder as the configuration folder
    // and creates korva there.
    ConfigHome() : config_(saved("XDG_CONFIG_HOME")), midi_(saved("KORVA_MIDI")) {
        setenv("XDG_CONFIG_HOME", fs::current_path().c_str(), 1);
        unsetenv("KORVA_MIDI");
        fs::create_directories("korva");
    }
    ~ConfigHome() {
        restore("XDG_CONFIG_HOME", config_);
        restore("KORVA_MIDI", midi_);
    }
    // An absolute path, as korva-lib prints it in its messages. It is worked out from the current
    // folder at each call.
    static std::string path() { return fs::current_path().string() + "/korva/korva.conf"; }

  private:
    // Keeps a variable that was unset apart from one set to nothing, so that restore can unset the
    // first and set the second again.
    struct Saved {
        bool had;
        std::string value;
    };
    static Saved saved(const char* name) {
        const char* value = std::getenv(name);
        return {value != nullptr, value ? value : ""};
    }
    static void restore(const char* name, const Saved& value) {
        value.had ? setenv(name, value.value.c_str(), 1) : unsetenv(name);
    }
    Saved config_;
    Saved midi_;
};

// A settings file korva-lib cannot use. The arrange function captures nothing and works on
// relative paths, so it has to run inside the test's directory with the korva folder there.
struct SettingsFault {
    const char* name;
    void (*arrange)(); // korva/korva.conf
    const char* said;  // after "korva-lib: " and the path
};

// Writes the characters up to, but without, the closing zero.
void write(const char* text) {
    writeFileBytes("korva/korva.conf", Bytes(text, text + std::string(text).size()));
}

// The value in GapMalformed is a 2 and the letter O, and gets the same words as a number out of
// range. The FIFO has no writer, so a plain open for reading would wait for ever. TooLarge is
// 1048577 bytes, one more than 1 MiB.
const SettingsFault SettingsFaults[] = {
    {"GapOutOfRange", [] { write("midi-gap = 600\n"); }, ": midi-gap takes 0 to 500"},
    {"GapMalformed", [] { write("midi-gap = 2O\n"); }, ": midi-gap takes 0 to 500"},
    {"Fifo", [] { ASSERT_EQ(0, ::mkfifo("korva/korva.conf", 0600)); }, ": not a regular file"},
    {"Folder", [] { fs::create_directory("korva/korva.conf"); }, ": Is a directory"},
    {"TooLarge", [] { writeFileBytes("korva/korva.conf", Bytes((1 << 20) + 1, '#')); },
     ": File too large"},
};

// Each command that talks to the instrument, whether or not it gets that far.
const std::vector<std::vector<std::string>> InstrumentCommands = {
    {"backup", "NEW.syx"},       {"patch-write", "P.syx"},       {"backup-memory", "NEW.syx"},
    {"read-memory", "NEW.TMB"},  {"restore", "P.syx"},           {"patch-read", "NEW.syx"},
    {"rhythm-write", "P.syx"},   {"patch-edit-read", "NEW.syx"}, {"compare", "LIB.TMB"},
    {"restore-memory", "P.syx"}, {"write-memory", "LIB.TMB"},
};

class SettingsFile : public ::testing::TestWithParam<SettingsFault> {};

TEST_P(SettingsFile, IsSaidOnceByEveryCommand) {
    const SettingsFault& fault = GetParam();
    for (const std::vector<std::string>& command : InstrumentCommands) {
        TempDirectory directory;
        const ConfigHome home;
        // Needs the korva folder that ConfigHome has just made.
        fault.arrange();
        // A port given, a gap given, and neither: the fault has to be said even when an option
        // already supplies the value the file would have set.
        for (const std::vector<std::string>& given :
             {std::vector<std::string>{"--midi", "sim"}, {"--midi-gap", "0"}, {}}) {
            // What the round before wrote would otherwise be refused as an existing output.
            fs::remove("NEW.syx");
            fs::remove("NEW.TMB");
            const ToolRun result = run(command, given);
            // A bad value and an unreadable file are worded differently, and "takes" occurs only
            // in the first. GapOutOfRange expects the path straight after "korva-lib: ", Folder
            // expects "cannot read " before it.
            const bool unreadable = std::string(fault.said).find("takes") == std::string::npos;
            const std::string line = std::string("korva-lib: ") +
                                     (unreadable ? "cannot read " : "") + ConfigHome::path() +
                                     fault.said + "\n";
            const std::size_t first = result.err.find(line);
            EXPECT_NE(std::string::npos, first) << command[0] << ": " << result.err;
            // Looks for a second copy from one character past the first. If there was no first,
            // npos + 1 wraps to 0 and the search again finds nothing, so only the check above
            // fails.
            EXPECT_EQ(std::string::npos, result.err.find(line, first + 1))
                << command[0] << " said it twice: " << result.err;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsFile, ::testing::ValuesIn(SettingsFaults),
                         [](const auto& row) { return std::string(row.param.name); });

// A library file of n records, each a copy of a memory timbre read from the built-in
// instrument, made outside the program's 160-record writer.
void writeRecords(const std::string& path, int n) {
    ASSERT_EQ(0, korvaLib({"read-memory", "MEMORY.TMB", "--midi", "sim"}).status);
    const Bytes memory = readFileBytes("MEMORY.TMB");
    // The memory holds 128 timbres, so the size of a record comes from the file itself.
    const std::size_t record = memory.size() / 128;
    Bytes bytes;
    for (int i = 0; i < n; ++i) {
        // Starts again at the first timbre after 128, so record 129 is a copy of record 1. With n
        // at 0 the file is made empty.
        const auto from = memory.begin() + static_cast<long>((i % 128) * record);
        bytes.insert(bytes.end(), from, from + static_cast<long>(record));
    }
    writeFileBytes(path, bytes);
}

std::size_t linesOf(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class LibraryOfRecords : public ::testing::TestWithParam<int> {};

TEST_P(LibraryOfRecords, IsListedWholeAndExportSaysWhatDidNotFit) {
    const int n = GetParam();
    TempDirectory directory;
    writeRecords("BIG.TMB", n);
    ToolRun result = korvaLib({"list", "BIG.TMB"});
    EXPECT_EQ(0, result.status) << result.err;
    EXPECT_EQ(static_cast<std::size_t>(n), linesOf(result.out));
    if (n > 0) {
        // The text ends in a newline, so the search starts one character before it and finds the
        // end of the line before the last. With a single line there is none: npos + 1 gives 0 and
        // the whole text is the last line.
        const std::string last =
            result.out.substr(result.out.rfind('\n', result.out.size() - 2) + 1);
        // Compares as many characters as n has digits, after the blanks that pad the number.
        EXPECT_EQ(std::to_string(n),
                  last.substr(last.find_first_not_of(' '), std::to_string(n).size()));
    }
    if (n == 0) return; // an empty library exports nothing: its own case
    result = korvaLib({"export", "BIG.TMB", "OUT.syx"});
    EXPECT_EQ(0, result.status) << result.err;
    const int written = std::min(n, 128);
    std::string said =
        std::to_string(written) + (written == 1 ? " timbre" : " timbres") + " written to OUT.syx\n";
    // One record left out is named alone, more are named as a range: 159 records give "records 129
    // to 159". Up to 128 nothing is added, and the exact comparison below then proves nothing was
    // said.
    if (n == 129) said += "record 129 not exported: the memory holds 128 timbres\n";
    if (n > 129)
        said +=
            "records 129 to " + std::to_string(n) + " not exported: the memory holds 128 timbres\n";
    EXPECT_EQ(said, result.err);
}

// Both sides of the 128 timbres the memory holds and of the 160 records the program writes, with
// an empty file and one far longer than either.
INSTANTIATE_TEST_SUITE_P(Counts, LibraryOfRecords,
                         ::testing::Values(0, 1, 128, 129, 159, 160, 161, 1000));

} // namespace
