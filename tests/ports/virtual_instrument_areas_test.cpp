// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual instrument's packed areas: the parts' working timbres and the 128
// memory timbres, read with RQ1 and written with DT1.
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "model/instrument_map.h"
#include "model/packed_timbre.h"
#include "ports/sim/virtual_instrument.h"
#include "support/roland_bytes.h"

namespace {

using Message = VirtualInstrument::Message;

// The device defaults to 0x10, the number the instrument answers to in these tests. Passing
// another one builds a well-formed message meant for a different device.
Message exclusive(std::uint8_t command, const Message& address, const Message& payload,
                  std::uint8_t device = 0x10) {
    return rolandExclusive(command, address, payload, device);
}

Message rq1(const Message& address, const Message& size) {
    return exclusive(0x11, address, size);
}

Message dt1(const Message& address, const Message& data) {
    return exclusive(0x12, address, data);
}

// GoogleTest builds a new fixture for each test, so every test starts from a fresh instrument with
// its demo timbres, and no write carries over into the next test.
class Areas : public ::testing::Test {
  protected:
    void feed(const Message& bytes) {
        for (const std::uint8_t byte : bytes)
            instrument.receive(byte);
    }
    // Empties the output queue, so a later call returns only what was answered since this one.
    Message takeAll() {
        Message out;
        while (instrument.hasOutput())
            out.push_back(instrument.takeOutput());
        return out;
    }
    // Returns a copy, which lets a test keep the bytes from before a write and compare them
    // afterwards. Nothing checks the range: from + count must not pass the end of the area.
    Message memory(int from, int count) const {
        return Message(instrument.memoryArea().begin() + from,
                       instrument.memoryArea().begin() + from + count);
    }
    // Packs the part's block afresh with packTimbre, which gives the expected bytes without going
    // through the instrument's own RQ1 answer. Parts count from 1: address 00 12 00 is part 3 and
    // 00 13 00 is part 4.
    Message packedPart(int part) const {
        TimbreBlock block;
        std::copy(instrument.part(part).begin(), instrument.part(part).end(), block.bytes);
        const PackedTimbre packed = packTimbre(block);
        return Message(std::begin(packed.bytes), std::end(packed.bytes));
    }
    VirtualInstrument instrument;
};

TEST_F(Areas, DemoMemoryTimbresAreDistinctNamedAndInsideEveryRange) {
    std::set<std::string> names;
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        PackedTimbre packed;
        std::copy_n(instrument.memoryArea().begin() + slot * PackedTimbreSize, PackedTimbreSize,
                    packed.bytes);
        TimbreBlock block;
        std::string error;
        ASSERT_TRUE(packedToBlock(packed, block, error)) << "slot " << slot << ": " << error;
        std::string name;
        // Each character takes two bytes, low nibble first: 'A' (0x41) is stored as 1, 4 and read
        // back as 16 * 4 + 1.
        for (int i = 0; i < TimbreNameLength; ++i)
            name += static_cast<char>(16 * block.bytes[2 * i + 1] + block.bytes[2 * i]);
        EXPECT_NE(' ', name[0]);
        names.insert(name);
    }
    // The set drops duplicates, so 128 entries mean that no two slots share a name.
    EXPECT_EQ(128u, names.size());
}

TEST_F(Areas, OneMemoryTimbreIsAnsweredInOneMessage) {
    // timbre 37: 02 00 00 + 0x40 * 36 = 02 12 00
    feed(rq1({0x02, 0x12, 0x00}, {0x00, 0x00, 0x40}));
    EXPECT_EQ(dt1({0x02, 0x12, 0x00}, memory(36 * 64, 64)), takeAll());
}

