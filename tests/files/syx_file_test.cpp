// SPDX-License-Identifier: GPL-3.0-or-later
// .syx files: round trips through libraries, dumps cut anywhere, foreign and damaged
// messages, and the bytes an export makes.
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "files/library_records.h"
#include "files/syx_file.h"
#include "model/packed_timbre.h"
#include "ports/sim/virtual_instrument.h"
#include "support/roland_bytes.h"
#include "support/temp_directory.h"

namespace {

// Builds .syx streams message by message and checks what librarySyx and partTimbreSyx write and
// what readSyx finds. The data comes from VirtualInstrument's demo timbres: demoArea gives their
// packed image and demoLibrary the same timbres as unpacked library records, so an export of the
// records must equal messages cut from the image. Import tests damage, cut or mix such messages,
// then compare the timbres taken, the counters and the report of describeSyx.
constexpr std::uint8_t Device = 0x10;
constexpr std::uint8_t Model = 0x2B;

// The address is one number made of three 7-bit bytes: MemoryBase + 64 goes out as 02 00 40 and
// MemoryBase + 128 as 02 01 00. Offsets can therefore be added plainly, and the carry comes out
// right.
Bytes exclusive(std::uint8_t maker, std::uint8_t model, std::uint8_t command, int address,
                const Bytes& payload) {
    const Bytes bytes = {static_cast<std::uint8_t>(address >> 14),
                         static_cast<std::uint8_t>((address >> 7) & 0x7F),
                         static_cast<std::uint8_t>(address & 0x7F)};
    return rolandExclusive(command, bytes, payload, Device, model, maker);
}

Bytes dt1(int address, const Bytes& data) {
    return exclusive(0x41, Model, 0x12, address, data);
}

constexpr int MemoryBase = 0x02 << 14;

void append(Bytes& to, const Bytes& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// Copies the bytes out, so that the result does not depend on the temporary instrument.
Bytes demoArea() {
    const VirtualInstrument::MemoryArea area = VirtualInstrument().memoryArea();
    return Bytes(area.begin(), area.end());
}

std::vector<LibraryEntry> demoLibrary() {
    std::vector<LibraryEntry> entries;
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        LibraryEntry entry{};
        std::string error;
        // EXPECT, because ASSERT cannot be used in a function that returns a value. An entry is
        // pushed even after a failure, so index and slot stay equal.
        EXPECT_TRUE(packedToBlock(VirtualInstrument::demoMemoryTimbre(slot), entry.block, error));
        timbreOwnName(entry.block, entry.name);
        entries.push_back(entry);
    }
    return entries;
}

TEST(SyxRoundTrip, LibraryToSyxToLibraryIsByteIdentical) {
    TempDirectory directory;
    const std::vector<LibraryEntry> library = demoLibrary();
    ASSERT_EQ("PIANO     1", std::string(library[0].name));
    std::string error;
    ASSERT_TRUE(writeNewLibrary("FIRST.TMB", library, error)) << error;
    std::vector<LibraryEntry> read;
    ASSERT_TRUE(readLibraryRecords("FIRST.TMB", read, error)) << error;
    Bytes syx;
    ASSERT_TRUE(librarySyx(read, Device, Model, syx, error)) << error;
    ASSERT_TRUE(writeBinaryFile("library.syx", syx, error)) << error;
    Bytes loaded;
    ASSERT_TRUE(readBinaryFile("library.syx", loaded, error)) << error;
    const SyxContents contents = readSyx(loaded, Model);
    // One message per timbre. The second library is made from the parsed messages alone, so equal
    // files show that nothing was lost on the way.
    EXPECT_EQ(128, contents.messages);
    ASSERT_TRUE(writeNewLibrary("SECOND.TMB", syxLibraryEntries(contents), error)) << error;
    EXPECT_EQ(readFileBytes("FIRST.TMB"), readFileBytes("SECOND.TMB"));
    // A record takes 62 bytes, so the file has 128 * 62 = 7936.
    EXPECT_EQ(128u * 62, readFileBytes("SECOND.TMB").size());
}

TEST(SyxExport, OnePackedMessagePerTimbreAtItsSlotForTheFirst128Records) {
    std::vector<LibraryEntry> library = demoLibrary();
    library.push_back(library[5]); // a 129th record is not exported
    Bytes syx;
    std::string error;
    ASSERT_TRUE(librarySyx(library, Device, Model, syx, error)) << error;
    const Bytes area = demoArea();
    Bytes expected;
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        append(expected, dt1(MemoryBase + slot * 64,
                             Bytes(area.begin() + slot * 64, area.begin() + slot * 64 + 64)));
    EXPECT_EQ(expected, syx);
}

TEST(SyxExport, ARecordBeyondItsFieldsMakesNothing) {
    std::vector<LibraryEntry> library = demoLibrary();
    library[1].block.bytes[44] = 0;  // vibrato depth 0, as the instrument's own: taken
    library[2].block.bytes[44] = 16; // more than its four bits
    // A marker byte: a refused export must leave the caller's buffer as it was, neither emptied
    // nor half filled.
    Bytes syx = {0x55};
    std::string error;
    EXPECT_FALSE(librarySyx(library, Device, Model, syx, error));
    EXPECT_EQ("Record 3 (PIANO     3): timbre not packed: vibDepth (byte 44) is 16, more than its "
              "4 bits hold",
              error);
    EXPECT_EQ(Bytes{0x55}, syx);
}

// Either ID at 128 or more would be a status byte inside every message.
TEST(SyxExport, AnIdOf128OrMoreMakesNothing) {
    const std::vector<LibraryEntry> library = demoLibrary();
    using Ids = std::pair<std::uint8_t, std::uint8_t>;
    // The device byte 0x80 is one past the highest data byte, 0x7F. The message counts device IDs
    // from 1, so its 128 is the byte 0x7F.
    for (const auto& [device, model] : {Ids{0x80, Model}, Ids{Device, 0xFF}}) {
        Bytes syx = {0x55};
        std::string error;
        EXPECT_FALSE(librarySyx(library, device, model, syx, error));
        EXPECT_EQ("the model ID must be 0 to 127 and the device ID 1 to 128", error);
        EXPECT_EQ(Bytes{0x55}, syx);
    }
}

TEST(SyxExport, ThePartTimbreIsWhatMidiSendSends) {
    TimbreBlock cleared{};
    Bytes expected = {0xF0, 0x41, Device, Model, 0x12, 0x10, 0x10, 0x00};
    expected.insert(expected.end(), 50, 0x00);
    // The checksum: the address bytes add up to 0x10 + 0x10 + 0x00 = 32, the zero data adds
    // nothing, and 128 - 32 = 96 = 0x60.
    expected.push_back(0x60);
    expected.push_back(0xF7);
    EXPECT_EQ(expected, partTimbreSyx(cleared, 1, Device, Model));
    // Byte 6 is the middle address byte, which selects the part: 0x10 for part 1, so 0x15 for part
    // 6.
    EXPECT_EQ(0x15, partTimbreSyx(cleared, 6, Device, Model)[6]);
}

TEST(SyxImport, ABulkDumpCutAtOddPlacesWithRealTimeBytesIsTakenWhole) {
    const Bytes area = demoArea();
    Bytes file = {0xFE, 0x90, 0x40, 0x7F}; // active sensing and a note before the dump
    // Steps of 100 do not match the 64-byte timbres: the second timbre, bytes 64 to 127, is spread
    // over two messages. The area's 8192 bytes make 82 messages, the last with 92 bytes.
    for (int at = 0; at < MemoryAreaSize; at += 100) {
        const int count = std::min(100, MemoryAreaSize - at);
        Bytes message = dt1(MemoryBase + at, Bytes(area.begin() + at, area.begin() + at + count));
        // Five header and three address bytes come first, so the clock lands between the first and
        // second data bytes. It belongs neither to the data nor to the checksum and has to be
        // dropped.
        message.insert(message.begin() + 9, 0xF8); // clock inside
        append(file, message);
        file.push_back(0xFE);
    }
    const SyxContents contents = readSyx(file, Model);
    ASSERT_EQ(128u, contents.timbres.size());
    EXPECT_EQ(82, contents.messages);
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        const SyxTimbre& timbre = contents.timbres[static_cast<std::size_t>(slot)];
        EXPECT_EQ(AreaKind::MemoryTimbre, timbre.kind);
        EXPECT_EQ(slot, timbre.unit);
        // readSyx hands out unpacked blocks, so each is packed again before it is compared with
        // the instrument's bytes.
        const PackedTimbre packed = packTimbre(timbre.block);
        ASSERT_EQ(0, std::memcmp(packed.bytes, &area[static_cast<std::size_t>(slot) * 64], 64))
            << "slot " << slot;
    }
    EXPECT_EQ("82 messages: 128 memory timbres, 0 part timbres found.", describeSyx(contents));
}

