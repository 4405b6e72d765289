// SPDX-License-Identifier: GPL-3.0-or-later
// korva-lib names every slot it leaves out of a write, list or restore, exits 1 when it
// left any out after doing the rest, and refuses a file that gives one slot twice,
// otherwise, before anything is sent.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "lib_run.h"
#include "support/roland_bytes.h"

namespace {

// The port and the settle time are added to every command, the lists included, so a row gives only
// what it is about.
ToolRun run(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--midi", "sim", "--settle", "0"});
    return korvaLib(arguments);
}

constexpr int PatchSize = 160;
constexpr int RhythmSize = 1568;
const Bytes PatchStart = {0x03, 0x00, 0x00};
const Bytes RhythmStart = {0x05, 0x00, 0x00};

// Made-up slot data that stays below 16 and steps every seven bytes: with seed 1, bytes 0 to 6
// hold 1 and bytes 7 to 13 hold 2. The seed shifts the values, so that two copies of a slot can be
// made to differ.
Bytes slots(int count, int size, int seed) {
    Bytes bytes(static_cast<std::size_t>(count * size));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i / 7 + static_cast<std::size_t>(seed)) & 0x0F);
    return bytes;
}

Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// 64 patches take 10240 bytes and 10230 are kept, so patch 64 has 150 of its 160 bytes and the
// other 63 are whole.
Bytes allPatchesButTheLastCut() {
    const Bytes patches = slots(64, PatchSize, 1);
    return dataSets(PatchStart, Bytes(patches.begin(), patches.end() - 10));
}

Bytes rhythmSetupsOneAndFour() {
    // The second part starts 3 * 1568 = 4704 bytes after the first set-up, which is where set-up 4
    // begins. Nothing covers 2 and 3.
    return joined({dataSets(RhythmStart, slots(1, RhythmSize, 2)),
                   dataSets(addressAfter(RhythmStart, 3 * RhythmSize), slots(1, RhythmSize, 3))});
}

Bytes patchTwelveTwice() {
    // Offset 11 * 160 = 1760 is the start of patch 12. The copies do differ: the first begins with
    // (1760 / 7 + 4) & 0x0F = 15, the second with 5.
    return joined({dataSets(PatchStart, slots(64, PatchSize, 4)),
                   dataSets(addressAfter(PatchStart, 11 * PatchSize), slots(1, PatchSize, 5))});
}

// One command on one made file. The bytes come from a function that captures nothing, called when
// the test runs.
struct SkipRow {
    const char* situation;
    std::vector<std::string> command; // the file is "in.syx"
    Bytes (*file)();
    int status;
    const char* said; // the end of what korva-lib says on stderr
};

// GoogleTest finds this by the type of its argument and prints the situation where it would
// otherwise print the bytes of the row.
void PrintTo(const SkipRow& row, std::ostream* out) {
    *out << row.situation;
}

class Skipped : public ::testing::TestWithParam<SkipRow> {};

TEST_P(Skipped, EachSlotLeftOutIsNamedAndTheStatusSaysSo) {
    TempDirectory directory;
    writeFileBytes("in.syx", GetParam().file());
    const ToolRun result = run(GetParam().command);
    EXPECT_EQ(GetParam().status, result.status) << result.err;
    const std::string said = GetParam().said;
    // Has to stop the test when the text is too short: the subtraction below is unsigned and would
    // wrap, and substr would then throw.
    ASSERT_GE(result.err.size(), said.size()) << result.err;
    EXPECT_EQ(said, result.err.substr(result.err.size() - said.size())) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Skipped,
    ::testing::Values(
        SkipRow{"patch-write of a library whose last patch is cut off",
                {"patch-write", "in.syx"},
                allPatchesButTheLastCut,
                1,
                "63 patches written and verified\nkorva-lib: not sent: patch 64: cut off\n"},
        SkipRow{"patch-list of it",
                {"patch-list", "in.syx"},
                allPatchesButTheLastCut,
                0,
                "korva-lib: not listed: patch 64: cut off\n"},
        SkipRow{"restore of rhythm set-ups 1 and 4",
                {"restore", "in.syx"},
                rhythmSetupsOneAndFour,
                1,
                "2 slots restored and verified\n"
                "korva-lib: not sent: rhythm set-ups 2 and 3: missing\n"},
        SkipRow{"rhythm-write of them: a library holds the slots it holds",
                {"rhythm-write", "in.syx"},
                rhythmSetupsOneAndFour,
                0,
                "2 rhythm set-ups written and verified\n"},
        SkipRow{"patch-write of a file giving patch 12 twice",
                {"patch-write", "in.syx"},
                patchTwelveTwice,
                1,
                "korva-lib: in.syx holds patch 12: two different copies; nothing sent\n"},
        SkipRow{"restore of it",
                {"restore", "in.syx"},
                patchTwelveTwice,
                1,
                "korva-lib: in.syx holds patch 12: two different copies; nothing sent\n"},
        SkipRow{"patch-list of it",
                {"patch-list", "in.syx"},
                patchTwelveTwice,
                1,
                "korva-lib: in.syx holds patch 12: two different copies; nothing listed\n"},
        SkipRow{"restore-memory of a file giving memory timbre 3 twice",
                {"restore-memory", "in.syx"},
                [] {
                    // The first part covers memory timbres 1 to 4 at 64 bytes each. The second
                    // starts at byte 128, which is timbre 3, and begins with 2 where the first
                    // copy has (128 / 7 + 1) & 0x0F = 3.
                    return joined({dataSets(memoryAddress(0), slots(4, 64, 1)),
                                   dataSets(memoryAddress(2 * 64), slots(1, 64, 2))});
                },
                1,
                "korva-lib: in.syx holds memory timbre 3: two different copies; nothing sent\n"},
        SkipRow{"patch-list of an empty file",
                {"patch-list", "in.syx"},
                [] { return Bytes(); },
                1,
                "korva-lib: in.syx holds no patch\n"},
        SkipRow{
            "rhythm-list of another model's set-ups",
            {"rhythm-list", "in.syx"},
            [] { return rolandExclusive(0x12, RhythmStart, slots(1, RhythmSize, 6), 0x10, 0x2C); },
            1,
            "korva-lib: in.syx holds no rhythm set-up\n"}));

} // namespace
