// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "midi/exclusive_io.h"
#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/roland_message.h"
#include "model/timbre_block.h"
#include "ports/sim/simulated_mpu.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "support/recorded_boxes.h"
#include "support/sim_link.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Message = VirtualInstrument::Message;

constexpr std::uint8_t Reset = MpuCommandReset;
constexpr std::uint8_t Uart = MpuCommandUart;
// It lies below 0x80, so a test that sends the block without filling it is not refused for its
// data.
constexpr std::uint8_t Untouched = 0x5A; // what the edit buffer holds before each exchange

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Returns a copy of the shared edit buffer, so a result taken before an exchange can be compared
// with one taken after it.
Bytes blockBytes() {
    return Bytes(std::begin(timbreBlock.bytes), std::end(timbreBlock.bytes));
}

// Turns a part's memory into the same type as blockBytes(), since the two containers cannot be
// compared directly.
Bytes memoryBytes(const VirtualInstrument::Memory& memory) {
    return Bytes(memory.begin(), memory.end());
}

// The parentheses matter: they make TimbreSize copies of the byte, where braces would make a
// vector of two elements.
const Bytes UntouchedBlock(TimbreSize, Untouched);

enum class Kind { Read, Send, Parameter };

const char* nameOf(Kind kind) {
    switch (kind) {
    case Kind::Read: return "readTimbre";
    case Kind::Send: return "sendTimbre";
    case Kind::Parameter: return "sendParameter";
    }
    return "";
}

// Any offset inside the block would do for the tests that go through run(); they only need the
// same one for staging a byte and for sending it.
constexpr int ParameterOffset = 29;

// The exchange's result; sendParameter has none and counts as true.
bool run(const Link& link, Kind kind, int part = 1) {
    switch (kind) {
    case Kind::Read: return readTimbre(link, part);
    case Kind::Send: return sendTimbre(link, part);
    case Kind::Parameter: sendParameter(link, part, ParameterOffset); return true;
    }
    // Reached only with a value outside the enumeration, as the cases above all return.
    return false;
}

// An exchange is judged from three sides: the commands and data the interface counted, the
// messages and part memories of the simulated instrument, and the edit buffer with the boxes on
// the program's side. The edit buffer and the port are global, so each test sets both anew.
class Exchange : public ::testing::Test {
  protected:
    void SetUp() override {
        resetEditState();
        std::memset(timbreBlock.bytes, Untouched, TimbreSize);
        setMpuPortIo(&sim);
    }
    // The port must not outlive sim, which is destroyed with the fixture.
    void TearDown() override {
        setMpuPortIo(nullptr);
        resetEditState();
    }

    VirtualInstrument& instrument() { return sim.instrument(); }
    const std::vector<Message>& received() { return sim.instrument().receivedMessages(); }
    const Bytes& commands() const { return sim.counters().commands; }
    // Distinct bytes in every part, so that a read of the wrong part shows.
    void fillParts() {
        // The mask keeps the values legal as MIDI data bytes. Part 1 starts 37, 42, 47 and part 2
        // starts 74, 79, 84, so neither a wrong part nor a shifted read can pass for the right
        // one.
        for (int part = 1; part <= VirtualInstrument::PartCount; ++part)
            for (int i = 0; i < TimbreSize; ++i)
                instrument().part(part)[static_cast<std::size_t>(i)] =
                    static_cast<std::uint8_t>((part * 37 + i * 5) & 0x7F);
    }

    // The last value asks for a closing reset, so an exchange that opens at the first try normally
    // shows as Reset, Uart, Reset. Tests that need UART mode left on clear it.
    Link link{VirtualInstrument::DefaultModelId, VirtualInstrument::DefaultDeviceId, true};
    SimulatedMpu sim;
    RecordedBoxes boxes;
};

// Messages on the wire

struct Rq1Row {
    int part;
    Message message;
};

class Request : public Exchange, public ::testing::WithParamInterface<Rq1Row> {};

TEST_P(Request, IsTheThirteenByteRq1OfThePart) {
    EXPECT_TRUE(readTimbre(link, GetParam().part));
    ASSERT_EQ(1u, received().size());
    EXPECT_EQ(GetParam().message, received()[0]);
}

