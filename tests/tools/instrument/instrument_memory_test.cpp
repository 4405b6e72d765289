// SPDX-License-Identifier: GPL-3.0-or-later
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

#include "instrument/instrument_memory.h"
#include "support/temp_directory.h"

namespace {

// Checks how the instrument's memory is loaded from a file and saved to one. A file may hold the
// parts alone (300 bytes), the parts and memory timbres (8492) or everything (26748); a load
// leaves what the file lacks as it was, while a save writes all of it. The round-trip tests put a
// patterned image on disk, load it, change a byte, save, and compare the whole file. The others
// give a missing, bad or unwritable file and check the result, with the exact message where one is
// due.
Bytes distinctImage() {
    Bytes bytes;
    // The odd step of 7 makes any 128 bytes in a row all different, so data shifted by a few
    // places shows: bytes 0, 1 and 18 are 3, 10 and 1. The mask keeps them below 0x80, as the
    // loader demands.
    for (std::size_t i = 0; i < InstrumentMemorySize; ++i)
        bytes.push_back(static_cast<std::uint8_t>((i * 7 + 3) & 0x7F));
    return bytes;
}

// The bulk areas in the file's order, as a fresh instrument holds them.
Bytes demoBulkBytes() {
    const VirtualInstrument demo;
    Bytes bytes;
    // Each edit buffer comes before its memory; the offsets added up in the full-file test below
    // follow the same order.
    for (const BulkKind kind : {BulkKind::Setup, BulkKind::PatchEdit, BulkKind::PatchMemory,
                                BulkKind::RhythmEdit, BulkKind::RhythmMemory})
        bytes.insert(bytes.end(), demo.bulkArea(kind).begin(), demo.bulkArea(kind).end());
    return bytes;
}

TEST(InstrumentMemory, SavedAndLoadedPartByPartInOrder) {
    TempDirectory directory;
    const Bytes image = distinctImage();
    writeFileBytes("memory", image);
    VirtualInstrument instrument;
    std::string error;
    ASSERT_TRUE(loadInstrumentMemory(instrument, "memory", error)) << error;
    // Parts count from 1 and take 50 bytes each, so part 3 starts at byte 100, which holds (100 *
    // 7 + 3) & 0x7F = 63.
    EXPECT_EQ(image[2 * VirtualInstrument::PartSize], instrument.part(3)[0]);
    EXPECT_EQ(image.back(), instrument.part(6).back());

    instrument.part(4)[10] = 0x55;
    ASSERT_TRUE(saveInstrumentMemory(instrument, "memory", error)) << error;
    Bytes expected = image;
    // Part 4's byte 10 is byte 160 of the file; the pattern put 0x6B there, so the edit is a real
    // change.
    expected[3 * VirtualInstrument::PartSize + 10] = 0x55;
    // A file of the parts alone leaves the memory timbres as they were; they follow.
    const VirtualInstrument::MemoryArea demo = VirtualInstrument().memoryArea();
    expected.insert(expected.end(), demo.begin(), demo.end());
    const Bytes bulk = demoBulkBytes();
    expected.insert(expected.end(), bulk.begin(), bulk.end());
    EXPECT_EQ(expected, readFileBytes("memory"));
    // Written through a temporary file of its own, which is gone.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator("."), {}));
}

TEST(InstrumentMemory, TheMemoryTimbresFollowThePartsAndComeBack) {
    TempDirectory directory;
    Bytes image = distinctImage();
    for (int i = 0; i < MemoryAreaSize; ++i)
        image.push_back(static_cast<std::uint8_t>((i * 11 + 5) & 0x0F));
    writeFileBytes("memory", image);
    VirtualInstrument instrument;
    std::string error;
    ASSERT_TRUE(loadInstrumentMemory(instrument, "memory", error)) << error;
    // File byte 300 + 2371 = 2671, holding (2371 * 11 + 5) & 0x0F = 6.
    EXPECT_EQ(image[InstrumentMemorySize + 37 * 64 + 3], instrument.memoryArea()[37 * 64 + 3]);
    instrument.memoryArea()[MemoryAreaSize - 1] = 0x0E;
    // Must come before the bulk areas are appended, while the last byte of image is still the last
    // of the memory timbres. It was 0x0A.
    image.back() = 0x0E;
    ASSERT_TRUE(saveInstrumentMemory(instrument, "memory", error)) << error;
    const Bytes bulk = demoBulkBytes();
    image.insert(image.end(), bulk.begin(), bulk.end());
    EXPECT_EQ(image, readFileBytes("memory"));
}

TEST(InstrumentMemory, PatchesRhythmSetupsAndTheSetupAreaFollowAndComeBack) {
    TempDirectory directory;
    Bytes image = distinctImage();
    image.resize(InstrumentMemoryFileSize);
    // The first 300 bytes keep the parts' pattern; only what resize added is filled here.
    for (std::size_t i = InstrumentMemorySize; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>((i * 13 + 1) & 0x0F);
    writeFileBytes("memory", image);
    VirtualInstrument instrument;
    std::string error;
    ASSERT_TRUE(loadInstrumentMemory(instrument, "memory", error)) << error;
    const std::size_t setup = InstrumentTimbresFileSize;
    EXPECT_EQ(image[setup + 15], instrument.bulkArea(BulkKind::Setup)[15]);
    // The set-up area takes 16 bytes and the patch edit buffer 160, then come 64 patches of 160;
    // this is the last byte of the last patch, file byte 18907.
    EXPECT_EQ(image[setup + 16 + 160 + 63 * 160 + 159],
              instrument.bulkArea(BulkKind::PatchMemory)[63 * 160 + 159]);
    EXPECT_EQ(image.back(), instrument.bulkArea(BulkKind::RhythmMemory).back());
    instrument.bulkArea(BulkKind::RhythmEdit)[0] = 0x0B;
    // The rhythm edit buffer starts right after the 10240 bytes of patches, at file byte 18908,
    // where the pattern had 0x0D.
    image[setup + 16 + 160 + 10240] = 0x0B;
    ASSERT_TRUE(saveInstrumentMemory(instrument, "memory", error)) << error;
    EXPECT_EQ(image, readFileBytes("memory"));
}

TEST(InstrumentMemory, AMissingFileKeepsTheDemoTimbres) {
    TempDirectory directory;
    VirtualInstrument instrument;
    std::string error;
    // A missing file is no error: the load succeeds and the instrument stays as constructed.
    EXPECT_TRUE(loadInstrumentMemory(instrument, "absent", error));
    EXPECT_EQ(VirtualInstrument::demoTimbre(1), instrument.part(1));
}

class WrongSize : public ::testing::TestWithParam<std::size_t> {};

TEST_P(WrongSize, IsRefusedAndChangesNothing) {
    TempDirectory directory;
    // 0x01 is a valid timbre byte, so only the size can be the reason for refusal.
    writeFileBytes("memory", Bytes(GetParam(), 0x01));
    VirtualInstrument instrument;
    std::string error;
    EXPECT_FALSE(loadInstrumentMemory(instrument, "memory", error));
    EXPECT_EQ("memory is not a memory file: it must hold exactly 26748 bytes (or 8492, the parts "
              "and memory timbres, or 300, the parts alone)",
              error);
    EXPECT_EQ(VirtualInstrument::demoTimbre(6), instrument.part(6));
    EXPECT_EQ(VirtualInstrument().memoryArea(), instrument.memoryArea());
}

// One byte to either side of each accepted size, and an empty file, which is refused although a
// missing one is not.
INSTANTIATE_TEST_SUITE_P(Bytes, WrongSize,
                         ::testing::Values(0u, 299u, 301u, 8491u, 8493u,
                                           InstrumentMemoryFileSize - 1,
                                           InstrumentMemoryFileSize + 1));

// A status byte in the memory would go on the wire inside an answer: 0xF7 ends it early.
struct StatusByteCase {
    // Counted from the start of the file, not of a part: 100 is the first byte of part 3.
    std::size_t offset;
    std::uint8_t byte;
    const char* error;
};

class StatusByte : public ::testing::TestWithParam<StatusByteCase> {};

TEST_P(StatusByte, IsRefusedAndChangesNothing) {
    TempDirectory directory;
    Bytes image = distinctImage();
    image[GetParam().offset] = GetParam().byte;
    writeFileBytes("memory", image);
    VirtualInstrument instrument;
    std::string error;
    EXPECT_FALSE(loadInstrumentMemory(instrument, "memory", error));
    EXPECT_EQ(GetParam().error, error);
    // With the bad byte at 299, in part 6, a loader that copied while checking would already have
    // overwritten part 1.
    EXPECT_EQ(VirtualInstrument::demoTimbre(1), instrument.part(1));
}

// The first and last bytes of the file test the ends of the scan; 0x80 and 0xFF are the lowest and
// highest values refused.
INSTANTIATE_TEST_SUITE_P(
    Bytes, StatusByte,
    ::testing::Values(
        StatusByteCase{0, 0x80,
                       "memory is not a memory file: byte 0 is 0x80 or more, and timbre bytes are "
                       "0 to 0x7F"},
        StatusByteCase{100, 0xF7,
                       "memory is not a memory file: byte 100 is 0x80 or more, and timbre bytes "
                       "are 0 to 0x7F"},
        StatusByteCase{299, 0xFF,
                       "memory is not a memory file: byte 299 is 0x80 or more, and timbre bytes "
                       "are 0 to 0x7F"}));

TEST(InstrumentMemory, SomethingElseThanARegularFileIsRefused) {
    TempDirectory directory;
    // A directory exists but holds no bytes to load, so it must not pass for a missing file, which
    // would succeed.
    ASSERT_EQ(0, mkdir("memory", 0700));
    VirtualInstrument instrument;
    std::string error;
    EXPECT_FALSE(loadInstrumentMemory(instrument, "memory", error));
    EXPECT_EQ("memory is not a memory file: it is not a regular file", error);
}

TEST(InstrumentMemory, SaySoWhenTheFileCannotBeWritten) {
    VirtualInstrument instrument;
    std::string error;
    // The folder does not exist, so the save fails before there is a file; the message carries the
    // system's own reason.
    EXPECT_FALSE(saveInstrumentMemory(instrument, "/nonexistent/memory", error));
    EXPECT_EQ("cannot write /nonexistent/memory: No such file or directory", error);
}

} // namespace
