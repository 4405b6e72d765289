// SPDX-License-Identifier: GPL-3.0-or-later
// Save patch to library: the slot's bytes change where the file holds them, every other
// byte of the file stays in its place, and a file that cannot be read is never written.
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "files/midi_file.h"
#include "files/slot_library.h"
#include "files/slot_save.h"
#include "support/roland_bytes.h"

namespace {

constexpr int PatchSize = 160;
constexpr int Slot = 5; // patch 6

Bytes patchOf(int seed) {
    Bytes bytes(PatchSize);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * 3 + static_cast<std::size_t>(seed)) & 0x0F);
    return bytes;
}

Bytes patchArea(int seed) {
    Bytes area;
    for (int slot = 0; slot < 64; ++slot) {
        const Bytes patch = patchOf(seed + slot);
        area.insert(area.end(), patch.begin(), patch.end());
    }
    return area;
}

Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Bytes PatchStart = {0x03, 0x00, 0x00};
const Bytes SlotStart = addressAfter(PatchStart, Slot* PatchSize);

struct SaveRow {
    const char* file;
    Bytes before;
    int grows;   // bytes of new messages at the end: the slot's bytes the file did not hold
    int touched; // messages of the file that hold a byte of the slot: their checksums change
};

void PrintTo(const SaveRow& row, std::ostream* out) {
    *out << row.file;
}

// A real-time byte inside a message, another maker's message and a channel message
// between two, a whole backup's other areas, another model's and a damaged DT1 of the slot.
const SaveRow SaveRows[] = {
    {"nothing (a new library)", {}, 20 + PatchSize, 0},
    {"a patch bank of the instrument's", dataSets(PatchStart, patchArea(1)), 0, 2},
    {"a bank cut in 33-byte messages by device 0", dataSets(PatchStart, patchArea(2), 33, 0x00), 0,
     6},
    {"a backup among other messages",
     joined({{0x90, 0x40, 0x7F},
             rolandExclusive(0x12, {0x00, 0x00, 0x00}, Bytes(20, 0x01)),
             {0xF0, 0x43, 0x10, 0x01, 0xF7},
             dataSets(memoryAddress(0), Bytes(300, 0x02)),
             [] {
                 Bytes bank = dataSets(PatchStart, patchArea(3));
                 bank.insert(bank.begin() + 1000, 0xF8); // a clock inside a slot's message
                 return bank;
             }(),
             {0x80, 0x40, 0x00}}),
     0, 2},
    {"the slot held in part: its first 100 bytes",
     [] {
         const Bytes patch = patchOf(4);
         return dataSets(SlotStart, Bytes(patch.begin(), patch.begin() + 100));
     }(),
     10 + 60, 1},
    {"another model's and a damaged DT1 of the slot",
     joined({rolandExclusive(0x12, SlotStart, patchOf(5), 0x10, 0x2C),
             [] {
                 Bytes damaged = rolandExclusive(0x12, SlotStart, patchOf(6));
                 damaged[damaged.size() - 2] ^= 1;
                 return damaged;
             }()}),
     20 + PatchSize, 0},
};

class SaveIntoSlot : public ::testing::TestWithParam<SaveRow> {};

TEST_P(SaveIntoSlot, ChangesTheSlotsBytesAloneAndKeepsEveryOtherByteInItsPlace) {
    const Bytes& before = GetParam().before;
    const Bytes patch = patchOf(99);
    const MidiBytes after = withSlotSaved(before, 0x2B, PatchArea, Slot, patch, 0x10);

    ASSERT_EQ(before.size() + static_cast<std::size_t>(GetParam().grows), after.size());
    // Bytes of the file that differ now: only the slot's nibbles and their checksums.
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        changed += before[i] != after[i] ? 1 : 0;
    EXPECT_LE(changed, PatchSize + GetParam().touched) << "more than the slot and its checksums";

    const BackupContents was = readBackup(before, 0x2B);
    const BackupContents now = readBackup(after, 0x2B);
    EXPECT_EQ(0, now.badChecksums - was.badChecksums);
    for (int area = 0; area < BackupAreaCount; ++area) {
        const BackupAreaImage& old = was.image.areas[static_cast<std::size_t>(area)];
        const BackupAreaImage& got = now.image.areas[static_cast<std::size_t>(area)];
        for (std::size_t at = 0; at < got.bytes.size(); ++at) {
            const bool inSlot = area == PatchArea && at / PatchSize == Slot;
            if (inSlot) {
                ASSERT_TRUE(got.held[at]) << at;
                ASSERT_EQ(patch[at % PatchSize], got.bytes[at]) << at;
            } else {
                ASSERT_EQ(old.held[at], got.held[at]) << area << " " << at;
                ASSERT_EQ(old.bytes[at], got.bytes[at]) << area << " " << at;
            }
        }
    }
    // Saved again with the same bytes, the file is as it was.
    EXPECT_EQ(after, withSlotSaved(after, 0x2B, PatchArea, Slot, patch, 0x10));
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveIntoSlot, ::testing::ValuesIn(SaveRows));

struct UnreadableRow {
    const char* situation;
    void (*arrange)(); // makes "lib.syx"
};

void PrintTo(const UnreadableRow& row, std::ostream* out) {
    *out << row.situation;
}

class SaveIntoUnreadable : public ::testing::TestWithParam<UnreadableRow> {};

// A file that cannot be read whole is never written; a read-only one or a MIDI file neither.
TEST_P(SaveIntoUnreadable, LeavesTheFileAsItWas) {
    TempDirectory directory;
    GetParam().arrange();
    const bool folder = std::filesystem::is_directory("lib.syx");
    const Bytes before = folder ? Bytes() : readFileBytes("lib.syx");
    std::string error;
    EXPECT_FALSE(saveSlotToLibrary("lib.syx", PatchArea, Slot, patchOf(1), 0x10, 0x2B, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder, std::filesystem::is_directory("lib.syx"));
    if (!folder) {
        EXPECT_EQ(before, readFileBytes("lib.syx"));
    }
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator("."), {}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveIntoUnreadable,
    ::testing::Values(
        UnreadableRow{"larger than any .syx of ours",
                      [] { writeFileBytes("lib.syx", Bytes((4L << 20) + 1, 0xF8)); }},
        UnreadableRow{"read-only",
                      [] {
                          writeFileBytes("lib.syx", dataSets(PatchStart, patchArea(1)));
                          ASSERT_EQ(0, ::chmod("lib.syx", 0444));
                      }},
        UnreadableRow{"a folder", [] { std::filesystem::create_directory("lib.syx"); }},
        UnreadableRow{"a MIDI file, whose messages lie inside its tracks", [] {
                          writeFileBytes("lib.syx",
                                         midiFileOfExclusives(dataSets(PatchStart, patchArea(1))));
                      }}));

TEST(SaveIntoSlot, OnTheDiskTheLibraryIsMadeAndThenChangedInPlace) {
    TempDirectory directory;
    std::string error;
    ASSERT_TRUE(saveSlotToLibrary("lib.syx", PatchArea, 2, patchOf(7), 0x10, 0x2B, error)) << error;
    EXPECT_EQ(dataSets(addressAfter(PatchStart, 2 * PatchSize), patchOf(7)),
              readFileBytes("lib.syx"));
    ASSERT_TRUE(saveSlotToLibrary("lib.syx", PatchArea, 2, patchOf(8), 0x10, 0x2B, error)) << error;
    EXPECT_EQ(dataSets(addressAfter(PatchStart, 2 * PatchSize), patchOf(8)),
              readFileBytes("lib.syx"));
}

} // namespace
