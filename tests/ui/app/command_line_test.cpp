// SPDX-License-Identifier: GPL-3.0-or-later
// The built program's command line: what it prints and how it ends before any window.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

#include "program/errors.h"
#include "support/recorded_boxes.h"
#include "support/temp_directory.h"

namespace {

struct Ended {
    int exitCode;
    std::string output; // stdout and stderr together
};

// Without a display and with no platform chosen, opening a window would fail with
// another code: ending with the expected one shows that none was opened.
// runner: a command that runs the program, as "timeout 60".
Ended runKorva(const std::string& arguments, const std::string& environment = "",
               const std::string& runner = "") {
    const std::string command =
        // The user's own settings file stays out of it.
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u KORVA_MIDI "
        "XDG_CONFIG_HOME=/nonexistent/korva-config " +
        environment + " " + runner + " " KORVA_PROGRAM " " + arguments + " 2>&1";
    Ended ended{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return ended;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe))
        ended.output += buffer;
    const int status = pclose(pipe);
    ended.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ended;
}

struct CommandLineRow {
    const char* arguments;
    int exitCode;
    const char* said;
};

void PrintTo(const CommandLineRow& row, std::ostream* out) {
    *out << row.arguments;
}

class CommandLine : public ::testing::TestWithParam<CommandLineRow> {};

TEST_P(CommandLine, EndsBeforeAnyWindowWithAClearWord) {
    const Ended ended = runKorva(GetParam().arguments);
    EXPECT_EQ(GetParam().exitCode, ended.exitCode) << ended.output;
    EXPECT_NE(std::string::npos, ended.output.find(GetParam().said)) << ended.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        CommandLineRow{"--help", 0, "Usage: korva"},
        CommandLineRow{"--version", 0, "KORVA V. 3.00"},
        CommandLineRow{"--bogus", 2, "korva: unknown option \"--bogus\"\nUsage: korva"},
        CommandLineRow{"-platformx", 2, "korva: unknown option \"-platformx\""},
        CommandLineRow{"-platform=offscreen", 2,
                       "korva: \"-platform\" takes its value as the next argument: "
                       "\"-platform offscreen\""},
        CommandLineRow{"", 1, "set DISPLAY"}, CommandLineRow{"-style windows", 1, "set DISPLAY"},
        CommandLineRow{"--midi bogus", 2, "korva: unknown MIDI port \"bogus\""},
        CommandLineRow{"--midi=raw:/nonexistent/midi", 2, "/nonexistent/midi"},
        CommandLineRow{"--midi", 2, "--midi needs a"}, CommandLineRow{"--list-midi", 0, "sim"}));

// A settings file that cannot be read is said once, and the program goes on.
TEST(CommandLine, ASettingsFileThatIsAFolderIsSaidOnce) {
    TempDirectory directory;
    std::filesystem::create_directories("config/korva/korva.conf");
    const Ended ended = runKorva("--version", "XDG_CONFIG_HOME=" + directory.path() + "/config");
    EXPECT_EQ(0, ended.exitCode);
    EXPECT_EQ("korva: cannot read " + directory.path() +
                  "/config/korva/korva.conf: Is a directory\nKORVA V. 3.00\n",
              ended.output);
}

// One line of ours, not Qt's notes and its abort.
TEST(CommandLine, ADisplayThatCannotBeReachedEndsWithOneLine) {
    const Ended ended = runKorva("", "DISPLAY=unix:/nonexistent/korva-display");
    EXPECT_EQ(1, ended.exitCode) << ended.output;
    EXPECT_EQ(0u, ended.output.rfind("korva: cannot open a window", 0)) << ended.output;
    EXPECT_EQ(1, std::count(ended.output.begin(), ended.output.end(), '\n')) << ended.output;
}

// The option stays for korva-startup-bench, which is not installed, so the help leaves it out.
TEST(CommandLine, TheHelpLeavesOutTheStartupReport) {
    const Ended ended = runKorva("--help");
    EXPECT_EQ(0, ended.exitCode) << ended.output;
    EXPECT_NE(std::string::npos, ended.output.find("--list-midi")) << ended.output;
    EXPECT_EQ(std::string::npos, ended.output.find("--startup-report")) << ended.output;
}

// Error 12's box in a folder without krv.cfg is answered like the About box.
TEST(CommandLine, AStartupReportAnswersEveryBoxAndEnds) {
    TempDirectory empty;
    const Ended ended = runKorva("--startup-report", "QT_QPA_PLATFORM=offscreen", "timeout 60");
    EXPECT_EQ(0, ended.exitCode) << ended.output;
    EXPECT_NE(std::string::npos, ended.output.find("first-paint-ns ")) << ended.output;
    EXPECT_NE(std::string::npos, ended.output.find("resident-kb ")) << ended.output;
    EXPECT_NE(std::string::npos, ended.output.find(errorText(ErrConfigFile))) << ended.output;
}

TEST(CommandLine, TheEnvironmentChoosesThePortAndTheOptionWins) {
    const Ended chosen = runKorva("", "KORVA_MIDI=bogus");
    EXPECT_EQ(2, chosen.exitCode);
    EXPECT_NE(std::string::npos, chosen.output.find("unknown MIDI port \"bogus\""))
        << chosen.output;
    const Ended overridden = runKorva("--midi nowhere", "KORVA_MIDI=bogus");
    EXPECT_NE(std::string::npos, overridden.output.find("\"nowhere\"")) << overridden.output;
}

// A port remembered in the settings file that is gone: told on stderr and in a box
// (answered by the report), and the program runs on the built-in instrument. A port
// named on the command line still ends the program when it cannot be opened.
TEST(CommandLine, ARememberedPortThatIsGoneGivesWayToTheBuiltInInstrument) {
    TempDirectory config;
    std::filesystem::create_directory("korva");
    const std::string settings = "midi = bogus\n";
    writeFileBytes("korva/korva.conf", Bytes(settings.begin(), settings.end()));
    const std::string environment = "XDG_CONFIG_HOME=" + config.path();
    const Ended remembered =
        runKorva("--startup-report", "QT_QPA_PLATFORM=offscreen " + environment, "timeout 60");
    EXPECT_EQ(0, remembered.exitCode) << remembered.output;
    EXPECT_NE(std::string::npos,
              remembered.output.find("korva: MIDI port bogus cannot be opened: unknown MIDI port "
                                     "\"bogus\""))
        << remembered.output;
    EXPECT_NE(std::string::npos,
              remembered.output.find("box answered: MIDI port bogus cannot be opened"))
        << remembered.output;
    const Ended named = runKorva("--midi nowhere", environment);
    EXPECT_EQ(2, named.exitCode) << named.output;
    EXPECT_EQ(std::string::npos, named.output.find("bogus")) << named.output;
}

// With a display, a port that cannot be opened is told in a box as well (answered by the
// report here): a program started from a desktop entry has no terminal.
TEST(CommandLine, APortThatCannotBeOpenedIsToldInABoxTooWhereThereIsADisplay) {
    const Ended ended =
        runKorva("--midi bogus --startup-report", "QT_QPA_PLATFORM=offscreen", "timeout 60");
    EXPECT_EQ(2, ended.exitCode) << ended.output;
    EXPECT_NE(std::string::npos, ended.output.find("korva: unknown MIDI port \"bogus\""))
        << ended.output;
    EXPECT_NE(std::string::npos, ended.output.find("box answered: unknown MIDI port \"bogus\""))
        << ended.output;
    EXPECT_EQ(std::string::npos, ended.output.find("first-paint-ns")) << ended.output;
}

} // namespace
