// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument's own timbres kept whole: packed timbres with every field at the edges
// of its bit field (not of the editor's ranges), bits no field names and the padding
// set, through a backup and a restore (every bit) and through a library and a write
// (every field); a library compared with the memory.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "files/library_records.h"
#include "files/memory_backup.h"
#include "files/memory_compare.h"
#include "files/syx_file.h"
#include "midi/memory_exchange.h"
#include "midi/mpu_port.h"
#include "model/packed_timbre.h"
#include "ports/sim/simulated_mpu.h"
#include "program/edit_state.h"
#include "support/recorded_boxes.h"
#include "support/sim_link.h"
#include "support/temp_directory.h"

namespace {

// Bits of each word that a field names.
unsigned knownBits(int word) {
    // Each field adds a run of ones at its place: one 3 bits wide from bit 4 would add 7 << 4 =
    // 0x70.
    unsigned bits = 0;
    for (const PackedField& field : PackedFieldTable)
        if (field.word == word) bits |= ((1u << field.width) - 1) << field.lowBit;
    return bits;
}

void setWord(PackedTimbre& packed, int word, unsigned value) {
    // The words begin after the 24 name nibbles and are stored lowest nibble first: 0x1234 becomes
    // 4, 3, 2, 1.
    for (int nibble = 0; nibble < 4; ++nibble)
        packed.bytes[24 + 4 * word + nibble] =
            static_cast<std::uint8_t>((value >> 4 * nibble) & 15);
}

struct EdgeRow {
    const char* name;
    bool fieldsAtTop;     // every field at its top (else 0)
    bool unknownBitsSet;  // every bit no field names
    std::uint8_t padding; // nibbles 60-63
    std::uint8_t nameNibble;
};

// Rows of the table, and the timbre each makes.
const EdgeRow EdgeRows[] = {
    {"fields 0, unknown bits set, padding 15", false, true, 15, 0},
    {"fields at their tops, unknown bits set, padding 5", true, true, 5, 15},
    {"fields at their tops, unknown bits clear", true, false, 0, 7},
    {"fields 0, everything clear", false, false, 0, 0},
    {"fields 0, padding 10", false, false, 10, 2},
};

// Fills all 64 bytes: 24 name nibbles, nine words of four nibbles in bytes 24 to 59, and four of
// padding. No byte goes over 15, so every row can be sent as MIDI data.
PackedTimbre edgeTimbre(const EdgeRow& row) {
    PackedTimbre packed{};
    std::fill(packed.bytes, packed.bytes + 24, row.nameNibble);
    for (int word = 0; word < 9; ++word) {
        const unsigned known = knownBits(word);
        // The complement has ones above bit 15 as well, so it is cut to the word's 16 bits. With
        // both flags set the word is 0xFFFF; with neither it is 0.
        setWord(packed, word,
                (row.fieldsAtTop ? known : 0) | (row.unknownBitsSet ? ~known & 0xFFFF : 0));
    }
    std::fill(packed.bytes + 60, packed.bytes + 64, row.padding);
    return packed;
}

// The 128 slots: the rows in turn, and every nibble value somewhere among the rest.
std::vector<PackedTimbre> edgeMemory() {
    std::vector<PackedTimbre> memory(MemoryTimbreCount);
    constexpr int Rows = sizeof EdgeRows / sizeof EdgeRows[0];
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        // The five rows come four times over, in slots 0 to 19: slot 7 takes row 2.
        if (slot < 4 * Rows) {
            memory[static_cast<std::size_t>(slot)] = edgeTimbre(EdgeRows[slot % Rows]);
            continue;
        }
        // As 7 is odd, any 16 bytes in a row hold each nibble value once. Slot 20 begins with 12,
        // then 3: 220 & 15 and 227 & 15.
        for (int i = 0; i < PackedTimbreSize; ++i)
            memory[static_cast<std::size_t>(slot)].bytes[i] =
                static_cast<std::uint8_t>((slot * 11 + i * 7) & 15);
    }
    return memory;
}

