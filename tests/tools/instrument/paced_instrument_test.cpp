// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "instrument/paced_instrument.h"
#include "instrument_messages.h"
#include "model/instrument_map.h"
#include "model/roland_message.h"
#include "ports/emulated_mpu.h"

namespace {

using namespace instrument_messages;

using Bytes = std::vector<std::uint8_t>;

// Time in these tests is passed in by hand, so no test waits. A start of one hour rather than zero
// lets due times be told apart from a clock still at zero.
const InstrumentTime Start{std::chrono::hours(1)};

// The time stands still while the loop runs, so it ends at the first byte that is not due yet.
// What is not due stays queued for a later call.
Bytes takeAll(PacedInstrument& paced, InstrumentTime now) {
    Bytes taken;
    for (std::uint8_t byte; paced.takeDueByte(now, byte);)
        taken.push_back(byte);
    return taken;
}

TEST(PacedInstrument, AnswersAByteAtATimeAtTheCablesRate) {
    PacedInstrument paced(false, nullptr);
    // An answer is 60 bytes long: 8 of head and address, 50 of timbre, the checksum and F7. The
    // byte times below count from the arrival of the request.
    const Bytes request = rq1(2);
    paced.receive(request.data(), request.size(), Start);
    const Bytes answer = dt1OfPart(2);
    EXPECT_TRUE(takeAll(paced, Start).empty()); // nothing before its first byte is complete
    EXPECT_EQ(Bytes(answer.begin(), answer.begin() + 3), takeAll(paced, Start + 3 * MidiByteTime));
    std::vector<std::uint8_t> whole;
    EXPECT_FALSE(paced.takeDueMessage(Start + 59 * MidiByteTime, whole));
    EXPECT_TRUE(paced.takeDueMessage(Start + 60 * MidiByteTime, whole)); // its last byte is due
    // The three bytes already taken singly are not handed out again: the message holds the other
    // 57, and its due time is still that of the 60th byte.
    EXPECT_EQ(Bytes(answer.begin() + 3, answer.end()), whole);
    EXPECT_FALSE(paced.hasAnswers());
}

// The whole memory area is answered in many DT1s: a backend that sends messages gets each
// when its own last byte is due, not all of them when the last one's is.
TEST(PacedInstrument, AnAnswerOfManyMessagesGoesMessageAfterMessage) {
    PacedInstrument paced(false, nullptr);
    const Bytes request =
        rq1Message(Device, Model, areaAddress(AreaKind::MemoryTimbre, 0), MemoryAreaSize);
    paced.receive(request.data(), request.size(), Start);
    // The division must leave no remainder, or a shorter last message would break the fixed stride
    // used below. The check of the stream's size would show it.
    constexpr int Messages = MemoryAreaSize / MaxDumpDataBytes;
    constexpr int MessageSize = MaxDumpDataBytes + 10; // head, address, checksum, F7
    // A second instrument given the same request yields the reference bytes one by one, so each
    // message can be compared with its slice of the stream.
    PacedInstrument bytewise(false, nullptr);
    bytewise.receive(request.data(), request.size(), Start);
    const Bytes stream = takeAll(bytewise, Start + std::chrono::hours(1));
    ASSERT_EQ(static_cast<std::size_t>(Messages * MessageSize), stream.size());

    Bytes message;
    for (int k = 1; k <= Messages; ++k) {
        // Messages follow each other without a gap, so message k is due after k times MessageSize
        // byte times. One nanosecond earlier it must still be held back.
        const InstrumentTime due = Start + k * MessageSize * MidiByteTime;
        ASSERT_TRUE(paced.hasAnswers());
        EXPECT_EQ(due, paced.nextMessageDue()) << "message " << k;
        EXPECT_FALSE(paced.takeDueMessage(due - std::chrono::nanoseconds(1), message));
        ASSERT_TRUE(paced.takeDueMessage(due, message)) << "message " << k;
        const auto at = stream.begin() + (k - 1) * MessageSize;
        EXPECT_EQ(Bytes(at, at + MessageSize), message) << "message " << k;
    }
    EXPECT_FALSE(paced.hasAnswers());
}

// A flood of requests faster than the cable keeps a few answers, counts the rest in the
// log, and the instrument answers again once they are out.
TEST(PacedInstrument, DropsAndCountsTheAnswersThatDoNotFitThenAnswersAgain) {
    std::FILE* log = std::tmpfile();
    ASSERT_NE(nullptr, log);
    PacedInstrument paced(false, log);
    // With room for 4 answers, 20 requests leave 16 dropped, the number the log line at the end
    // must give.
    constexpr int Requests = 20;
    Bytes flood;
    for (int i = 0; i < Requests; ++i) {
        const Bytes request = rq1(1 + i % VirtualInstrument::PartCount);
        flood.insert(flood.end(), request.begin(), request.end());
    }
    paced.receive(flood.data(), flood.size(), Start);
    EXPECT_EQ(MaxQueuedAnswers, paced.queuedAnswers());
    EXPECT_EQ(Requests - static_cast<long>(MaxQueuedAnswers), paced.droppedAnswers());

    Bytes expected;
    // The oldest answers are kept and later ones dropped, so what comes out answers the first
    // requests, for parts 1, 2, 3 and 4 in that order.
    for (std::size_t i = 0; i < MaxQueuedAnswers; ++i) {
        const Bytes answer = dt1OfPart(1 + static_cast<int>(i) % VirtualInstrument::PartCount);
        expected.insert(expected.end(), answer.begin(), answer.end());
    }
    // Four answers make 240 bytes, which at MIDI's standard 320 microseconds each take about 77
    // ms, so after one second the queue is empty.
    const InstrumentTime later = Start + std::chrono::seconds(1);
    EXPECT_EQ(expected, takeAll(paced, later));

    const Bytes request = rq1(5);
    paced.receive(request.data(), request.size(), later);
    EXPECT_EQ(dt1OfPart(5), takeAll(paced, later + std::chrono::seconds(1)));

    // The stream was last written to, and C requires repositioning before it is read.
    std::rewind(log);
    int logged = 0;
    char line[256];
    std::string last;
    // Lines that do not begin with # are skipped. The newline stays in the text, so the expected
    // last line ends with one.
    while (std::fgets(line, sizeof line, log))
        if (line[0] == '#') {
            ++logged;
            last = line;
        }
    std::fclose(log);
    EXPECT_EQ(paced.droppedAnswers(), logged);
    EXPECT_EQ("# answer dropped, the output buffer is full (16 dropped in all)\n", last);
}

// Staying silent is not dropping: the count of dropped answers must stay at zero.
TEST(PacedInstrument, SilentTakesEveryMessageAndAnswersNone) {
    PacedInstrument paced(true, nullptr);
    const Bytes request = rq1(1);
    paced.receive(request.data(), request.size(), Start);
    EXPECT_FALSE(paced.hasAnswers());
    EXPECT_EQ(0, paced.droppedAnswers());
}

// A DT1 changing part 1, then a request for part 1 in the same chunk: an instrument that
// ignores writes logs both and answers the timbre it had; one that stores them, the new.
TEST(PacedInstrument, IgnoringWritesLogsTheDataSetAndAnswersTheTimbreItHad) {
    const Bytes demo = dt1OfPart(1);
    Bytes changed = demo;
    changed[8] ^= 0x01; // the first data byte, and the checksum anew
    unsigned sum = 0;
    for (std::size_t i = 5; i + 2 < changed.size(); ++i)
        sum += changed[i];
    changed[changed.size() - 2] = static_cast<std::uint8_t>((0u - sum) & 0x7F);
    const Bytes request = rq1(1);
    Bytes chunk = changed;
    chunk.insert(chunk.end(), request.begin(), request.end());
    struct Case {
        bool ignoreWrites;
        const Bytes& answer;
    };
    for (const Case& c : {Case{false, changed}, Case{true, demo}}) {
        SCOPED_TRACE(c.ignoreWrites ? "writes ignored" : "writes stored");
        std::FILE* log = std::tmpfile();
        ASSERT_NE(nullptr, log);
        PacedInstrument paced(false, log, c.ignoreWrites);
        paced.receive(chunk.data(), chunk.size(), Start);
        EXPECT_EQ(c.answer, takeAll(paced, Start + std::chrono::hours(1)));
        std::rewind(log);
        std::vector<std::string> lines;
        char line[256];
        while (std::fgets(line, sizeof line, log))
            lines.push_back(line);
        std::fclose(log);
        ASSERT_EQ(2u, lines.size());
        EXPECT_EQ(0u, lines[0].find("F0 41 10 2B 12 10 10 00")) << lines[0];
        EXPECT_EQ(0u, lines[1].find("F0 41 10 2B 11 10 10 00")) << lines[1];
    }
}

// A lossy link: one message in four of the whole memory's answer never comes, the
// others come whole and in order.
TEST(PacedInstrument, LosesOneMessageInNOnTheWay) {
    PacedInstrument paced(false, nullptr);
    paced.setDropEvery(4);
    const Bytes request =
        rq1Message(Device, Model, areaAddress(AreaKind::MemoryTimbre, 0), MemoryAreaSize);
    paced.receive(request.data(), request.size(), Start);
    std::vector<SysexAddress> came;
    Bytes message;
    while (paced.takeDueMessage(Start + std::chrono::hours(1), message)) {
        DataSet set;
        ASSERT_EQ(ExclusiveKind::DataSet, parseExclusive(message, set));
        came.push_back(set.address);
    }
    std::vector<SysexAddress> expected;
    for (int k = 0; k < MemoryAreaSize / MaxDumpDataBytes; ++k)
        if (k % 4 != 3) expected.push_back(areaAddress(AreaKind::MemoryTimbre, 0, k * 128));
    EXPECT_EQ(expected, came);
}

} // namespace