// The second address byte is 0x10 plus the part less one, and the size 00 00 32 is 50 bytes. For
// part 1 address and size add up to 0x10 + 0x10 + 0x32 = 0x52, and 0x80 - 0x52 gives the checksum
// 0x2E.
INSTANTIATE_TEST_SUITE_P(
    Parts, Request,
    ::testing::Values(
        Rq1Row{1, {0xF0, 0x41, 0x10, 0x2B, 0x11, 0x10, 0x10, 0x00, 0x00, 0x00, 0x32, 0x2E, 0xF7}},
        Rq1Row{3, {0xF0, 0x41, 0x10, 0x2B, 0x11, 0x10, 0x12, 0x00, 0x00, 0x00, 0x32, 0x2C, 0xF7}},
        Rq1Row{6, {0xF0, 0x41, 0x10, 0x2B, 0x11, 0x10, 0x15, 0x00, 0x00, 0x00, 0x32, 0x29, 0xF7}}));

struct ParameterRow {
    int part;
    int offset;
    std::uint8_t value;
    Message message;
};

class Parameter : public Exchange, public ::testing::WithParamInterface<ParameterRow> {};

TEST_P(Parameter, IsAnElevenByteDt1ThatChangesOnlyThatByte) {
    const ParameterRow& row = GetParam();
    // A copy, not a reference: the instrument's memory changes when the message arrives, and the
    // comparison needs its state from before.
    const auto before = instrument().part(row.part);
    // The rest of the block still holds Untouched, so a message that carried more than this byte
    // would differ in length and in what it leaves in the part.
    timbreBlock.bytes[row.offset] = row.value;
    sendParameter(link, row.part, row.offset);
    ASSERT_EQ(1u, received().size());
    EXPECT_EQ(row.message, received()[0]);
    auto expected = before;
    expected[static_cast<std::size_t>(row.offset)] = row.value;
    EXPECT_EQ(expected, instrument().part(row.part));
    EXPECT_TRUE(boxes.boxes().empty());
}

// The offset is the low address byte and the value follows it. In the first row 0x10 + 0x10 + 0x1D
// + 0x08 = 0x45, so the checksum is 0x80 - 0x45 = 0x3B. Offsets 0 and 49 are the two ends of the
// block.
INSTANTIATE_TEST_SUITE_P(
    Cases, Parameter,
    ::testing::Values(
        ParameterRow{1, 29, 8, {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x10, 0x1D, 0x08, 0x3B, 0xF7}},
        ParameterRow{6, 49, 15, {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x15, 0x31, 0x0F, 0x1B, 0xF7}},
        ParameterRow{2, 0, 0, {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x11, 0x00, 0x00, 0x5F, 0xF7}}));

TEST_F(Exchange, SendTimbreOfAClearedBlockIsSixtyBytesWithChecksum60) {
    std::memset(timbreBlock.bytes, 0, TimbreSize);
    EXPECT_TRUE(sendTimbre(link, 1));
    // With the data all zero the sum is that of the address, 0x10 + 0x10 = 0x20, which leaves
    // 0x60. Eight bytes of header and address, fifty of data, the checksum and F7 make the sixty.
    const Message expected = concat(
        {{0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x10, 0x00}, Bytes(TimbreSize, 0x00), {0x60, 0xF7}});
    ASSERT_EQ(1u, received().size());
    EXPECT_EQ(60u, received()[0].size());
    EXPECT_EQ(expected, received()[0]);
    EXPECT_EQ(Bytes(TimbreSize, 0x00), memoryBytes(instrument().part(1)));
}

TEST_F(Exchange, SendTimbreReplacesThePartsWholeMemory) {
    fillParts();
    for (int i = 0; i < TimbreSize; ++i)
        timbreBlock.bytes[i] = static_cast<std::uint8_t>(i + 1);
    // Part 4 is the neighbour just below the target; a wrong part number or a block written too
    // early would change it.
    const auto otherPart = instrument().part(4);
    EXPECT_TRUE(sendTimbre(link, 5));
    EXPECT_EQ(blockBytes(), memoryBytes(instrument().part(5)));
    EXPECT_EQ(otherPart, instrument().part(4));
}