class MemoryBackup : public ::testing::Test {
  protected:
    void SetUp() override {
        resetEditState();
        const std::vector<PackedTimbre> memory = edgeMemory();
        for (int slot = 0; slot < MemoryTimbreCount; ++slot)
            std::copy_n(memory[static_cast<std::size_t>(slot)].bytes, PackedTimbreSize,
                        source.instrument().memoryArea().begin() + slot * PackedTimbreSize);
        std::fill(target.instrument().memoryArea().begin(), target.instrument().memoryArea().end(),
                  0);
    }
    void TearDown() override {
        setMpuPortIo(nullptr);
        resetEditState();
    }
    std::vector<PackedTimbre> readFrom(SimulatedMpu& mpu) {
        std::vector<PackedTimbre> timbres(MemoryTimbreCount);
        setMpuPortIo(&mpu);
        EXPECT_EQ(ExchangeEnd::Done,
                  readMemoryTimbres(simLink(), timbres.data(), MemoryRequest::WholeArea));
        setMpuPortIo(nullptr);
        return timbres;
    }
    void writeTo(SimulatedMpu& mpu, const std::vector<SlotTimbre>& writes, VerifyCompare compare) {
        setMpuPortIo(&mpu);
        ASSERT_EQ(ExchangeEnd::Done, writeMemorySlots(simLink(), writes));
        std::vector<int> notTaken;
        ASSERT_EQ(ExchangeEnd::Done, verifyMemorySlots(simLink(), writes, compare, notTaken));
        EXPECT_TRUE(notTaken.empty());
        setMpuPortIo(nullptr);
    }
    PackedTimbre slotOf(SimulatedMpu& mpu, int slot) {
        PackedTimbre packed;
        std::copy_n(mpu.instrument().memoryArea().begin() + slot * PackedTimbreSize,
                    PackedTimbreSize, packed.bytes);
        return packed;
    }
    TempDirectory folder;
    RecordedBoxes boxes;
    SimulatedMpu source; // the instrument backed up
    SimulatedMpu target; // another, cleared, restored into
};

TEST_F(MemoryBackup, BackupThenRestoreGivesBackEveryBit) {
    const std::vector<PackedTimbre> read = readFrom(source);
    std::string error;
    ASSERT_TRUE(writeBinaryFile("memory.syx", memoryBackupSyx(read.data(), 0x10, 0x2B), error));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(readBinaryFile("memory.syx", bytes, error));
    // That is 9472 bytes: each message has 10 around its 64.
    EXPECT_EQ(128u * (64 + 10), bytes.size()); // one DT1 of 64 bytes per timbre
    std::vector<SlotTimbre> writes;
    std::string summary;
    ASSERT_TRUE(memoryRestoreSlots(bytes, 0x2B, writes, summary));
    EXPECT_EQ(128u, writes.size());
    writeTo(target, writes, VerifyCompare::EveryBit);
    EXPECT_EQ(source.instrument().memoryArea(), target.instrument().memoryArea());
    EXPECT_TRUE(boxes.texts().empty());
}

// Cut into messages of 7 bytes, slots in reverse order, as another tool may keep them.
TEST_F(MemoryBackup, ARestoreTakesTheMemoryTimbresOfAnySegmentation) {
    const auto& area = source.instrument().memoryArea();
    std::vector<std::uint8_t> bytes;
    // Runs from the end of the memory to its start. 8192 is 1170 * 7 + 2, so the last round has at
    // = -5: from becomes 0 and the message holds the 2 bytes left. Some messages cross from one
    // slot to the next, such as bytes 58 to 64.
    for (int at = MemoryAreaSize - 7; at > -7; at -= 7) {
        const int from = std::max(at, 0);
        // Device 0x05 is not the 0x10 in editState, so this also shows that a restore takes a file
        // from another device ID.
        const MidiBytes message =
            dt1Message(0x05, 0x2B, areaAddress(AreaKind::MemoryTimbre, 0, from), area.data() + from,
                       at + 7 - from);
        bytes.insert(bytes.end(), message.begin(), message.end());
    }
    std::vector<SlotTimbre> writes;
    std::string summary;
    ASSERT_TRUE(memoryRestoreSlots(bytes, 0x2B, writes, summary));
    writeTo(target, writes, VerifyCompare::EveryBit);
    EXPECT_EQ(area, target.instrument().memoryArea());
}

