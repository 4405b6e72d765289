// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual instrument's bulk areas: the set-up area, patches and rhythm set-ups
// read with RQ1 and written with DT1, and the per-parameter patch area in step with
// the packed edit buffer.
#include <algorithm>
#include <gtest/gtest.h>

#include "model/patch_fields.h"
#include "ports/sim/virtual_instrument.h"
#include "support/roland_bytes.h"

namespace {

using Message = VirtualInstrument::Message;

Message rq1(const Message& address, const Message& size) {
    return rolandExclusive(0x11, address, size);
}

Message dt1(const Message& address, const Message& data) {
    return rolandExclusive(0x12, address, data);
}

// The address `at` bytes after a b c, carried in 7 bits, by the tests' own arithmetic.
Message after(const Message& start, int at) {
    const int value = (start[0] << 14) + (start[1] << 7) + start[2] + at;
    return {static_cast<std::uint8_t>(value >> 14), static_cast<std::uint8_t>((value >> 7) & 0x7F),
            static_cast<std::uint8_t>(value & 0x7F)};
}

class Bulk : public ::testing::Test {
  protected:
    void feed(const Message& bytes) {
        for (const std::uint8_t byte : bytes)
            instrument.receive(byte);
    }
    Message takeAll() {
        Message out;
        while (instrument.hasOutput())
            out.push_back(instrument.takeOutput());
        return out;
    }
    Message area(BulkKind kind, int from, int count) const {
        const auto& bytes = instrument.bulkArea(kind);
        return Message(bytes.begin() + from, bytes.begin() + from + count);
    }
    // What a whole-area request is answered with: 128 data bytes a message from start.
    Message dump(BulkKind kind, const Message& start, int from, int count) const {
        Message out;
        for (int at = 0; at < count; at += 128) {
            const Message m =
                dt1(after(start, at), area(kind, from + at, std::min(128, count - at)));
            out.insert(out.end(), m.begin(), m.end());
        }
        return out;
    }
    PackedPatch editPatch() const {
        PackedPatch patch;
        std::copy_n(instrument.bulkArea(BulkKind::PatchEdit).begin(), PackedPatchSize,
                    patch.nibbles);
        return patch;
    }
    VirtualInstrument instrument;
};

struct WholeArea {
    BulkKind kind;
    Message address;
    Message size;
    int bytes;
    int messages;
};

TEST_F(Bulk, EachWholeAreaIsAnsweredIn128ByteMessagesFromItsStart) {
    const WholeArea rows[] = {
        {BulkKind::Setup, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x10}, 16, 1},
        {BulkKind::PatchEdit, {0x00, 0x06, 0x00}, {0x00, 0x01, 0x20}, 160, 2},
        {BulkKind::PatchMemory, {0x03, 0x00, 0x00}, {0x00, 0x50, 0x00}, 10240, 80},
        {BulkKind::RhythmEdit, {0x00, 0x20, 0x00}, {0x00, 0x0C, 0x20}, 1568, 13},
        {BulkKind::RhythmMemory, {0x05, 0x00, 0x00}, {0x00, 0x31, 0x00}, 6272, 49},
    };
    for (const WholeArea& row : rows) {
        feed(rq1(row.address, row.size));
        const Message got = takeAll();
        EXPECT_EQ(dump(row.kind, row.address, 0, row.bytes), got) << bulkAreaInfo(row.kind).name;
        EXPECT_EQ(row.messages, std::count(got.begin(), got.end(), 0xF7));
    }
}

TEST_F(Bulk, OnePatchOrSetupIsAnsweredWhereverItsBoundariesFall) {
    // patch 2 at 03 01 20: 128 then 32; rhythm set-up 4 at 05 24 60: 13 messages.
    feed(rq1({0x03, 0x01, 0x20}, {0x00, 0x01, 0x20}));
    EXPECT_EQ(dump(BulkKind::PatchMemory, {0x03, 0x01, 0x20}, 160, 160), takeAll());
    feed(rq1({0x05, 0x24, 0x60}, {0x00, 0x0C, 0x20}));
    EXPECT_EQ(dump(BulkKind::RhythmMemory, {0x05, 0x24, 0x60}, 3 * 1568, 1568), takeAll());
    // A request past an area's end stops at it.
    feed(rq1({0x03, 0x4F, 0x7E}, {0x00, 0x01, 0x00}));
    EXPECT_EQ(dt1({0x03, 0x4F, 0x7E}, area(BulkKind::PatchMemory, 10238, 2)), takeAll());
}