TEST_F(Exchange, ReadTimbreTakesTheFiftyBytesOfTheChosenPart) {
    fillParts();
    // Every read lands in the same edit buffer, so the comparison has to be made before the next
    // part is read. Bytes left from the part before would fail it, as the parts differ.
    for (int part = 1; part <= VirtualInstrument::PartCount; ++part) {
        EXPECT_TRUE(readTimbre(link, part)) << "part " << part;
        EXPECT_EQ(memoryBytes(instrument().part(part)), blockBytes()) << "part " << part;
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

struct IdRow {
    std::uint8_t modelId;
    std::uint8_t deviceId; // 0-based, as stored
};

// The link and the instrument are given the same pair, because an instrument with other IDs would
// leave the read unanswered.
class Ids : public Exchange, public ::testing::WithParamInterface<IdRow> {};

TEST_P(Ids, GoOutAsStoredInEveryMessage) {
    link.modelId = GetParam().modelId;
    link.deviceId = GetParam().deviceId;
    instrument().setModelId(GetParam().modelId);
    instrument().setDeviceId(GetParam().deviceId);
    EXPECT_TRUE(readTimbre(link, 1));
    EXPECT_TRUE(sendTimbre(link, 2));
    sendParameter(link, 3, 0);
    ASSERT_EQ(3u, received().size());
    for (const Message& message : received()) {
        // Byte 2 of the message is the device and byte 3 the model. The device goes out 0-based as
        // it is stored; only the text shown to the user counts from 1.
        EXPECT_EQ(GetParam().deviceId, message[2]);
        EXPECT_EQ(GetParam().modelId, message[3]);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// 0x00 and 0x7F are the two ends of what a data byte can hold, so both must pass unchanged and
// without a report.
INSTANTIATE_TEST_SUITE_P(Cases, Ids,
                         ::testing::Values(IdRow{0x2B, 0x10}, IdRow{0x2B, 0x00}, IdRow{0x2A, 0x1F},
                                           IdRow{0x7F, 0x7F}));

// A byte of 0x80 or more inside an exclusive message is a status byte (0xFF a System
// Reset): the exchange refuses such IDs before the interface hears anything.
struct BadIdRow {
    Kind kind;
    IdRow ids;
};

// GoogleTest finds this by its name and argument type and uses it for failure output. The int{} is
// needed because a std::uint8_t would be printed as a character.
void PrintTo(const BadIdRow& row, std::ostream* out) {
    *out << nameOf(row.kind) << " model " << int{row.ids.modelId} << " device "
         << int{row.ids.deviceId};
}

class BadIds : public Exchange, public ::testing::WithParamInterface<BadIdRow> {};

TEST_P(BadIds, AreRefusedBeforeAnythingIsSent) {
    fillParts();
    const auto memory = instrument().part(1);
    link.modelId = GetParam().ids.modelId;
    link.deviceId = GetParam().ids.deviceId;
    const bool result = run(link, GetParam().kind);
    // sendParameter returns nothing and run() answers true for it, so its refusal shows only in
    // the box and the counters below.
    if (GetParam().kind != Kind::Parameter) {
        EXPECT_FALSE(result);
    }
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMidiIds)}, boxes.texts());
    // Not even a reset may have gone out: the IDs are checked before the link is opened, so the
    // interface keeps the mode it was in.
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(0, sim.counters().dataWrites);
    EXPECT_EQ(UntouchedBlock, blockBytes());
    EXPECT_EQ(memory, instrument().part(1));
}

// Each kind of exchange appears once with a bad device and once with a bad model, so a check
// missing from one of the three shows. 0x80 is the lowest value to be refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadIds,
    ::testing::Values(BadIdRow{Kind::Read, {0x2B, 0xFF}}, BadIdRow{Kind::Send, {0x2B, 0x80}},
                      BadIdRow{Kind::Parameter, {0x2B, 0xFF}}, BadIdRow{Kind::Read, {0x80, 0x10}},
                      BadIdRow{Kind::Send, {0xFF, 0x10}}, BadIdRow{Kind::Parameter, {0x80, 0x10}}));