TEST(SyxImport, ForeignDamagedAndCutMessagesAreSkippedAndCounted) {
    const Bytes area = demoArea();
    Bytes file;
    append(file, {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7});   // another maker
    append(file, exclusive(0x41, 0x16, 0x12, MemoryBase, Bytes(64, 0x01))); // another model
    Bytes damaged = dt1(MemoryBase, Bytes(area.begin(), area.begin() + 64));
    // Byte 20 is the 13th data byte; flipping one bit after the message was built leaves its
    // checksum wrong.
    damaged[20] ^= 0x01;
    append(file, damaged);
    append(file, exclusive(0x41, Model, 0x11, MemoryBase, {0x00, 0x00, 0x40})); // a request
    append(file, dt1(MemoryBase + 64, Bytes(area.begin() + 64, area.begin() + 128)));
    // Only 32 of the 64 bytes of slot 2 arrive, which counts as incomplete.
    append(file, dt1(MemoryBase + 128, Bytes(area.begin() + 128, area.begin() + 160))); // half
    Bytes noNibble(area.begin() + 192, area.begin() + 256);
    // A packed byte may be 0 to 15 only, so 16 gets the timbre refused although its message is
    // sound.
    noNibble[0] = 0x10;
    append(file, dt1(MemoryBase + 192, noNibble));        // bits of no field
    append(file, dt1(MemoryBase + 256, Bytes(64, 0x00))); // all-zero: fields below the ranges
    Bytes card127(50, 0x00);
    // The field has 5 bits and so holds at most 31.
    card127[24] = 127; // fits no tone card field: the library would hold what no write takes
    append(file, dt1((0x10 << 14) | (0x11 << 7), card127));
    // The status byte 0x90 ends the message before its end byte. It counts as unfinished and not
    // among the nine messages.
    append(file, {0xF0, 0x41, Device, Model, 0x12, 0x90}); // cut by a status byte
    const SyxContents contents = readSyx(file, Model);
    // Only slots 1 and 4 are taken: slot 0 came damaged, slot 2 in half and slot 3 with a bad
    // byte.
    ASSERT_EQ(2u, contents.timbres.size());
    EXPECT_EQ(1, contents.timbres[0].unit);
    EXPECT_EQ(4, contents.timbres[1].unit);
    EXPECT_EQ(9, contents.messages);
    EXPECT_EQ(2, contents.otherModels);
    EXPECT_EQ(1, contents.badChecksums);
    EXPECT_EQ(1, contents.otherMessages);
    EXPECT_EQ(1, contents.unfinished);
    EXPECT_EQ(1, contents.incomplete);
    // The report counts from 1: slot 3 is "memory timbre 4", and address 10 11 00 is "part timbre
    // 2". Refused timbres get a line with the reason and are not in the incomplete count.
    EXPECT_EQ("9 messages: 2 memory timbres, 0 part timbres found.\n"
              "Skipped 2 messages of other makers or models.\n"
              "Skipped 1 message with a bad checksum.\n"
              "Skipped 1 message without timbre data.\n"
              "Skipped 1 message cut off.\n"
              "Skipped 1 incomplete timbre.\n"
              "Skipped memory timbre 4: packed timbre not taken: byte 0 is 16, not 0..15\n"
              "Skipped part timbre 2: toneCard (byte 24) is 127, more than its 5 bits hold",
              describeSyx(contents));
}

