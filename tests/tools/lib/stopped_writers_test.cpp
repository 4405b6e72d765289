// SPDX-License-Identifier: GPL-3.0-or-later
// Every writer of a user's file stopped at each change it makes to the disk in turn,
// killed with the machine (only what was flushed is left) or with one change failing:
// the file is its old self or the whole new one, never less; a writer that says it
// wrote has written; the next write, undisturbed, leaves no temporary file behind.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

#include "files/settings.h"
#include "files/slot_library.h"
#include "files/slot_save.h"
#include "lib_run.h"
#include "support/faulty_file_system.h"
#include "support/roland_bytes.h"

namespace {

// Exit status 0 counts as the claim that the file was written. The target already exists at every
// call here, hence --force.
bool korvaLibWrites(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--midi", "sim", "--force"});
    return korvaLib(arguments).status == 0;
}

// 64 slots of 160 bytes. Each value is held for three bytes and the run 0 to 15 starts over every
// 48 bytes, so slot 5, from byte 800, begins at (800 / 3) & 15 = 10. No value reaches 0x80, so
// each fits a 7-bit data byte.
Bytes patchBank() {
    Bytes area(64 * 160);
    for (std::size_t i = 0; i < area.size(); ++i)
        area[i] = static_cast<std::uint8_t>((i / 3) & 0x0F);
    return dataSets({0x03, 0x00, 0x00}, area);
}

struct WriterRow {
    const char* writer;
    const char* target; // below the test's folder
    // Must differ from what the writer produces, or the test stops at its first comparison of old
    // and new.
    Bytes old;
    // A plain function pointer, so the lambdas capture nothing: each repeats its target's path in
    // its body, and the two must agree.
    bool (*write)(); // true: it says it wrote
};

void PrintTo(const WriterRow& row, std::ostream* out) {
    *out << row.writer;
}

const WriterRow Writers[] = {
    {"Save patch to library", "lib.syx", patchBank(),
     [] {
         std::string error;
         // A solid fill of 0x07 can't equal the old slot, whose values change every three bytes.
         return saveSlotToLibrary("lib.syx", PatchArea, 5, Bytes(160, 0x07), 0x10, 0x2B, error);
     }},
    {"korva-lib backup",
     "all.syx",
     {0xF0, 0x41, 0xF7},
     [] {
         return korvaLibWrites({"backup", "all.syx"});
     }},
    {"korva-lib backup-memory",
     "memory.syx",
     {0xF0, 0x41, 0xF7},
     [] {
         return korvaLibWrites({"backup-memory", "memory.syx"});
     }},
    {"korva-lib rhythm-read",
     "rhythm.syx",
     {0xF0, 0x41, 0xF7},
     [] {
         return korvaLibWrites({"rhythm-read", "rhythm.syx"});
     }},
    {"the settings file",
     "config/korva/korva.conf",
     {'m', 'i', 'd', 'i', '-', 'g', 'a', 'p', ' ', '=', ' ', '3', '0', '\n'},
     [] {
         std::string error;
         // The old file says 30, so 40 is sure to change its bytes. No path is given here: the
         // file is found through XDG_CONFIG_HOME, which SetUp points at the test's folder.
         return changeSettings([](Settings& settings) { settings.midiGapMs = 40; }, error);
     }},
};

// Killed refuses every change after the first N and then cuts the power; OneChangeFails refuses
// change N + 1 alone and lets the writer carry on or clean up.
enum class Stop { Killed, OneChangeFails };

class StoppedWriter : public ::testing::TestWithParam<std::tuple<WriterRow, Stop>> {
  protected:
    void SetUp() override {
        // Copied into a string at once, because the setenv below may invalidate the pointer getenv
        // returned.
        const char* config = std::getenv("XDG_CONFIG_HOME");
        savedConfig_ = config ? config : "";
        ::setenv("XDG_CONFIG_HOME", (directory_.path() + "/config").c_str(), 1);
    }
    void TearDown() override {
        if (savedConfig_.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
    }
    // The target's folder as it stood before the writer ran.
    void arrange() {
        // Also clears whatever a stopped run left behind, so each step starts from the same
        // folder.
        std::filesystem::remove_all("config");
        for (const auto& entry : std::filesystem::directory_iterator("."))
            std::filesystem::remove_all(entry.path());
        // A bare name such as lib.syx has an empty parent path, for which "." stands in; the
        // settings file needs config/korva made first.
        std::filesystem::create_directories(
            std::filesystem::path(row().target).parent_path().empty()
                ? "."
                : std::filesystem::path(row().target).parent_path());
        writeFileBytes(row().target, row().old);
    }
    static const WriterRow& row() { return std::get<0>(GetParam()); }
    // Folders are left out, so only a stray file can add a name to the target's own.
    static std::vector<std::string> besideTarget() {
        std::filesystem::path folder = std::filesystem::path(row().target).parent_path();
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder))
            if (!entry.is_directory()) names.push_back(entry.path().filename().string());
        return names;
    }