TEST_F(Areas, TheWholeMemoryIsAnsweredIn128ByteMessages) {
    feed(rq1({0x02, 0x00, 0x00}, {0x00, 0x40, 0x00}));
    Message expected;
    // The size 00 40 00 is 0x40 * 128 = 8192 bytes, hence 64 messages. The middle address byte
    // counts steps of 128, so the message index goes there unchanged.
    for (int i = 0; i < 64; ++i) {
        const Message message =
            dt1({0x02, static_cast<std::uint8_t>(i), 0x00}, memory(i * 128, 128));
        expected.insert(expected.end(), message.begin(), message.end());
    }
    EXPECT_EQ(expected, takeAll());
}

TEST_F(Areas, ARequestRunsToTheEndOfTheMemoryAndNoFurther) {
    // from timbre 128's byte 0x30, 0x20 bytes asked, 0x10 there
    feed(rq1({0x02, 0x3F, 0x70}, {0x00, 0x00, 0x20}));
    EXPECT_EQ(dt1({0x02, 0x3F, 0x70}, memory(MemoryAreaSize - 16, 16)), takeAll());
}

TEST_F(Areas, APartsWorkingTimbreIsItsBlockPacked) {
    feed(rq1({0x00, 0x12, 0x00}, {0x00, 0x00, 0x40}));
    EXPECT_EQ(dt1({0x00, 0x12, 0x00}, packedPart(3)), takeAll());
}

TEST_F(Areas, AWriteToEitherFormOfAPartShowsInTheOther) {
    // packed w7 bits 8-11 (byte 54): waveform 5 -> block byte 43
    feed(dt1({0x00, 0x13, 0x36}, {0x05}));
    EXPECT_EQ(5, instrument.part(4)[43]);
    // block byte 26, timbre level 100 = 0x64 -> w1 bits 8-14: bytes 30 and 31
    feed(dt1({0x10, 0x13, 0x1A}, {0x64}));
    const Message packed = packedPart(4);
    // Low nibble first again: 0x64 becomes 4 in byte 30 and 6 in byte 31.
    EXPECT_EQ(0x4, packed[30]);
    EXPECT_EQ(0x6, packed[31]);
    feed(rq1({0x00, 0x13, 0x1E}, {0x00, 0x00, 0x02}));
    EXPECT_EQ(dt1({0x00, 0x13, 0x1E}, {0x4, 0x6}), takeAll());
}

TEST_F(Areas, AWriteRunsAcrossTimbresWithTheAddressCarryingAndStopsAtTheEnd) {
    // Offset 0x7E is 126, so the four bytes fill 126 to 129. They cross from timbre 2 into timbre
    // 3 just where the address carries from 02 00 7F to 02 01 00.
    feed(dt1({0x02, 0x00, 0x7E}, {0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ((Message{0x01, 0x02, 0x03, 0x04}), memory(126, 4));
    const Message last = memory(MemoryAreaSize - 4, 4);
    // 02 3F 7E is offset 63 * 128 + 126 = 8190, so two bytes fit and the other two are dropped.
    feed(dt1({0x02, 0x3F, 0x7E}, {0x09, 0x09, 0x09, 0x09}));
    EXPECT_EQ((Message{last[0], last[1], 0x09, 0x09}), memory(MemoryAreaSize - 4, 4));
}

TEST_F(Areas, DamagedOrForeignWritesLeaveTheMemoryAlone) {
    const Message before = memory(0, MemoryAreaSize);
    Message damaged = dt1({0x02, 0x00, 0x00}, {0x01});
    // The byte before the closing F7 is the checksum; one flipped bit makes it disagree with the
    // data.
    damaged[damaged.size() - 2] ^= 0x01;
    feed(damaged);
    feed(exclusive(0x12, {0x02, 0x00, 0x00}, {0x01}, 0x11));
    // 02 40 00 is offset 8192, the first address past the memory.
    feed(dt1({0x02, 0x40, 0x00}, {0x01}));
    EXPECT_EQ(before, memory(0, MemoryAreaSize));
    EXPECT_TRUE(takeAll().empty());
}

} // namespace
