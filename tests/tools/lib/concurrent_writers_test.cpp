// SPDX-License-Identifier: GPL-3.0-or-later
// Several programs writing one file at once, each in a process of its own: korva-lib's
// patch-read (the instrument's 64 patches), the whole-file writer every korva-lib command
// and the windowed program's .syx commands share (a bank of patches of its own), and
// Save patch to library (one patch into the file). Every read of the file meanwhile sees
// a whole file, and the file at the end holds only what a writer said it wrote.
// KORVA_RACE_SECONDS runs it longer (scripts/concurrent-writers.sh: a minute, with the
// figures).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "files/slot_library.h"
#include "files/slot_save.h"
#include "files/whole_file.h"
#include "lib_run.h"
#include "support/roland_bytes.h"

namespace {

constexpr int PatchSize = 160;
constexpr int Patches = 64;
constexpr char Shared[] = "SHARED.syx";
constexpr double DefaultSeconds = 1.0;
constexpr std::size_t SeedNibbles = 6;
constexpr unsigned WritesEach = 1u << 20;
constexpr unsigned TheInstruments = 0xFFFFFF; // the log's word for a patch-read done

// A patch that says which write it came from: its first six nibbles hold the number.
Bytes patchOf(unsigned seed) {
    Bytes bytes(PatchSize);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = i < SeedNibbles ? static_cast<std::uint8_t>((seed >> (4 * i)) & 0x0F)
                                   : static_cast<std::uint8_t>((seed * 7 + i * 3) & 0x0F);
    return bytes;
}

unsigned seedOf(const std::vector<std::uint8_t>& patch) {
    unsigned seed = 0;
    for (std::size_t i = 0; i < SeedNibbles; ++i)
        seed |= static_cast<unsigned>(patch[i]) << (4 * i);
    return seed;
}

Bytes bankOf(unsigned seed) {
    Bytes area;
    for (int slot = 0; slot < Patches; ++slot) {
        const Bytes patch = patchOf(seed);
        area.insert(area.end(), patch.begin(), patch.end());
    }
    return dataSets({0x03, 0x00, 0x00}, area);
}

double raceSeconds() {
    const char* given = std::getenv("KORVA_RACE_SECONDS");
    return given && std::atof(given) > 0 ? std::atof(given) : DefaultSeconds;
}

enum class Writer { KorvaLibPatchRead, WholeFile, SavePatch };

Writer kindOf(int writer) {
    return static_cast<Writer>(writer % 3);
}

// Writer w's writes are numbered w * WritesEach + 1, + 2 ...; each one it reports done goes
// into its log.
[[noreturn]] void runWriter(int writer, double seconds, const std::string& log) {
    std::ofstream done(log);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (unsigned n = 1; std::chrono::steady_clock::now() < end && n < WritesEach; ++n) {
        const unsigned seed = static_cast<unsigned>(writer) * WritesEach + n;
        std::string error;
        bool written = false;
        switch (kindOf(writer)) {
        case Writer::KorvaLibPatchRead:
            written = korvaLib({"patch-read", Shared, "--midi", "sim", "--force"}).status == 0;
            break;
        case Writer::WholeFile: written = writeBinaryFile(Shared, bankOf(seed), error); break;
        case Writer::SavePatch:
            written = saveSlotToLibrary(Shared, PatchArea, writer % Patches, patchOf(seed), 0x10,
                                        0x2B, error);
            break;
        }
        if (written)
            done << (kindOf(writer) == Writer::KorvaLibPatchRead ? TheInstruments : seed) << '\n'
                 << std::flush;
    }
    done.close();
    std::_Exit(0);
}

// The instrument's patches, as korva-lib's patch-read writes them.
std::vector<SlotEntry> instrumentPatches;

// The writes a whole read shows, or an empty set when the read is not a whole library.
std::set<unsigned> writesShown(const std::vector<std::uint8_t>& bytes, std::size_t size) {
    if (bytes.size() != size) return {};
    const BackupContents contents = readBackup(bytes, 0x2B);
    const std::vector<SlotEntry> patches = slotEntries(contents, PatchArea);
    if (contents.badChecksums != 0 || contents.unfinished != 0 ||
        patches.size() != static_cast<std::size_t>(Patches))
        return {};
    std::set<unsigned> seeds;
    for (const SlotEntry& patch : patches) {
        if (patch.bytes == instrumentPatches[static_cast<std::size_t>(patch.slot)].bytes) {
            seeds.insert(TheInstruments);
        } else {
            if (patch.bytes != patchOf(seedOf(patch.bytes))) return {};
            seeds.insert(seedOf(patch.bytes));
        }
    }
    return seeds;
}

class ConcurrentWriters : public ::testing::TestWithParam<int> {};

TEST_P(ConcurrentWriters, EveryReadSeesAWholeFileAndTheEndHoldsWhatWasReportedWritten) {
    TempDirectory directory;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = config ? config : "";
    ::setenv("XDG_CONFIG_HOME", (directory.path() + "/config").c_str(), 1);
    std::filesystem::create_directory("logs");
    ASSERT_EQ(0, korvaLib({"patch-read", "instrument.syx", "--midi", "sim"}).status);
    instrumentPatches = slotEntries(readBackup(readFileBytes("instrument.syx"), 0x2B), PatchArea);
    ASSERT_EQ(64u, instrumentPatches.size());
    std::filesystem::remove("instrument.syx");
    const Bytes first = bankOf(0);
    ASSERT_EQ(first.size(), (10240u + 80u * 10u)); // the size of the instrument's own
    writeFileBytes(Shared, first);
    const int writers = GetParam();
    const double seconds = raceSeconds();
    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) runWriter(writer, seconds, "logs/" + std::to_string(writer));
        children.push_back(child);
    }
    long reads = 0, torn = 0;
    std::set<unsigned> shown = {0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        ++reads;
        const std::set<unsigned> seeds = readBinaryFile(Shared, bytes, error)
                                             ? writesShown(bytes, first.size())
                                             : std::set<unsigned>{};
        if (seeds.empty()) ++torn;
        shown.insert(seeds.begin(), seeds.end());
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(child, ::waitpid(child, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    if (savedConfig.empty())
        ::unsetenv("XDG_CONFIG_HOME");
    else
        ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    std::set<unsigned> reported = {0};
    long writes = 0;
    for (int writer = 0; writer < writers; ++writer) {
        std::ifstream log("logs/" + std::to_string(writer));
        for (unsigned seed; log >> seed; ++writes)
            reported.insert(seed);
    }
    std::printf("%d writers, %.1f s: %ld writes reported, %ld reads, %ld not whole\n", writers,
                seconds, writes, reads, torn);
    EXPECT_EQ(0, torn) << "of " << reads << " reads";
    EXPECT_GT(writes, writers); // they did race
    std::vector<std::uint8_t> last;
    std::string error;
    ASSERT_TRUE(readBinaryFile(Shared, last, error)) << error;
    for (const unsigned seed : writesShown(last, first.size()))
        EXPECT_EQ(1u, reported.count(seed)) << "write " << seed << " is there, not reported";
    EXPECT_FALSE(writesShown(last, first.size()).empty());
    // Every temporary file went with its writer.
    EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator("."), {}));
}

INSTANTIATE_TEST_SUITE_P(Writers, ConcurrentWriters, ::testing::Values(2, 4, 8));

} // namespace