// A block from a damaged library can hold bytes of 0x80 or more; inside a DT1 they would
// be status bytes, so what would carry one is refused before the interface hears anything.
struct BadDataRow {
    Kind kind;
    int offset; // of the bad byte
    std::uint8_t value;
};

void PrintTo(const BadDataRow& row, std::ostream* out) {
    *out << nameOf(row.kind) << " byte " << row.offset << " = " << int{row.value};
}

// There is no row for a read, since its request carries nothing from the block.
class BadData : public Exchange, public ::testing::WithParamInterface<BadDataRow> {};

TEST_P(BadData, IsRefusedBeforeAnythingIsSent) {
    fillParts();
    const auto memory = instrument().part(1);
    std::memset(timbreBlock.bytes, 0x10, TimbreSize);
    timbreBlock.bytes[GetParam().offset] = GetParam().value;
    // Taken after the bad byte is planted: a refusal must leave the block exactly as it is, bad
    // byte included, and not mend it.
    const Bytes before = blockBytes();
    const bool result = run(link, GetParam().kind);
    if (GetParam().kind != Kind::Parameter) {
        EXPECT_FALSE(result);
    }
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMidiData)}, boxes.texts());
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(0, sim.counters().dataWrites);
    EXPECT_EQ(before, blockBytes());
    EXPECT_EQ(memory, instrument().part(1));
}

// The first and the last byte are tried because a check that runs one short at either end would
// miss them. 0xF7 sent as a value would end the exclusive message early.
INSTANTIATE_TEST_SUITE_P(Cases, BadData,
                         ::testing::Values(BadDataRow{Kind::Send, 0, 0x80},
                                           BadDataRow{Kind::Send, TimbreSize - 1, 0xFF},
                                           BadDataRow{Kind::Parameter, ParameterOffset, 0xF7}));

TEST_F(Exchange, AParameterGoesOutWhateverTheOtherBytesHold) {
    std::memset(timbreBlock.bytes, 0x10, TimbreSize);
    // The bad byte sits right beside the one that is sent, at offset 30. The remainder keeps it
    // inside the block if ParameterOffset is ever moved to the last byte. A check of the whole
    // block here would block edits that are fine by themselves.
    timbreBlock.bytes[(ParameterOffset + 1) % TimbreSize] = 0xFF;
    sendParameter(link, 1, ParameterOffset);
    EXPECT_TRUE(boxes.boxes().empty());
    ASSERT_EQ(1u, received().size());
}

TEST(RolandChecksum, MakesTheSumAMultipleOf128) {
    struct Row {
        unsigned sum;
        int checksum;
    };
    // The result is what is missing to the next multiple of 128, kept to seven bits: 0x52 needs
    // 0x2E. A sum of 0x80 must give 0, not 0x80, which would be a status byte. Only the low seven
    // bits count, so 0x1FF and 0xFFFFFFFF both behave like 0x7F and give 1.
    const Row rows[] = {{0x00, 0x00},  {0x52, 0x2E},   {0x57, 0x29},
                        {0x7F, 0x01},  {0x80, 0x00},   {0x81, 0x7F},
                        {0x1FF, 0x01}, {0x2000, 0x00}, {0xFFFFFFFFu, 0x01}};
    for (const Row& row : rows)
        EXPECT_EQ(row.checksum, rolandChecksum(row.sum)) << "sum " << row.sum;
}

// Opening the link

using Arrange = void (*)(SimulatedMpuFaults&);

// The commands are part of the row because the two ways of failing look different at the
// interface: a reset that is not acknowledged is still written, while a port that is never ready
// takes nothing.
struct OpenRow {
    const char* name;
    Kind kind;
    Arrange arrange;
    Bytes commands; // what the interface took
};

class BothResetsFail : public Exchange, public ::testing::WithParamInterface<OpenRow> {};

