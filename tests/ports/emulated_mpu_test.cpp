// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated MPU-401 against a stream with a clock of its own: a MIDI cable with the
// virtual instrument at its other end, so that every time below is exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "midi/instrument_search.h"
#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/timbre_block.h"
#include "ports/emulated_mpu.h"
#include "ports/sim/virtual_instrument.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "support/recorded_boxes.h"
#include "support/sim_link.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Duration = std::chrono::nanoseconds;

constexpr Duration Byte = MidiByteTime;
constexpr Duration Poll = EmulatedPollTime;
constexpr Duration PollWait = MpuPollLimit * Poll; // what one 10000-poll wait lasts

// The first polls of a wait see a change, or may be a readiness wait ending at once.
void expectOnePollWait(Duration waited) {
    EXPECT_GE(waited, PollWait - 3 * Poll);
    EXPECT_LE(waited, PollWait);
}

struct Sent {
    Duration at; // since the start of the test
    std::uint8_t byte;
};

// The interface hands a byte on when a cable would have carried it whole, and the
// instrument hears it then; its answer comes back at the cable's rate.
class CableStream final : public MidiStream {
  public:
    std::size_t send(std::span<const std::uint8_t> bytes) override {
        const std::size_t taken = std::min(bytes.size(), room);
        room -= taken;
        for (std::size_t i = 0; i < taken; ++i) {
            sent.push_back({time - start, bytes[i]});
            if (!instrument) continue;
            instrument->receive(bytes[i]);
            while (instrument->hasOutput())
                arrive(time, instrument->takeOutput());
        }
        return taken;
    }
    std::size_t receive(std::span<std::uint8_t> buffer) override {
        std::size_t count = 0;
        while (count < buffer.size() && !arrivals.empty() && arrivals.front().first <= time) {
            buffer[count++] = arrivals.front().second;
            arrivals.pop_front();
        }
        return count;
    }
    void waitForInput(MidiTime deadline) override {
        MidiTime until = deadline;
        if (!arrivals.empty()) until = std::min(until, arrivals.front().first);
        time = std::max(time, until);
    }
    bool alive() const override { return isAlive && time < lostAt; }
    void recover() override {
        ++recoveries;
        isAlive = aliveAfterRecovery;
        lostAt = MidiTime::max();
        if (reachedAfterRecovery) instrument = reachedAfterRecovery;
    }
    MidiTime now() const override { return time; }

    // A byte from the instrument's side, a byte time after the cable back is free.
    void arrive(MidiTime notBefore, std::uint8_t byte) {
        inFree = std::max(notBefore, inFree) + Byte;
        arrivals.emplace_back(inFree, byte);
    }
    Duration elapsed() const { return time - start; }

    MidiTime start{std::chrono::hours(1)};
    MidiTime time = start;
    MidiTime inFree = start;
    VirtualInstrument* instrument = nullptr;
    std::vector<Sent> sent;
    std::deque<std::pair<MidiTime, std::uint8_t>> arrivals;
    std::size_t room = SIZE_MAX;
    bool isAlive = true;
    MidiTime lostAt = MidiTime::max(); // goes away then, as a cable pulled out
    bool aliveAfterRecovery = true;
    // A far end that went and came back (a JACK client restarted): reached again only
    // once the connection is made anew.
    VirtualInstrument* reachedAfterRecovery = nullptr;
    int recoveries = 0;
};

class EmulatedMpuTest : public ::testing::Test {
  protected:
    void SetUp() override { install({}); }
    void TearDown() override {
        setMpuPortIo(nullptr);
        resetEditState();
    }
    void install(EmulatedMpuTiming timing) {
        auto owned = std::make_unique<CableStream>();
        cable = owned.get();
        cable->instrument = &instrument;
        mpu = std::make_unique<EmulatedMpu>(std::move(owned), timing);
        setMpuPortIo(mpu.get());
        resetEditState();
    }
    void enterUart() {
        ASSERT_TRUE(mpuReset());
        ASSERT_TRUE(mpuCommand(MpuCommandUart));
    }
    Bytes sentBytes() const {
        Bytes bytes;
        for (const Sent& sent : cable->sent)
            bytes.push_back(sent.byte);
        return bytes;
    }
    std::vector<Duration> sentTimesOf(std::uint8_t byte) const {
        std::vector<Duration> times;
        for (const Sent& sent : cable->sent)
            if (sent.byte == byte) times.push_back(sent.at);
        return times;
    }

