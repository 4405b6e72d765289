// SPDX-License-Identifier: GPL-3.0-or-later
// Patch and rhythm set-up libraries as .syx files of memory DT1s: every slot's nibbles
// whole, whatever cut the messages, and written as the instrument writes its dump.
#include <gtest/gtest.h>

#include "files/slot_library.h"
#include "support/roland_bytes.h"

namespace {

// Builds patch and rhythm slots as nibbles, writes the patches with slotLibrarySyx and compares
// the result with messages made separately by dataSets. The files then go through readBackup and
// slotEntries, so the writer and the reader are each held to the expected bytes. patchBytes varies
// 160 nibbles by seed and puts a twelve-character name in the first 24, low nibble first.
std::vector<std::uint8_t> patchBytes(int seed) {
    std::vector<std::uint8_t> bytes(160);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i * seed + 5) & 0x0F);
    const char name[] = "PATCH NAME  ";
    for (int i = 0; i < 12; ++i) {
        bytes[static_cast<std::size_t>(2 * i)] = static_cast<std::uint8_t>(name[i] & 0x0F);
        bytes[static_cast<std::size_t>(2 * i + 1)] = static_cast<std::uint8_t>(name[i] >> 4);
    }
    // The last character is a space, so its low nibble stays 0 and this high nibble decides it:
    // even seeds give 0x30, '0', odd seeds 0x40, '@'.
    bytes[23] = static_cast<std::uint8_t>(3 + seed % 2); // 'P'.. or '@'..: names differ
    return bytes;
}

TEST(SlotLibrary, AFullLibraryIsTheInstrumentsOwnDumpAndReadsBackWhole) {
    std::vector<SlotEntry> entries;
    Bytes area;
    for (int slot = 0; slot < 64; ++slot) {
        SlotEntry entry{};
        entry.slot = slot;
        entry.bytes = patchBytes(slot + 1);
        // Adjacent slots are expected as one run, so area joins all 64 * 160 = 10240 nibbles under
        // a single start address.
        area.insert(area.end(), entry.bytes.begin(), entry.bytes.end());
        entries.push_back(entry);
    }
    const MidiBytes file = slotLibrarySyx(PatchArea, entries, 0x10, 0x2B);
    EXPECT_EQ(dataSets({0x03, 0x00, 0x00}, area), file);
    const std::vector<SlotEntry> back = slotEntries(readBackup(file, 0x2B), PatchArea);
    ASSERT_EQ(64u, back.size());
    for (int slot = 0; slot < 64; ++slot) {
        EXPECT_EQ(slot, back[static_cast<std::size_t>(slot)].slot);
        EXPECT_EQ(entries[static_cast<std::size_t>(slot)].bytes,
                  back[static_cast<std::size_t>(slot)].bytes);
    }
    EXPECT_STREQ("PATCH NAME 0", back[1].name); // high nibble 3 of the last character
}

TEST(SlotLibrary, SlotsApartAreRunsOfTheirOwnAndAnOddlyCutFileReadsWhole) {
    SlotEntry first{};
    first.slot = 2;
    first.bytes = patchBytes(7);
    SlotEntry second = first;
    second.slot = 40;
    second.bytes = patchBytes(9);
    const MidiBytes file = slotLibrarySyx(PatchArea, {first, second}, 0x10, 0x2B);
    // Slot 2 starts 2 * 160 = 320 nibbles in, which is 2 * 128 + 64 and so 02 40 in 7-bit address
    // bytes.
    Bytes expected = dataSets({0x03, 0x02, 0x40}, first.bytes);
    const Bytes other = dataSets(addressAfter({0x03, 0x00, 0x00}, 40 * 160), second.bytes);
    expected.insert(expected.end(), other.begin(), other.end());
    EXPECT_EQ(expected, file);

    // Another tool's: device 0, messages of 33 bytes, set-up 2 cut short at the end.
    Bytes rhythm(1568 * 2);
    // 1568 % 13 is 8, so the two set-ups differ and one taken for the other would show.
    for (std::size_t i = 0; i < rhythm.size(); ++i)
        rhythm[i] = static_cast<std::uint8_t>(i % 13);
    Bytes odd = dataSets({0x05, 0x00, 0x00}, rhythm, 33, 0x00);
    // 200 bytes are fewer than the second set-up's 1568 nibbles, so the first stays whole.
    odd.erase(odd.begin() + static_cast<long>(odd.size()) - 200, odd.end());
    const BackupContents contents = readBackup(odd, 0x2B);
    const std::vector<SlotEntry> setups = slotEntries(contents, RhythmArea);
    ASSERT_EQ(1u, setups.size());
    EXPECT_EQ(Bytes(rhythm.begin(), rhythm.begin() + 1568), setups[0].bytes);
    EXPECT_EQ(1, contents.partSlots[RhythmArea]);
    EXPECT_NE(std::string::npos,
              describeBackup(contents).find("Skipped 1 incomplete rhythm set-up."));
}

} // namespace