TEST_P(BothResetsFail, ReportError10AndSendNothing) {
    // The parts are given known contents first, so that an unchanged part 1 is evidence that
    // nothing arrived.
    fillParts();
    const auto memory = instrument().part(1);
    GetParam().arrange(sim.faults());
    const bool result = run(link, GetParam().kind);
    if (GetParam().kind != Kind::Parameter) {
        EXPECT_FALSE(result);
    }
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMidiInit)}, boxes.texts());
    EXPECT_EQ(GetParam().commands, commands());
    // With both resets failed no byte of the message may be written: the interface was never
    // brought into UART mode.
    EXPECT_EQ(0, sim.counters().dataWrites);
    EXPECT_EQ(UntouchedBlock, blockBytes());
    EXPECT_EQ(memory, instrument().part(1));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BothResetsFail,
    ::testing::Values(
        OpenRow{"unacknowledgedRead",
                Kind::Read,
                [](SimulatedMpuFaults& f) { f.unacknowledgedResets = 2; },
                {Reset, Reset}},
        OpenRow{"unacknowledgedSend",
                Kind::Send,
                [](SimulatedMpuFaults& f) { f.unacknowledgedResets = 2; },
                {Reset, Reset}},
        OpenRow{"unacknowledgedParameter",
                Kind::Parameter,
                [](SimulatedMpuFaults& f) { f.unacknowledgedResets = 2; },
                {Reset, Reset}},
        OpenRow{"noAcknowledge",
                Kind::Read,
                [](SimulatedMpuFaults& f) { f.noAcknowledge = true; },
                {Reset, Reset}},
        OpenRow{
            "neverReadyRead", Kind::Read, [](SimulatedMpuFaults& f) { f.neverReady = true; }, {}},
        OpenRow{
            "neverReadySend", Kind::Send, [](SimulatedMpuFaults& f) { f.neverReady = true; }, {}},
        OpenRow{"neverReadyParameter",
                Kind::Parameter,
                [](SimulatedMpuFaults& f) { f.neverReady = true; },
                {}}),
    [](const auto& row) { return std::string(row.param.name); });

class FirstResetFails : public Exchange, public ::testing::WithParamInterface<Kind> {};