TEST_F(MemoryBackup, AFileWithoutMemoryTimbresRestoresNothing) {
    std::vector<SlotTimbre> writes;
    std::string summary;
    // A data message of the right model that ends before any address, so it holds no timbre.
    EXPECT_FALSE(memoryRestoreSlots({0xF0, 0x41, 0x10, 0x2B, 0x12, 0xF7}, 0x2B, writes, summary));
    EXPECT_TRUE(writes.empty());
}

// A library keeps every field; the bits no field names it cannot hold.
TEST_F(MemoryBackup, ReadIntoALibraryAndWrittenBackEveryFieldIsAsItWas) {
    const std::vector<PackedTimbre> read = readFrom(source);
    std::vector<LibraryEntry> entries(MemoryTimbreCount);
    std::string error;
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        LibraryEntry& entry = entries[static_cast<std::size_t>(slot)];
        ASSERT_TRUE(packedToBlock(read[static_cast<std::size_t>(slot)], entry.block, error))
            << error;
        // The entry's name is made from the name in the block, as the record holds both.
        timbreOwnName(entry.block, entry.name);
    }
    ASSERT_TRUE(writeNewLibrary("MEMORY.TMB", entries, error)) << error;
    std::vector<LibraryEntry> again;
    ASSERT_TRUE(readLibraryRecords("MEMORY.TMB", again, error)) << error;
    std::vector<SlotTimbre> writes(MemoryTimbreCount);
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        // Slots count from 0 here; the messages below add 1.
        writes[static_cast<std::size_t>(slot)].slot = slot;
        ASSERT_TRUE(blockToPacked(again[static_cast<std::size_t>(slot)].block,
                                  writes[static_cast<std::size_t>(slot)].timbre, error))
            << error;
    }
    // Only the fields are compared, because the bits that no field names were lost on the way
    // through the library and would differ from source.
    writeTo(target, writes, VerifyCompare::Fields);
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        const PackedTimbre before = slotOf(source, slot);
        const PackedTimbre after = slotOf(target, slot);
        EXPECT_TRUE(samePackedFields(before, after)) << "slot " << slot + 1;
        // Unpacking and packing again drops what no field holds. The timbre written must equal
        // that result in all 64 bytes, so the unnamed bits and the padding are checked too, and
        // not only the fields.
        const PackedTimbre fieldsOnly = packTimbre(unpackTimbre(before));
        EXPECT_TRUE(std::equal(after.bytes, after.bytes + 64, fieldsOnly.bytes))
            << "slot " << slot + 1;
    }
    // The library read back must also match the memory as first read, although that still has the
    // unnamed bits: the comparison goes by fields.
    EXPECT_TRUE(compareWithMemory(again, read.data()).empty());
}

// Import and export keep every field of the same timbres.
TEST_F(MemoryBackup, ImportThenExportGivesBackEveryField) {
    const std::vector<PackedTimbre> read = readFrom(source);
    const MidiBytes backup = memoryBackupSyx(read.data(), 0x10, 0x2B);
    const SyxContents imported = readSyx(backup, 0x2B);
    ASSERT_EQ(128u, imported.timbres.size());
    EXPECT_TRUE(imported.refused.empty());
    MidiBytes exported;
    std::string error;
    ASSERT_TRUE(librarySyx(syxLibraryEntries(imported), 0x10, 0x2B, exported, error)) << error;
    const SyxContents again = readSyx(exported, 0x2B);
    ASSERT_EQ(128u, again.timbres.size());
    // Compares the first 50 bytes of each block, the timbre's parameters and name, after import,
    // export and a second import. The order must hold too, as timbre i is set against timbre i.
    for (std::size_t i = 0; i < 128; ++i)
        EXPECT_TRUE(std::equal(imported.timbres[i].block.bytes,
                               imported.timbres[i].block.bytes + 50, again.timbres[i].block.bytes))
            << "slot " << i + 1;
}