    VirtualInstrument instrument;
    CableStream* cable = nullptr;
    std::unique_ptr<EmulatedMpu> mpu;
    RecordedBoxes boxes;
    Link link = simLink();
};

TEST_F(EmulatedMpuTest, AcknowledgesResetAndUartAtOnceAndOnlyThenPassesMidi) {
    EXPECT_EQ(MpuStatusNoByte, mpu->readStatus() & (MpuStatusNoByte | MpuStatusNotReady));
    mpuSendData(0xF8); // outside UART mode: not MIDI
    cable->arrive(cable->time, 0x90);
    EXPECT_EQ(MpuNoByte, mpuReceive()); // nor is MIDI input passed on
    enterUart();
    EXPECT_TRUE(mpu->uartMode());
    EXPECT_EQ(Bytes{}, sentBytes());
    expectOnePollWait(cable->elapsed()); // only the empty receive waited
    cable->arrive(cable->time, 0x90);
    EXPECT_EQ(0x90, mpuReceive());
    const Duration written = cable->elapsed();
    mpuSendData(0xF8);
    EXPECT_EQ(Bytes{}, sentBytes()); // on the wire
    EXPECT_TRUE(mpuReset());         // acknowledged once it is off the wire
    EXPECT_EQ(Bytes{0xF8}, sentBytes());
    EXPECT_EQ(written + Byte, cable->sent[0].at);
    EXPECT_EQ(written + Byte, cable->elapsed());
}

TEST_F(EmulatedMpuTest, AResetDropsWhatWasLeftOfAReply) {
    enterUart();
    for (const std::uint8_t byte : {0x41, 0x10, 0x2B})
        cable->arrive(cable->time, byte);
    cable->time += 10 * Byte;
    ASSERT_EQ(0x41, mpuReceive());
    EXPECT_TRUE(mpuReset());
    EXPECT_TRUE(mpuCommand(MpuCommandUart));
    EXPECT_EQ(MpuNoByte, mpuReceive());
}

// A 60-byte message, as a whole timbre is, and a short one inside the lead.
class Paced : public EmulatedMpuTest, public ::testing::WithParamInterface<int> {};

TEST_P(Paced, OutputGoesAtTheWireRateInRunsOfTheLeadWithOneByteHeld) {
    const int count = GetParam();
    const Duration lead = EmulatedMpuTiming{}.lead;
    const Duration ahead = EmulatedMpuTiming{}.ahead;
    enterUart();
    const Duration start = cable->elapsed();
    const EmulatedMpuCounters before = mpu->counters();
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(mpuSendData(static_cast<std::uint8_t>(i)));
    // The first two are taken at once (wire and holding register), then one a byte time
    // on the interface's clock, which runs ahead of the host's by ahead at most.
    EXPECT_GE(cable->elapsed() - start, (count - 2) * Byte - ahead);
    EXPECT_TRUE(mpuReset());
    ASSERT_EQ(static_cast<std::size_t>(count), cable->sent.size());
    // Each goes to the stream no sooner than its last bit is through, and no later than a
    // lead after; the reset is acknowledged once the last is through and sent.
    for (int i = 0; i < count; ++i) {
        const Duration due = start + (i + 1) * Byte;
        EXPECT_GE(cable->sent[static_cast<std::size_t>(i)].at, due) << "byte " << i;
        EXPECT_LE(cable->sent[static_cast<std::size_t>(i)].at, due + lead) << "byte " << i;
    }
    EXPECT_EQ(start + count * Byte, cable->sent.back().at);
    EXPECT_EQ(start + count * Byte, cable->elapsed());
    // The first byte alone, which shows that the stream takes bytes; then a run a lead,
    // not a wait each byte.
    const long runs = 1 + (count * Byte) / lead + 1;
    EXPECT_LE(mpu->counters().streamSends - before.streamSends, runs);
    EXPECT_LE(mpu->counters().streamWaits - before.streamWaits, runs + 2);
    EXPECT_LE(mpu->counters().streamReads - before.streamReads, runs + 2);
    EXPECT_EQ(0, mpu->counters().writesWhileBusy);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Paced, ::testing::Values(13, 60));

TEST_F(EmulatedMpuTest, AnUnchangedPollWaitsThePollTimeAndAnArrivalEndsItAtOnce) {
    enterUart();
    Duration start = cable->elapsed();
    EXPECT_EQ(MpuNoByte, mpuReceive());
    expectOnePollWait(cable->elapsed() - start);

    start = cable->elapsed();
    cable->arrivals.emplace_back(cable->time + 250us, 0x7E);
    EXPECT_EQ(0x7E, mpuReceive());
    EXPECT_EQ(Duration(250us), cable->elapsed() - start);
}

