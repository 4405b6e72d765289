// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ports/emulated_mpu.h"
#include "ui/app/options.h"

namespace {

// Checks how a command line and one environment value become program options, and which arguments
// stay behind for Qt. Each row holds an input and its expected outcome; a single test body builds
// a writable argv from it, parses it and compares. The parser edits argc and argv in place, so the
// body reads them again after the call to see what was left. A refused row checks the error and
// the leftovers but not the option values.
struct OptionsRow {
    std::vector<std::string> arguments;
    const char* environment;
    std::string port;
    bool usage;
    bool error;
    std::vector<std::string> leftForQt;
    // These defaults let a row stop after leftForQt. Initialisation is by position, so a row that
    // sets userFolder must spell out the three fields before it.
    std::string log = "";
    int gapMs = DefaultSysexGapMs;
    bool list = false;
    bool userFolder = false;
};

// GoogleTest finds this overload through the row's namespace when it prints a parameter. The
// environment is not printed, so the rows without arguments look alike and differ by their index
// in the test name.
void PrintTo(const OptionsRow& row, std::ostream* out) {
    for (const std::string& argument : row.arguments)
        *out << argument << ' ';
}

class Options : public ::testing::TestWithParam<OptionsRow> {};

TEST_P(Options, ChooseThePortAndLeaveTheRestForTheWindowingSystem) {
    const OptionsRow& row = GetParam();
    std::vector<std::string> storage = {"korva"};
    storage.insert(storage.end(), row.arguments.begin(), row.arguments.end());
    // The pointers are taken once storage has its final size, since a growing vector would move
    // the strings and leave argv dangling.
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    // As in main, argv ends with a null that argc does not count.
    argv.push_back(nullptr);
    int argc = static_cast<int>(storage.size());

    const ProgramOptions options = parseProgramOptions(argc, argv.data(), row.environment);
    EXPECT_EQ(row.usage, options.showUsage);
    EXPECT_EQ(row.error, !options.error.empty());
    // The port given in a refused row is not compared, which is why those rows can leave it empty.
    if (!row.error) {
        EXPECT_EQ(row.port, options.midiPort);
        EXPECT_EQ(row.log, options.midiLog);
        EXPECT_EQ(row.gapMs, options.midiGapMs);
        EXPECT_EQ(row.list, options.listMidi);
        EXPECT_EQ(row.userFolder, options.userFolder);
    }
    // For -platform offscreen --midi x, argc goes in as 5 and must come back as 3, leaving argv[1]
    // and argv[2]. A refused row expects nothing here, so argc must then be 1.
    std::vector<std::string> left(argv.begin() + 1, argv.begin() + argc);
    EXPECT_EQ(row.leftForQt, left);
    // The closing null must move down with the arguments kept, or code that walks argv to its null
    // would meet old entries.
    EXPECT_EQ(nullptr, argv[static_cast<size_t>(argc)]);
}

// The rows fix precedence and limits: --midi wins over the environment, an unset or empty
// environment gives sim, and a gap of 0 or 500 passes while 501, -5, 20ms and an empty value are
// refused. The --list-midi row spells the default gap as 20, so a changed DefaultSysexGapMs needs
// that row changed too.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, Options,
    ::testing::Values(OptionsRow{{}, nullptr, "sim", false, false, {}},
                      OptionsRow{{"--user-folder", "-style", "windows"},
                                 nullptr,
                                 "sim",
                                 false,
                                 false,
                                 {"-style", "windows"},
                                 "",
                                 DefaultSysexGapMs,
                                 false,
                                 true},
                      OptionsRow{{}, "", "sim", false, false, {}},
                      OptionsRow{{}, "raw:/dev/midi1", "raw:/dev/midi1", false, false, {}},
                      OptionsRow{{"--midi", "sim"}, "raw:/dev/midi1", "sim", false, false, {}},
                      OptionsRow{
                          {"--midi=rtmidi:U-220"}, nullptr, "rtmidi:U-220", false, false, {}},
                      OptionsRow{{"-platform", "offscreen", "--midi", "x"},
                                 nullptr,
                                 "x",
                                 false,
                                 false,
                                 {"-platform", "offscreen"}},
                      OptionsRow{{"--midi"}, nullptr, "", false, true, {}},
                      OptionsRow{{"--help"}, nullptr, "sim", true, false, {}},
                      OptionsRow{{"--list-midi"}, nullptr, "sim", false, false, {}, "", 20, true},
                      OptionsRow{{"--midi-log", "out.log", "--midi-gap", "35"},
                                 nullptr,
                                 "sim",
                                 false,
                                 false,
                                 {},
                                 "out.log",
                                 35},
                      OptionsRow{{"--midi-gap=0", "--midi-log=m.log", "--midi=raw:/dev/midi2"},
                                 nullptr,
                                 "raw:/dev/midi2",
                                 false,
                                 false,
                                 {},
                                 "m.log",
                                 0},
                      OptionsRow{{"--midi-gap", "500", "-style", "windows"},
                                 nullptr,
                                 "sim",
                                 false,
                                 false,
                                 {"-style", "windows"},
                                 "",
                                 500},
                      OptionsRow{{"--midi-gap", "501"}, nullptr, "", false, true, {}},
                      OptionsRow{{"--midi-gap", "-5"}, nullptr, "", false, true, {}},
                      OptionsRow{{"--midi-gap=20ms"}, nullptr, "", false, true, {}},
                      OptionsRow{{"--midi-gap="}, nullptr, "", false, true, {}},
                      // Empty is no port: refused, not taken as "no --midi".
                      OptionsRow{{"--midi="}, "raw:/dev/midi1", "", false, true, {}},
                      OptionsRow{{"--midi", ""}, nullptr, "", false, true, {}},
                      OptionsRow{{"--midi-log"}, nullptr, "", false, true, {}},
                      OptionsRow{{"--midi-logfile", "x"}, nullptr, "", false, true, {}},
                      OptionsRow{{"-x"}, nullptr, "", false, true, {}},
                      OptionsRow{{"-platformx"}, nullptr, "", false, true, {}},
                      // Qt takes -platform only with its value as the next argument.
                      OptionsRow{{"-platform=offscreen"}, nullptr, "", false, true, {}},
                      OptionsRow{{"-style=fusion", "-reverse", "-geometry", "640x480", "notes"},
                                 nullptr,
                                 "sim",
                                 false,
                                 false,
                                 {"-style=fusion", "-reverse", "-geometry", "640x480", "notes"}}));

} // namespace