TEST_F(MemoryBackup, CompareNamesTheSlotsAndTheParametersThatDiffer) {
    const std::vector<PackedTimbre> read = readFrom(source);
    std::vector<LibraryEntry> entries(3);
    std::string error;
    for (int slot = 0; slot < 3; ++slot)
        ASSERT_TRUE(packedToBlock(read[static_cast<std::size_t>(slot)],
                                  entries[static_cast<std::size_t>(slot)].block, error));
    std::snprintf(entries[1].name, sizeof entries[1].name, "CHOIR 44");
    entries[1].block.bytes[3] ^= 1;  // the name
    entries[1].block.bytes[45] ^= 1; // vibrato delay
    entries[1].block.bytes[24] ^= 1; // tone card
    std::vector<PackedTimbre> memory = read;
    memory[2].bytes[10] = 0x10; // no nibble: no timbre to compare with
    const std::vector<std::string> lines = compareWithMemory(entries, memory.data());
    EXPECT_EQ((std::vector<std::string>{
                  "Slot 2: record 2 (CHOIR 44) differs in Name, Tone Card, Delay time.",
                  "Slot 3: record 3 () cannot be compared: packed timbre not taken: byte 10 is "
                  "16, not 0..15."}),
              lines);
    EXPECT_EQ("Slot 2: record 2 (CHOIR 44) differs in Name and 2 more.",
              compareWithMemory(entries, memory.data(), 1)[0]);
    EXPECT_EQ("Records 1-3 and memory timbres 1-3: 2 differ.", compareSummary(3, 2));
    EXPECT_EQ("Record 1 and memory timbre 1: all the same.", compareSummary(1, 0));
    EXPECT_EQ("Records 1-3 and memory timbres 1-3: 2 differ.",
              compareSummary(entries, memory.data(), 2));
}

// A library in another order than the memory's (sorted by name, or records of other slots)
// is compared record by record with the slot that holds its sound, or its name.
TEST_F(MemoryBackup, ARecordIsComparedWithTheSlotThatHoldsIt) {
    std::vector<PackedTimbre> read; // names and sounds of their own
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        read.push_back(VirtualInstrument::demoMemoryTimbre(slot));
    const auto entryOf = [&read](int slot, const char* name) {
        LibraryEntry entry{};
        std::string error;
        EXPECT_TRUE(packedToBlock(read[static_cast<std::size_t>(slot)], entry.block, error));
        std::snprintf(entry.name, sizeof entry.name, "%s", name);
        return entry;
    };
    std::vector<LibraryEntry> entries = {entryOf(9, "TEN"), entryOf(4, "FIVE"), entryOf(6, "SEVEN"),
                                         LibraryEntry{}};
    entries[2].block.bytes[45] ^= 1; // vibrato delay: found by its name
    for (int i = 0; i < TimbreNameLength * 2; ++i)
        entries[3].block.bytes[i] = 0x0F; // neither its sound nor its name is in the memory
    entries[3].block.bytes[30] = 3;
    std::snprintf(entries[3].name, sizeof entries[3].name, "NEW");
    ASSERT_FALSE(recordsInSlotOrder(entries, read.data()));
    EXPECT_EQ((std::vector<std::string>{"Slot 7: record 3 (SEVEN) differs in Delay time.",
                                        "Record 4 (NEW) is in no memory slot."}),
              compareWithMemory(entries, read.data()));
    EXPECT_EQ("Records 1-4 compared with the memory timbres that hold their sounds: 2 differ.",
              compareSummary(entries, read.data(), 2));
    entries = {entryOf(0, "ONE"), entryOf(1, "TWO"), entries[2]}; // record 3 edited in place
    entries[2].block.bytes[0] ^= 1;
    EXPECT_TRUE(recordsInSlotOrder(entries, read.data()));
}

} // namespace