class Gap : public EmulatedMpuTest, public ::testing::WithParamInterface<int> {};

TEST_P(Gap, SeparatesTwoExclusiveMessagesButNoCommand) {
    EmulatedMpuTiming timing;
    timing.sysexGap = std::chrono::milliseconds(GetParam());
    install(timing);
    sendParameter(link, 1, 0);
    sendParameter(link, 1, 1);
    const std::vector<Duration> starts = sentTimesOf(0xF0);
    const std::vector<Duration> ends = sentTimesOf(0xF7);
    ASSERT_EQ(2u, starts.size());
    ASSERT_EQ(2u, ends.size());
    // Each is handed on no sooner than its last bit is through, the F0 with the run after
    // it: between them lie the gap and the F0. The F7 closes its run before the reset.
    EXPECT_GE(starts[1] - ends[0], timing.sysexGap + Byte);
    EXPECT_LE(starts[1] - ends[0], timing.sysexGap + Byte + timing.lead);
    EXPECT_EQ(timing.sysexGap + 11 * Byte, ends[1] - ends[0]);
    ASSERT_EQ(2u, instrument.receivedMessages().size());
    EXPECT_TRUE(boxes.boxes().empty());
}

// Two messages inside one lead, with no reset between them: the first goes when its own
// F7 is due, not with the second.
TEST_F(EmulatedMpuTest, ARunEndsWithItsMessage) {
    EmulatedMpuTiming timing;
    timing.sysexGap = Duration::zero();
    install(timing);
    enterUart();
    const Duration start = cable->elapsed();
    const Bytes message = {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x00, 0x00, 0x05, 0x6B, 0xF7};
    for (int copy = 0; copy < 2; ++copy)
        for (const std::uint8_t byte : message)
            ASSERT_TRUE(mpuSendData(byte));
    EXPECT_TRUE(mpuReset());
    const std::vector<Duration> ends = sentTimesOf(0xF7);
    const std::vector<Duration> starts = sentTimesOf(0xF0);
    ASSERT_EQ(2u, ends.size());
    ASSERT_EQ(2u, starts.size());
    EXPECT_EQ(start + 11 * Byte, ends[0]);
    EXPECT_EQ(start + 22 * Byte, ends[1]);
    EXPECT_GT(starts[1], ends[0]);
    EXPECT_EQ(2u, instrument.receivedMessages().size());
}

// The longest gap allowed still ends within the driver's readiness wait.
INSTANTIATE_TEST_SUITE_P(Milliseconds, Gap, ::testing::Values(0, 20, 50, MaxSysexGapMs));

// Never sooner than the cable: what the exchange waits for has been carried whole.
TEST_F(EmulatedMpuTest, ExchangesTakeAsLongAsTheCable) {
    ASSERT_TRUE(readTimbre(link, 2));
    const auto demo = VirtualInstrument::demoTimbre(2);
    EXPECT_TRUE(std::equal(demo.begin(), demo.end(), timbreBlock.bytes));
    // RQ1 out and the 60-byte DT1 back; its checksum and F7 are not waited for.
    EXPECT_GE(cable->elapsed(), (13 + 58) * Byte);
    EXPECT_LE(cable->elapsed(), (13 + 60) * Byte);

    cable->time += 1s; // no gap owed
    const Duration beforeSend = cable->elapsed();
    std::memset(timbreBlock.bytes, 0x11, TimbreSize);
    EXPECT_TRUE(sendTimbre(link, 3));
    EXPECT_EQ(Bytes(TimbreSize, 0x11), Bytes(instrument.part(3).begin(), instrument.part(3).end()));
    EXPECT_GE(cable->elapsed() - beforeSend, 60 * Byte);
    EXPECT_LE(cable->elapsed() - beforeSend, 60 * Byte + Poll);

    cable->time += 1s;
    const Duration beforeCommit = cable->elapsed();
    link.closeWithReset = false;
    packName("ROUND BASS 2");
    for (int offset = 0; offset < 2 * TimbreNameLength; ++offset)
        sendParameter(link, 3, offset);
    const Duration commit = cable->elapsed() - beforeCommit;
    const Duration cableTime =
        2 * TimbreNameLength * 11 * Byte +
        (2 * TimbreNameLength - 1) * std::chrono::milliseconds(DefaultSysexGapMs);
    EXPECT_GE(commit, cableTime);
    EXPECT_LE(commit, cableTime + Poll);
    EXPECT_EQ(Bytes(timbreBlock.bytes, timbreBlock.bytes + TimbreSize),
              Bytes(instrument.part(3).begin(), instrument.part(3).end()));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(0, mpu->counters().writesWhileBusy);
}

