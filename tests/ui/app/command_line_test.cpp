// The built program's command line: what it prints and how it ends before any window.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace {

struct Ended {
    int exitCode;
    std::string output; // stdout and stderr together
};

// Without a display and with no platform chosen, opening a window would fail with
// another code: ending with the expected one shows that none was opened.
Ended runKorva(const std::string& arguments, const std::string& environment = "") {
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u KORVA_MIDI " + environment +
        " " KORVA_PROGRAM " " + arguments + " 2>&1";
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
    ::testing::Values(CommandLineRow{"--help", 0, "Usage: korva"},
                      CommandLineRow{"--midi bogus", 2, "korva: unknown MIDI port \"bogus\""},
                      CommandLineRow{"--midi=raw:/nonexistent/midi", 2, "/nonexistent/midi"},
                      CommandLineRow{"--midi", 2, "--midi needs a"},
                      CommandLineRow{"--list-midi", 0, "sim"}));

TEST(CommandLine, TheEnvironmentChoosesThePortAndTheOptionWins) {
    const Ended chosen = runKorva("", "KORVA_MIDI=bogus");
    EXPECT_EQ(2, chosen.exitCode);
    EXPECT_NE(std::string::npos, chosen.output.find("unknown MIDI port \"bogus\""))
        << chosen.output;
    const Ended overridden = runKorva("--midi nowhere", "KORVA_MIDI=bogus");
    EXPECT_NE(std::string::npos, overridden.output.find("\"nowhere\"")) << overridden.output;
}

} // namespace