TEST_P(FirstResetFails, TheSecondOpensTheLinkWithoutAnyReport) {
    // The fault covers one reset, so the second try is acknowledged and the exchange goes on as
    // usual.
    sim.faults().unacknowledgedResets = 1;
    EXPECT_TRUE(run(link, GetParam()));
    EXPECT_TRUE(boxes.boxes().empty());
    // Two opening resets, the switch to UART mode and the closing reset. The first failure leaves
    // no trace but the extra Reset.
    EXPECT_EQ((Bytes{Reset, Reset, Uart, Reset}), commands());
    // Opening twice must not send the message twice.
    EXPECT_EQ(1u, received().size());
    if (GetParam() == Kind::Read) {
        EXPECT_EQ(memoryBytes(instrument().part(1)), blockBytes());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FirstResetFails,
                         ::testing::Values(Kind::Read, Kind::Send, Kind::Parameter),
                         [](const auto& row) { return std::string(nameOf(row.param)); });

// Unlike the reset, the UART command is not a condition for going on: the missing acknowledge is
// neither reported nor answered with a second try, and the data still arrives whole.
TEST_F(Exchange, AnUnacknowledgedUartCommandDoesNotStopTheExchange) {
    sim.faults().noUartAcknowledge = true;
    EXPECT_TRUE(readTimbre(link, 2));
    EXPECT_EQ(memoryBytes(instrument().part(2)), blockBytes());
    EXPECT_TRUE(boxes.boxes().empty());
}

// A genuine MPU-401 does not acknowledge the reset that takes it out of UART mode,
// which is where Auto-Send leaves it.
TEST_F(Exchange, WithAStrictInterfaceAndAutoSendTheSecondResetOpensTheNextExchange) {
    sim.faults().strictUart = true;
    // Leaves UART mode on after the read and the send, which is the state in which the next reset
    // goes unacknowledged.
    link.closeWithReset = false;
    fillParts();
    EXPECT_TRUE(readTimbre(link, 2));
    EXPECT_TRUE(sendTimbre(link, 3));
    // Changed after the block went to part 3, so that part still equals part 2 while part 4 gets
    // the 9.
    timbreBlock.bytes[ParameterOffset] = 9;
    sendParameter(link, 4, ParameterOffset);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(memoryBytes(instrument().part(2)), memoryBytes(instrument().part(3)));
    EXPECT_EQ(9, instrument().part(4)[ParameterOffset]);
    // The read opens at the first try: Reset, Uart. The send finds UART mode on and needs two
    // resets: Reset, Reset, Uart. The parameter does the same and then closes with a Reset of its
    // own, although closeWithReset is false.
    EXPECT_EQ((Bytes{Reset, Uart, Reset, Reset, Uart, Reset, Reset, Uart, Reset}), commands());
}

// The closing reset

struct ClosingRow {
    Kind kind;
    std::int16_t autoSend;
    bool closingReset;
};

class Closing : public Exchange, public ::testing::WithParamInterface<ClosingRow> {};

TEST_P(Closing, ResetFollowsUnlessAutoSendLeavesUartModeOn) {
    // The row holds the setting, the link its opposite: 0 asks for the closing reset and 1 does
    // without it.
    link.closeWithReset = GetParam().autoSend == 0;
    EXPECT_TRUE(run(link, GetParam().kind));
    const Bytes expected = GetParam().closingReset ? Bytes{Reset, Uart, Reset} : Bytes{Reset, Uart};
    EXPECT_EQ(expected, commands());
    // The commands show what was written, the mode what it led to; after an exchange without
    // closing reset the interface must still be in UART mode.
    EXPECT_EQ(GetParam().closingReset ? MpuMode::Default : MpuMode::Uart, sim.mode());
}

// The last row is the exception: a parameter closes the link even with the setting at 1, while a
// read and a send leave it open.
INSTANTIATE_TEST_SUITE_P(
    Cases, Closing,
    ::testing::Values(ClosingRow{Kind::Read, 0, true}, ClosingRow{Kind::Read, 1, false},
                      ClosingRow{Kind::Send, 0, true}, ClosingRow{Kind::Send, 1, false},
                      ClosingRow{Kind::Parameter, 0, true}, ClosingRow{Kind::Parameter, 1, true}));

TEST_F(Exchange, AReplyIsReadToItsEndAndLeavesNothingForTheNextExchange) {
    link.closeWithReset = false; // no closing reset to drop what a reply might leave
    // Puts a clock byte in front of the final F7 too. A read that stopped at the checksum would
    // leave these bytes waiting, and the count below would not be 0.
    sim.faults().realTimeInReply = 0xF8;
    EXPECT_TRUE(readTimbre(link, 1));
    EXPECT_EQ(0u, sim.bytesWaiting());
    EXPECT_TRUE(readTimbre(link, 2));
    EXPECT_EQ(memoryBytes(instrument().part(2)), blockBytes());
    EXPECT_TRUE(boxes.boxes().empty());
}

// The reply

// Every byte of the reply after F0, its F7 included, comes behind one real-time byte.
constexpr int RealTimeBytesReadInReply = 7 + TimbreSize + 2;

struct ReplyRow {
    const char* name;
    Arrange arrange;
};

// The noise may come before the reply or between its bytes. Either way it must be skipped without
// shifting the fifty data bytes.
class ReplyTaken : public Exchange, public ::testing::WithParamInterface<ReplyRow> {};

TEST_P(ReplyTaken, AllFiftyDataBytesInOrder) {
    fillParts();
    GetParam().arrange(sim.faults());
    EXPECT_TRUE(readTimbre(link, 3));
    EXPECT_EQ(memoryBytes(instrument().part(3)), blockBytes());
    EXPECT_TRUE(boxes.boxes().empty());
}

// The two rows at the bound show that it is inclusive: exactly MaxSkippedReplyBytes may be skipped
// and the reply is still taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyTaken,
    ::testing::Values(
        ReplyRow{"activeSensingFirst", [](SimulatedMpuFaults& f) { f.noiseBeforeReply = 5; }},
        ReplyRow{"clockFirst",
                 [](SimulatedMpuFaults& f) {
                     f.noiseBeforeReply = 3;
                     f.noiseByte = 0xF8;
                 }},
        ReplyRow{"clockInside", [](SimulatedMpuFaults& f) { f.realTimeInReply = 0xF8; }},
        ReplyRow{"activeSensingInside", [](SimulatedMpuFaults& f) { f.realTimeInReply = 0xFE; }},
        ReplyRow{"statusByteInside", [](SimulatedMpuFaults& f) { f.realTimeInReply = 0x80; }},
        ReplyRow{"noiseUpToTheBound",
                 [](SimulatedMpuFaults& f) { f.noiseBeforeReply = MaxSkippedReplyBytes; }},
        ReplyRow{"noiseAndRealTimeUpToTheBound",
                 [](SimulatedMpuFaults& f) {
                     f.realTimeInReply = 0xF8;
                     // Noise before the reply and real-time bytes inside it draw on one allowance.
                     // The reply uses 7 + 50 + 2 = 59 of it, so this noise brings the total to
                     // exactly the bound.
                     f.noiseBeforeReply = MaxSkippedReplyBytes - RealTimeBytesReadInReply;
                 }}),
    [](const auto& row) { return std::string(row.param.name); });

