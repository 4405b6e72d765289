// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/timbre_block.h"
#include "ports/sim/virtual_instrument.h"

namespace {

using Message = VirtualInstrument::Message;

// Feeds MIDI bytes one at a time to a virtual instrument and compares its part memory, its answers
// and its log of messages. An exclusive takes effect at its closing 0xF7; answers then wait in a
// queue that takeAll empties, unless an output callback receives them. The Instrument fixture
// fills each part with its own pattern, so that a stray write or an answer from the wrong part
// shows. Counting from 0, byte 4 of the exclusives tells a request (0x11) from a data set (0x12),
// byte 6 selects the part from 0x10 on, and the checksum covers the bytes from 5 on.
Message takeAll(VirtualInstrument& instrument) {
    Message out;
    while (instrument.hasOutput())
        out.push_back(instrument.takeOutput());
    return out;
}

void feed(VirtualInstrument& instrument, const Message& bytes) {
    for (const std::uint8_t byte : bytes)
        instrument.receive(byte);
}

TEST(DemoTimbres, AreDistinctNamedAndInsideEveryParameterRange) {
    VirtualInstrument instrument;
    std::vector<std::string> names;
    for (int part = 1; part <= VirtualInstrument::PartCount; ++part) {
        const auto& memory = instrument.part(part);
        for (int offset = 0; offset < TimbreSize; ++offset) {
            const ParameterInfo& row = ParameterTable[offset];
            EXPECT_GE(memory[offset], row.min) << "part " << part << " " << row.field;
            EXPECT_LE(memory[offset], row.max) << "part " << part << " " << row.field;
        }
        std::string name;
        // Each character takes two bytes, the low half first: 0x00 and then 0x05 give 16 * 5 + 0 =
        // 0x50, the letter P.
        for (int i = 0; i < TimbreNameLength; ++i)
            name += static_cast<char>(16 * memory[2 * i + 1] + memory[2 * i]);
        for (const char c : name)
            EXPECT_TRUE(c >= ' ' && c <= '~') << "part " << part;
        EXPECT_NE(' ', name[0]) << "part " << part;
        names.push_back(name);
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(names[i], names[j]);
}

class Instrument : public ::testing::Test {
  protected:
    // The high half of a value names the part and the low half follows the offset: offset 29 of
    // part 3 holds 48 + 13 = 0x3D.
    void SetUp() override {
        for (int part = 1; part <= VirtualInstrument::PartCount; ++part)
            for (int i = 0; i < VirtualInstrument::PartSize; ++i)
                instrument.part(part)[static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>(part * 16 + i % 16);
    }
    VirtualInstrument instrument;
};

TEST_F(Instrument, AnswersARequestWithTheWholePartAndItsChecksum) {
    // With zero data the answer's checksum depends on the address alone: 0x80 - (0x10 + 0x11) =
    // 0x5F.
    instrument.part(2).fill(0);
    feed(instrument,
         {0xF0, 0x41, 0x10, 0x2B, 0x11, 0x10, 0x11, 0x00, 0x00, 0x00, 0x32, 0x2D, 0xF7});
    Message expected = {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x11, 0x00};
    expected.insert(expected.end(), VirtualInstrument::PartSize, 0x00);
    expected.insert(expected.end(), {0x5F, 0xF7});
    EXPECT_EQ(expected, takeAll(instrument));
}

TEST_F(Instrument, AnswersARequestForPartOfTheAreaUpToItsEnd) {
    // offset 0x1D, size 2; then offset 48, size 0x10: only 48 and 49 exist
    feed(instrument,
         {0xF0, 0x41, 0x10, 0x2B, 0x11, 0x10, 0x12, 0x1D, 0x00, 0x00, 0x02, 0x3F, 0xF7});
    feed(instrument,
         {0xF0, 0x41, 0x10, 0x2B, 0x11, 0x10, 0x12, 0x30, 0x00, 0x00, 0x10, 0x1E, 0xF7});
    // Both answers wait in the order of the requests, each with its own address and checksum. The
    // second request wants 16 bytes and gets 0x30 and 0x31; of the sum 0xB3 only the low seven
    // bits count, 0x33, which makes the checksum 0x4D.
    const Message expected = {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x12, 0x1D,
                              0x3D, 0x3E, 0x46, 0xF7, 0xF0, 0x41, 0x10, 0x2B,
                              0x12, 0x10, 0x12, 0x30, 0x30, 0x31, 0x4D, 0xF7};
    EXPECT_EQ(expected, takeAll(instrument));
}

TEST_F(Instrument, TakesEveryByteOfADataSetInsideThePart) {
    auto expected = instrument.part(6);
    expected[47] = 0x01;
    expected[48] = 0x02;
    expected[49] = 0x03;
    // four data bytes from offset 47: the fourth lies beyond the part and is dropped
    feed(instrument,
         {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x15, 0x2F, 0x01, 0x02, 0x03, 0x04, 0x22, 0xF7});
    // The checksum 0x22 covers all four data bytes, the dropped 0x04 included.
    EXPECT_EQ(expected, instrument.part(6));
    EXPECT_FALSE(instrument.hasOutput());
}

TEST_F(Instrument, SkipsRealTimeBytesInsideAMessage) {
    feed(instrument, {0xF0, 0xF8, 0x41, 0x10, 0xFE, 0x2B, 0x12, 0x10, 0x10, 0x1D, 0xF8, 0x08, 0x3B,
                      0xFF, 0xF7});
    EXPECT_EQ(0x08, instrument.part(1)[29]);
    ASSERT_EQ(1u, instrument.receivedMessages().size());
    // The real-time bytes stay out of the log and out of the checksum: 0x10 + 0x10 + 0x1D + 0x08 =
    // 0x45, which leaves 0x3B.
    EXPECT_EQ((Message{0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x10, 0x1D, 0x08, 0x3B, 0xF7}),
              instrument.receivedMessages()[0]);
}

// Rows with a wrong address carry a checksum that fits it, such as 0x35 for the seventh part, so
// that the address alone is the reason to refuse. Maker, device and model lie outside the sum, so
// those rows keep the checksum of the proper message.
struct IgnoredRow {
    const char* name;
    Message message;
};

class Ignored : public Instrument, public ::testing::WithParamInterface<IgnoredRow> {};

TEST_P(Ignored, ChangesNothingAndAnswersNothing) {
    // Every part is copied, since a message refused for one part could still have landed in
    // another.
    std::vector<VirtualInstrument::Memory> before;
    for (int part = 1; part <= VirtualInstrument::PartCount; ++part)
        before.push_back(instrument.part(part));
    feed(instrument, GetParam().message);
    for (int part = 1; part <= VirtualInstrument::PartCount; ++part)
        EXPECT_EQ(before[static_cast<std::size_t>(part - 1)], instrument.part(part));
    EXPECT_FALSE(instrument.hasOutput());
}

// Each a DT1 of 0x08 to part 1 offset 29, or an RQ1, with one thing wrong.
INSTANTIATE_TEST_SUITE_P(
    Messages, Ignored,
    ::testing::Values(
        IgnoredRow{"anotherDevice",
                   {0xF0, 0x41, 0x11, 0x2B, 0x12, 0x10, 0x10, 0x1D, 0x08, 0x3B, 0xF7}},
        IgnoredRow{"anotherModel",
                   {0xF0, 0x41, 0x10, 0x2A, 0x12, 0x10, 0x10, 0x1D, 0x08, 0x3B, 0xF7}},
        IgnoredRow{"anotherMaker",
                   {0xF0, 0x43, 0x10, 0x2B, 0x12, 0x10, 0x10, 0x1D, 0x08, 0x3B, 0xF7}},
        IgnoredRow{"badChecksum",
                   {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x10, 0x1D, 0x08, 0x3C, 0xF7}},
        IgnoredRow{"seventhPart",
                   {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x16, 0x1D, 0x08, 0x35, 0xF7}},
        IgnoredRow{"anotherArea",
                   {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x11, 0x10, 0x1D, 0x08, 0x3A, 0xF7}},
        IgnoredRow{"pastTheTimbre",
                   {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x10, 0x32, 0x08, 0x26, 0xF7}},
        IgnoredRow{"cutByAStatusByte",
                   {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x10, 0x90, 0x1D, 0x08, 0x3B, 0xF7}},
        IgnoredRow{"noEnd", {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x10, 0x1D, 0x08, 0x3B}},
        IgnoredRow{"tooShort", {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x10, 0xF7}},
        IgnoredRow{"requestOfAnotherDevice",
                   {0xF0, 0x41, 0x00, 0x2B, 0x11, 0x10, 0x10, 0x00, 0x00, 0x00, 0x32, 0x2E, 0xF7}},
        IgnoredRow{"requestWithBadChecksum",
                   {0xF0, 0x41, 0x10, 0x2B, 0x11, 0x10, 0x10, 0x00, 0x00, 0x00, 0x32, 0x2F, 0xF7}},
        IgnoredRow{"requestForNothing",
                   {0xF0, 0x41, 0x10, 0x2B, 0x11, 0x10, 0x10, 0x00, 0x00, 0x00, 0x00, 0x60, 0xF7}}),
    [](const auto& row) { return std::string(row.param.name); });

// Being logged depends on a complete exclusive, not on its being obeyed: the one for maker 0x43 is
// kept, while the note leaves no trace and does not disturb the message after it.
TEST_F(Instrument, LogsEveryCompleteMessageTakenOrNot) {
    const Message foreign = {0xF0, 0x43, 0x10, 0x2B, 0x12, 0x10, 0x10, 0x1D, 0x08, 0x3B, 0xF7};
    const Message taken = {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x10, 0x1D, 0x08, 0x3B, 0xF7};
    feed(instrument, foreign);
    feed(instrument, {0x90, 0x40, 0x7F}); // a note is no exclusive
    feed(instrument, taken);
    EXPECT_EQ((std::vector<Message>{foreign, taken}), instrument.receivedMessages());
}

TEST_F(Instrument, DropsAnExclusiveTooLongToTake) {
    Message overlong = {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x10, 0x00};
    overlong.insert(overlong.end(), VirtualInstrument::MaxMessageSize, 0x01);
    overlong.push_back(0xF7);
    const auto before = instrument.part(1);
    feed(instrument, overlong);
    EXPECT_EQ(before, instrument.part(1));
    // A message merely refused would still be in the log, so an empty log shows that this one was
    // dropped as a whole.
    EXPECT_TRUE(instrument.receivedMessages().empty());
}

TEST_F(Instrument, SendsThroughItsOutputWhenOneIsSet) {
    Message sent;
    instrument.setOutput([&sent](std::uint8_t byte) { sent.push_back(byte); });
    feed(instrument,
         {0xF0, 0x41, 0x10, 0x2B, 0x11, 0x10, 0x10, 0x00, 0x00, 0x00, 0x32, 0x2E, 0xF7});
    // The whole reply, 8 + 50 + 2 bytes, passes through the callback during feed, and none of it
    // is queued.
    EXPECT_EQ(60u, sent.size());
    EXPECT_FALSE(instrument.hasOutput());
}

} // namespace