    TempDirectory directory_;
    std::string savedConfig_;
};

TEST_P(StoppedWriter, LeavesTheOldFileOrTheWholeNewOneAtEveryStep) {
    const Stop stop = std::get<1>(GetParam());
    const std::string leaf = std::filesystem::path(row().target).filename().string();
    arrange();
    // An undisturbed run supplies the bytes every later run is held to, so a writer must give the
    // same output each time from the same old file.
    ASSERT_TRUE(row().write());
    const Bytes written = readFileBytes(row().target);
    ASSERT_NE(row().old, written);

    int steps = 0;
    // Ends at the first run in which nothing was refused, so steps is then the number of changes a
    // full write makes. A writer with five changes is stopped at steps 0 to 4 and gets through at
    // 5.
    for (;; ++steps) {
        SCOPED_TRACE("stopped after " + std::to_string(steps) + " changes");
        arrange();
        bool said;
        int refused;
        {
            // Lives only around the write: arrange before it and the reads after it are neither
            // counted nor refused.
            FaultyFileSystem faults;
            if (stop == Stop::Killed)
                faults.stopAfterChanges(steps);
            else
                faults.failChange(steps + 1);
            said = row().write();
            refused = faults.refusedChanges();
            if (stop == Stop::Killed) faults.cutPower();
        }
        const Bytes now = readFileBytes(row().target);
        ASSERT_TRUE(now == row().old || now == written) << now.size() << " bytes";
        // A killed writer has nobody to report to, so its answer counts only when nothing was
        // refused. A writer that reports failure may leave either file.
        if (stop == Stop::OneChangeFails && said) {
            EXPECT_EQ(written, now) << "said it wrote";
        }
        // For Killed the power was cut in this run too, so finding the new bytes shows that a
        // finished write had been flushed.
        if (refused == 0) {
            EXPECT_TRUE(said);
            EXPECT_EQ(written, now);
            break;
        }
        // There is no arrange before this write: it has to cope with whatever the stopped one
        // left, temporary files included.
        ASSERT_TRUE(row().write());
        EXPECT_EQ(written, readFileBytes(row().target));
        EXPECT_EQ(std::vector<std::string>{leaf}, besideTarget());
    }
    // Also catches a writer whose changes bypass the faulty file system: nothing would be refused
    // and the loop would end at 0.
    EXPECT_GE(steps, 4); // made, written, flushed, renamed, the folder flushed
}

INSTANTIATE_TEST_SUITE_P(Cases, StoppedWriter,
                         ::testing::Combine(::testing::ValuesIn(Writers),
                                            ::testing::Values(Stop::Killed, Stop::OneChangeFails)));

// A target nobody may write (0444 in a writable folder) is refused, and stays as it was.
class ReadOnlyTarget : public StoppedWriter {};

// Renaming a new file over the target needs write permission on the folder only, so a writer that
// replaces files that way has to check the target's own mode to refuse.
TEST_P(ReadOnlyTarget, IsRefusedAndKept) {
    arrange();
    std::filesystem::permissions(row().target, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
    EXPECT_FALSE(row().write());
    EXPECT_EQ(row().old, readFileBytes(row().target));
    EXPECT_EQ(std::vector<std::string>{std::filesystem::path(row().target).filename().string()},
              besideTarget());
}

// The body never reads the Stop value; one is given because the inherited parameter is a pair.
// That makes one case for each writer.
INSTANTIATE_TEST_SUITE_P(Cases, ReadOnlyTarget,
                         ::testing::Combine(::testing::ValuesIn(Writers),
                                            ::testing::Values(Stop::Killed)));

} // namespace