struct FailedReplyRow {
    const char* name;
    Arrange arrange;
    ErrorCode error;
};

class ReplyRefused : public Exchange, public ::testing::WithParamInterface<FailedReplyRow> {};

TEST_P(ReplyRefused, LeavesTheBlockAsItWasAndStillClosesTheLink) {
    GetParam().arrange(sim.faults());
    EXPECT_FALSE(readTimbre(link, 1));
    EXPECT_EQ(std::vector<std::string>{errorText(GetParam().error)}, boxes.texts());
    // The data reaches the edit buffer only after the whole reply has been accepted. The
    // badChecksum rows show why that matters: there, all fifty bytes came in before the failure.
    EXPECT_EQ(UntouchedBlock, blockBytes());
    // A failed reply still ends with the closing reset, so the interface is not left in UART mode.
    EXPECT_EQ((Bytes{Reset, Uart, Reset}), commands());
}

// A reply cut anywhere, even right after its fiftieth data byte, is reported as no response. The
// checksum error is kept for a reply that arrives to its end but does not add up.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyRefused,
    ::testing::Values(
        FailedReplyRow{"silent", [](SimulatedMpuFaults& f) { f.silentInstrument = true; },
                       ErrMpuNotResponding},
        FailedReplyRow{"noDataBytes", [](SimulatedMpuFaults& f) { f.replyDataBytes = 0; },
                       ErrMpuNotResponding},
        FailedReplyRow{"shortReply", [](SimulatedMpuFaults& f) { f.replyDataBytes = 20; },
                       ErrMpuNotResponding},
        FailedReplyRow{"noChecksum", [](SimulatedMpuFaults& f) { f.replyDataBytes = TimbreSize; },
                       ErrMpuNotResponding},
        FailedReplyRow{"endlessActiveSensing",
                       [](SimulatedMpuFaults& f) {
                           // The instrument is silenced as well, so that nothing but active
                           // sensing comes in and no reply can end the read before the bound does.
                           f.silentInstrument = true;
                           f.activeSensingFlood = true;
                       },
                       ErrMpuNotResponding},
        FailedReplyRow{"noisePastTheBound",
                       [](SimulatedMpuFaults& f) { f.noiseBeforeReply = MaxSkippedReplyBytes + 1; },
                       ErrMpuNotResponding},
        FailedReplyRow{"noiseAndRealTimePastTheBound",
                       [](SimulatedMpuFaults& f) {
                           f.realTimeInReply = 0xF8;
                           // One byte more than the row in ReplyTaken that just passes; together
                           // the pair pins the bound from both sides.
                           f.noiseBeforeReply = MaxSkippedReplyBytes - RealTimeBytesReadInReply + 1;
                       },
                       ErrMpuNotResponding},
        FailedReplyRow{"badChecksum", [](SimulatedMpuFaults& f) { f.badChecksum = true; },
                       ErrMidiChecksum},
        FailedReplyRow{"badChecksumBehindRealTime",
                       [](SimulatedMpuFaults& f) {
                           f.badChecksum = true;
                           // Bytes skipped inside the reply must not hide the bad checksum or turn
                           // it into a missing answer.
                           f.realTimeInReply = 0xFE;
                       },
                       ErrMidiChecksum}),
    [](const auto& row) { return std::string(row.param.name); });