TEST_F(Bulk, WritesLandAcrossUnitsAndStopAtTheAreasEnd) {
    // The last nibble of patch 1 and the first of patch 2.
    feed(dt1({0x03, 0x01, 0x1F}, {0x0A, 0x0B}));
    EXPECT_EQ((Message{0x0A, 0x0B}), area(BulkKind::PatchMemory, 159, 2));
    const Message rhythmEdit = area(BulkKind::RhythmEdit, 0, 1568);
    feed(dt1({0x00, 0x2C, 0x1F}, {0x07, 0x07}));
    EXPECT_EQ(0x07, instrument.bulkArea(BulkKind::RhythmEdit).back());
    EXPECT_TRUE(std::equal(rhythmEdit.begin(), rhythmEdit.end() - 1,
                           instrument.bulkArea(BulkKind::RhythmEdit).begin()));
    feed(dt1({0x00, 0x00, 0x00}, Message(16, 0x03)));
    EXPECT_EQ(Message(16, 0x03), area(BulkKind::Setup, 0, 16));
    EXPECT_TRUE(takeAll().empty());
}

TEST_F(Bulk, ThePerParameterPatchAreaIsTheEditBufferFieldByField) {
    const PackedPatch before = editPatch();
    // Part 2's level (10 05 17) and the chorus type (10 04 18), one DT1 each.
    feed(dt1({0x10, 0x05, 0x17}, {0x55}));
    feed(dt1({0x10, 0x04, 0x18}, {0x03}));
    PackedPatch expected = before;
    setPatchPartValue(expected, 2, PatchPartFields[7], 0x55);
    setPatchCommonValue(expected, PatchCommonFields[0], 3);
    EXPECT_EQ(Message(std::begin(expected.nibbles), std::end(expected.nibbles)),
              area(BulkKind::PatchEdit, 0, 160));
    // Read back one byte, and the packed form after a write of it.
    feed(rq1({0x10, 0x05, 0x17}, {0x00, 0x00, 0x01}));
    EXPECT_EQ(dt1({0x10, 0x05, 0x17}, {0x55}), takeAll());
    feed(dt1({0x00, 0x06, 0x00}, Message(24, 0x04))); // the name "DDDDDDDDDDDD"
    feed(rq1({0x10, 0x04, 0x00}, {0x00, 0x00, 0x02}));
    EXPECT_EQ(dt1({0x10, 0x04, 0x00}, {0x04, 0x04}), takeAll());
    // An address with no parameter takes nothing and answers 0 inside a run.
    const Message packed = area(BulkKind::PatchEdit, 0, 160);
    feed(dt1({0x10, 0x04, 0x30}, {0x01}));
    EXPECT_EQ(packed, area(BulkKind::PatchEdit, 0, 160));
    feed(rq1({0x10, 0x04, 0x28}, {0x00, 0x00, 0x02}));
    std::uint8_t controller3 = 0;
    ASSERT_TRUE(patchParameterByte(editPatch(), 0x28, controller3));
    EXPECT_EQ(dt1({0x10, 0x04, 0x28}, {controller3, 0x00}), takeAll());
}

TEST_F(Bulk, DemoPatchesHoldTheirRangesAndThePadding) {
    for (int slot = 0; slot < PatchCount; ++slot) {
        PackedPatch patch;
        std::copy_n(instrument.bulkArea(BulkKind::PatchMemory).begin() + slot * PackedPatchSize,
                    PackedPatchSize, patch.nibbles);
        for (const PatchField& field : PatchCommonFields) {
            EXPECT_GE(patchCommonValue(patch, field), field.min) << slot << field.name;
            EXPECT_LE(patchCommonValue(patch, field), field.max) << slot << field.name;
        }
        unsigned reserve = patchCommonValue(patch, PatchCommonFields[18]);
        for (int part = 1; part <= 6; ++part)
            reserve += patchPartValue(patch, part, PatchPartFields[1]);
        EXPECT_EQ(30u, reserve) << slot;
        EXPECT_EQ((Message{6, 5, 3, 3}), Message(patch.nibbles + 156, patch.nibbles + 160));
    }
}

} // namespace