// With Auto-Send on no reset follows a whole timbre, and nothing polls the interface
// after its last byte: the message must still reach the instrument whole, on time.
TEST_F(EmulatedMpuTest, AMessageNotFollowedByAPollStillGoesOutWhole) {
    link.closeWithReset = false;
    std::memset(timbreBlock.bytes, 0x22, TimbreSize);
    const Duration start = cable->elapsed();
    EXPECT_TRUE(sendTimbre(link, 2));
    EXPECT_EQ(Bytes(TimbreSize, 0x22), Bytes(instrument.part(2).begin(), instrument.part(2).end()));
    ASSERT_EQ(1u, sentTimesOf(0xF7).size());
    EXPECT_GE(sentTimesOf(0xF7).back() - start, 60 * Byte);

    // A channel message too (the test note's note off), with running status.
    const Bytes notes{0x90, 0x3C, 0x64, 0x3C, 0x00};
    cable->sent.clear();
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_TRUE(mpuSendData(notes[i]));
        if (i == 2) {
            EXPECT_EQ(Bytes(notes.begin(), notes.begin() + 3), sentBytes());
        }
    }
    EXPECT_EQ(notes, sentBytes());
}

// The driver's waits keep their poll counts and times, but the interface sleeps through
// a gap or a silence in a few waits on the stream instead of one every poll time.
TEST_F(EmulatedMpuTest, SleepsThroughAGapAndASilenceInFewWaits) {
    sendParameter(link, 1, 0);
    EmulatedMpuCounters before = mpu->counters();
    Duration start = cable->elapsed();
    sendParameter(link, 1, 1); // 11 bytes after the 20 ms gap, between two resets
    EXPECT_EQ(std::chrono::milliseconds(DefaultSysexGapMs) + 11 * Byte, cable->elapsed() - start);
    EXPECT_LE(mpu->counters().streamWaits - before.streamWaits, 40);
    EXPECT_LE(mpu->counters().streamReads - before.streamReads, 120);

    enterUart();
    before = mpu->counters();
    start = cable->elapsed();
    cable->arrivals.emplace_back(cable->time + 500ms, 0x7E);
    EXPECT_EQ(0x7E, mpuReceive());
    EXPECT_EQ(Duration(500ms), cable->elapsed() - start);
    EXPECT_LE(mpu->counters().streamWaits - before.streamWaits, 3);

    before = mpu->counters();
    start = cable->elapsed();
    EXPECT_EQ(MpuNoByte, mpuReceive());
    expectOnePollWait(cable->elapsed() - start);
    EXPECT_LE(mpu->counters().streamWaits - before.streamWaits, 6);
    EXPECT_LE(mpu->counters().streamReads - before.streamReads, 10);

    // A shorter wait of the driver's lasts its own polls' time, not a whole wait.
    start = cable->elapsed();
    EXPECT_EQ(MpuNoByte, mpuReceiveWithin(MpuPollLimit / 4));
    EXPECT_GE(cable->elapsed() - start, PollWait / 4 - Poll);
    EXPECT_LE(cable->elapsed() - start, PollWait / 4 + 4 * Poll);
}

// What has arrived is taken in one read and the polls are answered from it: a burst, as
// RtMidi hands over a whole message, costs a read or two, not one a byte.
TEST_F(EmulatedMpuTest, ABurstOfInputIsTakenInOneRead) {
    enterUart();
    constexpr int Count = 200;
    for (int i = 0; i < Count; ++i)
        cable->arrivals.emplace_back(cable->time, static_cast<std::uint8_t>(i & 0x7F));
    const EmulatedMpuCounters before = mpu->counters();
    for (int i = 0; i < Count; ++i)
        ASSERT_EQ(i & 0x7F, mpuReceive()) << "byte " << i;
    EXPECT_LE(mpu->counters().streamReads - before.streamReads, 2);
    EXPECT_EQ(MpuNoByte, mpuReceive()); // and then the stream is looked at again
    EXPECT_TRUE(cable->arrivals.empty());
}