// The box names the configured IDs, which the windowed program's link carries.
TEST_F(Exchange, ASilentInstrumentIsReportedWithItsIds) {
    // The text takes its numbers from the edit state, not from the link passed in, so the two must
    // be made to agree here.
    editState.modelId = link.modelId;
    editState.deviceId = link.deviceId;
    sim.faults().silentInstrument = true;
    EXPECT_FALSE(readTimbre(link, 1));
    // 43 is the model 0x2B in decimal and 17 the device 0x10 plus one, as the user sees devices
    // counted from 1.
    EXPECT_EQ(std::vector<std::string>{"MPU not responding. Verify configuration. 43 17"},
              boxes.texts());
}

TEST_F(Exchange, AnInstrumentOfAnotherDeviceDoesNotAnswer) {
    // Changes the link alone. The simulated instrument keeps the default device, so the request
    // reaches it but is not meant for it.
    link.deviceId = VirtualInstrument::DefaultDeviceId + 1;
    editState.modelId = link.modelId;
    editState.deviceId = link.deviceId;
    EXPECT_FALSE(readTimbre(link, 1));
    EXPECT_EQ(std::vector<std::string>{"MPU not responding. Verify configuration. 43 18"},
              boxes.texts());
    EXPECT_EQ(UntouchedBlock, blockBytes());
}

TEST_F(Exchange, EndlessActiveSensingIsCutAtTheBound) {
    sim.faults().silentInstrument = true;
    sim.faults().activeSensingFlood = true;
    link.closeWithReset =
        false; // no closing reset, so every data read after the UART ack is the read's
    EXPECT_FALSE(readTimbre(link, 1));
    const long openingReads = 2; // the acknowledges of the reset and the UART command
    // The one extra read is the byte that goes past the bound: it has to be taken before it can be
    // counted as too many.
    EXPECT_EQ(openingReads + MaxSkippedReplyBytes + 1, sim.counters().dataReads);
}

// A byte the interface will not take

struct StallRow {
    Kind kind;
    // How many bytes of the message the interface takes before it stops being ready.
    int readyForDataBytes;
};

class Stall : public Exchange, public ::testing::WithParamInterface<StallRow> {};

TEST_P(Stall, EndsTheExchangeAtOnceWithError10) {
    fillParts();
    const auto memory = instrument().part(1);
    sim.faults().readyForDataBytes = GetParam().readyForDataBytes;
    const bool result = run(link, GetParam().kind);
    if (GetParam().kind != Kind::Parameter) {
        EXPECT_FALSE(result);
    }
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMidiInit)}, boxes.texts());
    // The bytes taken are the ones allowed and no more: the exchange does not try the refused byte
    // again or go on with the next.
    EXPECT_EQ(GetParam().readyForDataBytes, sim.counters().dataWrites);
    // The byte that met a busy interface must not have been written regardless.
    EXPECT_EQ(0, sim.counters().writesWhileBusy);
    // No closing reset is even tried: the opening reset and UART command (two polls
    // each and one for the waiting-byte test), the bytes taken, one full readiness wait.
    EXPECT_EQ(5 + GetParam().readyForDataBytes + MpuPollLimit, sim.counters().statusReads);
    // Even with a single byte missing the message has no F7, so the instrument does not count it
    // as received and its memory stays as it was.
    EXPECT_TRUE(received().empty());
    EXPECT_EQ(memory, instrument().part(1));
    EXPECT_EQ(UntouchedBlock, blockBytes());
}

// The stalls come at the first byte, in the middle and just before the end: 12 of the 13 bytes of
// a request and 59 of the 60 of a timbre leave only F7 unsent. A parameter stops after 5 of its
// 11.
INSTANTIATE_TEST_SUITE_P(Cases, Stall,
                         ::testing::Values(StallRow{Kind::Read, 1}, StallRow{Kind::Read, 12},
                                           StallRow{Kind::Send, 30}, StallRow{Kind::Send, 59},
                                           StallRow{Kind::Parameter, 5}));

} // namespace