// One byte short of a whole timbre is no timbre.
struct OneShortRow {
    const char* name;
    // A function, so the bytes are built when the test runs and not while the table is set up.
    Bytes (*file)();
    std::size_t timbres; // those whole
};

void PrintTo(const OneShortRow& row, std::ostream* out) {
    *out << row.name;
}

class OneByteShort : public ::testing::TestWithParam<OneShortRow> {};

TEST_P(OneByteShort, IsCountedIncompleteAndNotTaken) {
    const SyxContents contents = readSyx(GetParam().file(), Model);
    EXPECT_EQ(GetParam().timbres, contents.timbres.size());
    EXPECT_EQ(1, contents.incomplete);
    // A short timbre is only counted; refused is for whole timbres with values that do not fit.
    EXPECT_TRUE(contents.refused.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OneByteShort,
    ::testing::Values(
        OneShortRow{"63 of a memory timbre's 64",
                    [] {
                        const Bytes area = demoArea();
                        return dt1(MemoryBase + 5 * 64,
                                   Bytes(area.begin() + 5 * 64, area.begin() + 5 * 64 + 63));
                    },
                    0},
        OneShortRow{"49 of a part's 50",
                    [] {
                        const VirtualInstrument::Memory part = VirtualInstrument::demoTimbre(2);
                        return dt1((0x10 << 14) | (0x11 << 7), Bytes(part.begin(), part.end() - 1));
                    },
                    0},
        OneShortRow{"a bulk dump's last message",
                    [] {
                        const Bytes area = demoArea();
                        Bytes file;
                        // Each message holds two timbres. The last one stops at byte 8191 of 8192,
                        // so the final timbre lacks one byte and 127 remain whole.
                        for (int at = 0; at < MemoryAreaSize; at += 128)
                            append(file, dt1(MemoryBase + at,
                                             Bytes(area.begin() + at,
                                                   area.begin() +
                                                       std::min(at + 128, MemoryAreaSize - 1))));
                        return file;
                    },
                    127}));

TEST(SyxImport, BothFormsOfAPartAreaAreFound) {
    TimbreBlock block{};
    std::string error;
    ASSERT_TRUE(packedToBlock(VirtualInstrument::demoMemoryTimbre(9), block, error)) << error;
    // Part 2 goes in unpacked, through the export function, and is found as unit 1.
    Bytes file = partTimbreSyx(block, 2, Device, Model);
    const PackedTimbre packed = packTimbre(block);
    // the packed working timbre of part 6 in two pieces: 00 15 00 and 00 15 28
    append(file, dt1(0x15 << 7, Bytes(packed.bytes, packed.bytes + 40)));
    // 40 is 0x28, the last address byte of the second piece. The pieces of 40 and 24 bytes give
    // the 64 of one packed timbre, found as unit 5.
    append(file, dt1((0x15 << 7) + 40, Bytes(packed.bytes + 40, packed.bytes + 64)));
    const SyxContents contents = readSyx(file, Model);
    ASSERT_EQ(2u, contents.timbres.size());
    EXPECT_EQ(AreaKind::PartParameters, contents.timbres[0].kind);
    EXPECT_EQ(1, contents.timbres[0].unit);
    EXPECT_EQ(AreaKind::PartPacked, contents.timbres[1].kind);
    EXPECT_EQ(5, contents.timbres[1].unit);
    for (const SyxTimbre& timbre : contents.timbres)
        EXPECT_EQ(0, std::memcmp(block.bytes, timbre.block.bytes, TimbreSize));
}

TEST(LibraryRecords, ANewLibraryNeverReplacesAFile) {
    TempDirectory directory;
    // Three arbitrary bytes that must still be there after the refusal.
    writeFileBytes("TAKEN.TMB", {1, 2, 3});
    std::string error;
    EXPECT_FALSE(writeNewLibrary("TAKEN.TMB", demoLibrary(), error));
    EXPECT_EQ("cannot create TAKEN.TMB: it exists already", error);
    EXPECT_EQ((Bytes{1, 2, 3}), readFileBytes("TAKEN.TMB"));
}

} // namespace