TEST_F(EmulatedMpuTest, ASilentInstrumentEndsAReadWithError14AfterOnePollWait) {
    cable->instrument = nullptr;
    EXPECT_FALSE(readTimbre(link, 1));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMpuNotResponding)}, boxes.texts());
    EXPECT_GE(cable->elapsed(), PollWait - Poll);
    EXPECT_LE(cable->elapsed(), PollWait + 13 * Byte);
    // The closing reset tried to get the connection back.
    EXPECT_EQ(1, cable->recoveries);
    cable->instrument = &instrument;
    boxes.clear();
    EXPECT_TRUE(readTimbre(link, 1));
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(EmulatedMpuTest, ALostDeviceShowsBusySoEveryExchangeEndsWithError10) {
    cable->isAlive = false;
    cable->aliveAfterRecovery = false;
    EXPECT_FALSE(readTimbre(link, 1));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMidiInit)}, boxes.texts());
    // Two readiness waits, no acknowledge wait: the reset was never written.
    EXPECT_GE(cable->elapsed(), 2 * PollWait - 2 * Poll);
    EXPECT_LE(cable->elapsed(), 2 * PollWait + 2 * Poll);
    EXPECT_EQ(Bytes{}, sentBytes());
    // Slept through from one recovery to the next, twice a second, not once a poll time:
    // a loaded machine that wakes late stretches a few waits, not twenty thousand.
    EXPECT_GE(cable->recoveries, 4);
    EXPECT_LE(mpu->counters().streamWaits, 20);

    // Plugged in again: the next exchange finds it.
    cable->aliveAfterRecovery = true;
    boxes.clear();
    EXPECT_TRUE(readTimbre(link, 1));
    EXPECT_TRUE(boxes.boxes().empty());
}

// The reset is written while a byte is still on the wire, so its acknowledge is due only
// when the wire is free; the cable goes away before that and is back at once.
TEST_F(EmulatedMpuTest, AResetDuringWhichTheStreamIsLostAndFoundIsStillAcknowledged) {
    ASSERT_NO_FATAL_FAILURE(enterUart());
    ASSERT_TRUE(mpuSendData(0xF8));
    const Duration before = cable->elapsed();
    cable->lostAt = cable->time + Poll / 2;
    EXPECT_TRUE(mpuReset());
    EXPECT_EQ(1, cable->recoveries);
    EXPECT_LE(cable->elapsed() - before, Byte + Poll);
}

TEST_F(EmulatedMpuTest, AStreamThatTakesNothingEndsASendWithError10) {
    cable->room = 0;
    EXPECT_FALSE(sendTimbre(link, 1));
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMidiInit)}, boxes.texts());
    EXPECT_LE(cable->elapsed(), PollWait);
    EXPECT_EQ(Bytes{}, sentBytes());
}

// The instrument went away and came back while the connection stayed up: only a
// recovery reaches it again. Silence in the driver's waits, a whole wait or the
// search's short ones added up, has the next reset make one, so that the exchange
// after them reaches the instrument.
struct SilenceRow {
    const char* name;
    void (*exchange)(const Link&);
};

class SilentExchange : public EmulatedMpuTest, public ::testing::WithParamInterface<SilenceRow> {};

TEST_P(SilentExchange, LeavesNothingThatKeepsTheNextExchangeFromTheInstrument) {
    cable->instrument = nullptr;
    cable->reachedAfterRecovery = &instrument;
    GetParam().exchange(link);
    boxes.clear();
    const Duration start = cable->elapsed();
    EXPECT_TRUE(readTimbre(link, 2));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(1, cable->recoveries);
    EXPECT_LT(cable->elapsed() - start, PollWait / 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SilentExchange,
    ::testing::Values(SilenceRow{"findInstrument",
                                 [](const Link& link) {
                                     std::uint8_t device = 0;
                                     EXPECT_EQ(SearchEnd::NoAnswer, searchInstrument(link, device));
                                 }},
                      SilenceRow{"midiRead", [](const Link& link) { readTimbre(link, 1); }}),
    [](const auto& row) { return std::string(row.param.name); });

// An answer after silent waits shows the connection working: nothing is made anew.
TEST_F(EmulatedMpuTest, AFindAnsweredAfterSilentIdsMakesNoNewConnection) {
    cable->instrument = &instrument;
    instrument.setDeviceId(24); // the ninth ID asked
    std::uint8_t device = 0;
    EXPECT_EQ(SearchEnd::Found, searchInstrument(link, device));
    EXPECT_EQ(24, device);
    EXPECT_EQ(0, cable->recoveries);
}

} // namespace
