// SPDX-License-Identifier: GPL-3.0-or-later
// End to end: the program's exchanges through a real backend to korva-instrument in a
// process of its own, over a pseudo-terminal (raw:) and over JACK's dummy driver
// (rtmidi:), checked byte for byte in the instrument's log and memory file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "files/backup_file.h"
#include "files/library_records.h"
#include "lib/lib_tool.h"
#include "midi/area_exchange.h"
#include "midi/backup_exchange.h"
#include "midi/exchange.h"
#include "midi/memory_exchange.h"
#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/instrument_areas.h"
#include "model/instrument_map.h"
#include "model/memory_order.h"
#include "model/packed_timbre.h"
#include "model/timbre_block.h"
#include "ports/ports.h"
#ifdef KORVA_HAVE_RTMIDI
#include "ports/rtmidi_port.h"
#endif
#include "midi/exclusive_io.h"
#include "ports/sim/virtual_instrument.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "support/peer_process.h"
#include "support/recorded_boxes.h"
#include "support/roland_bytes.h"
#include "support/temp_directory.h"

namespace {

// What the memory file holds after the memory timbres: the set-up area, patches, rhythm set-ups.
constexpr std::size_t BulkAreasSize =
    SetupAreaSize + PackedPatchSize * (1 + PatchCount) + PackedRhythmSize * (1 + RhythmSetupCount);

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Messages = std::vector<Bytes>;

constexpr std::uint8_t Device = 0x10; // the instrument's default, shown as 17
constexpr std::uint8_t Model = 0x2B;
constexpr int PartSize = 50;
constexpr int Parts = 6;
constexpr auto StartTimeout = 30s; // generous: a loaded machine, a sanitizer build
// The longest a failed exchange may take here; the README gives about 1 s (error 14)
// and 2 s (error 10).
constexpr auto FailureBound = 10s;

// Our own arithmetic, not the program's, for what must arrive.
std::uint8_t checksum(const Bytes& summed) {
    unsigned sum = 0;
    for (const std::uint8_t byte : summed)
        sum += byte;
    return static_cast<std::uint8_t>((128 - sum % 128) % 128);
}

Bytes message(std::uint8_t command, int part, std::uint8_t offset, const Bytes& payload) {
    Bytes summed = {0x10, static_cast<std::uint8_t>(0x10 + part - 1), offset};
    for (const std::uint8_t byte : payload)
        summed.push_back(byte);
    Bytes bytes = {0xF0, 0x41, Device, Model, command};
    for (const std::uint8_t byte : summed)
        bytes.push_back(byte);
    bytes.push_back(checksum(summed));
    bytes.push_back(0xF7);
    return bytes;
}

Bytes rq1(int part) {
    return message(0x11, part, 0x00, {0x00, 0x00, 0x32});
}

Bytes dt1(int part, int offset, const Bytes& data) {
    return message(0x12, part, static_cast<std::uint8_t>(offset), data);
}

Bytes memoryImage() {
    Bytes bytes;
    for (int part = 1; part <= Parts; ++part)
        for (int i = 0; i < PartSize; ++i)
            bytes.push_back(static_cast<std::uint8_t>((part * 37 + i * 5) & 0x7F));
    return bytes;
}

Bytes partOf(const Bytes& image, int part) {
    return Bytes(image.begin() + (part - 1) * PartSize, image.begin() + part * PartSize);
}

Bytes block() {
    return Bytes(std::begin(timbreBlock.bytes), std::end(timbreBlock.bytes));
}

// Messages as the instrument's log writes them, so that a difference reads as hex.
std::vector<std::string> hex(const Messages& messages) {
    std::vector<std::string> lines;
    for (const Bytes& message : messages) {
        std::string line;
        char byte[4];
        for (const std::uint8_t value : message) {
            std::snprintf(byte, sizeof byte, line.empty() ? "%02X" : " %02X", value);
            line += byte;
        }
        lines.push_back(line);
    }
    return lines;
}

// Whole lines only: a line being written is read on the next look.
Messages parseLog(const std::string& path) {
    const Bytes text = readFileBytes(path);
    std::string whole(text.begin(), text.end());
    whole.resize(whole.rfind('\n') + 1); // no line ended yet: npos + 1 is 0
    std::istringstream lines(whole);
    Messages messages;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream hex(line);
        Bytes bytes;
        for (unsigned byte; hex >> std::hex >> byte;)
            bytes.push_back(static_cast<std::uint8_t>(byte));
        messages.push_back(bytes);
    }
    return messages;
}

// The instrument logs a message once it has it whole, a little after the program sent it.
Messages waitForLog(const std::string& path, std::size_t count) {
    const auto deadline = Clock::now() + StartTimeout;
    Messages messages = parseLog(path);
    while (messages.size() < count && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        messages = parseLog(path);
    }
    return messages;
}

// JACK with the dummy driver under a name of its own, so that it never meets a user's
// server nor that of another run going on at the same time; started for the first JACK
// case, stopped when the test program ends (and killed by the kernel should the program
// crash).
//
// A period of 1024 frames (21 ms): run without realtime on a loaded machine, a client's
// cycle is often late. The server then resumes the clients for the next cycle over the
// late one, and the sender may run again, clearing its port buffer, before the receiver
// has read it: the message is lost (with 128 frames, 2.7 ms, about one exchange run in
// four loses a message under a dozen busy processes). A late cycle of 21 ms is rare.
// Synchronous mode (-S) would wait instead, but then a killed client stalls every cycle.
class JackServer : public ::testing::Environment {
  public:
    static bool ensure(std::string& error) {
        static bool started = false;
        if (started) return true;
        if (std::string(KORVA_JACKD).empty()) {
            error = "jackd not found (Debian: jackd2)";
            return false;
        }
        const std::string name = serverName();
        setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
        setenv("JACK_NO_START_SERVER", "1", 1);
        if (!process().start({KORVA_JACKD, "-n", name, "--no-realtime", "-d", "dummy", "-r",
                              "48000", "-p", "1024"},
                             error, true))
            return false;
        started = waitUntilServing(error);
        return started;
    }
    void TearDown() override {
        if (process().stop() == 0) return;
        // Killed rather than ended: its sockets and semaphores stay behind in /dev/shm.
        std::error_code ignored;
        const std::string mark = "_" + serverName() + "_";
        for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", ignored))
            if (entry.path().filename().string().find(mark) != std::string::npos)
                std::filesystem::remove_all(entry.path(), ignored);
    }

  private:
    // The process number alone may be another run's too (another PID namespace over the
    // same /dev/shm), so a random part follows.
    static const std::string& serverName() {
        static const std::string name = [] {
            char suffix[9];
            std::snprintf(suffix, sizeof suffix, "%08x", std::random_device()());
            return "korva-e2e-" + std::to_string(getpid()) + "-" + suffix;
        }();
        return name;
    }
    static PeerProcess& process() {
        static PeerProcess jackd;
        return jackd;
    }
    // Serving, or ended (its name taken, no room in JACK's registry of servers).
    static bool waitUntilServing(std::string& error) {
        const auto deadline = Clock::now() + StartTimeout;
        std::string why;
        while (process().running()) {
#ifdef KORVA_HAVE_RTMIDI
            if (rtMidiSystemReachable(RtMidiSystem::Jack, why)) return true;
#endif
            if (Clock::now() > deadline) break;
            std::this_thread::sleep_for(20ms);
        }
        error = "jackd -n " + serverName() + " did not start" + (why.empty() ? "" : ": " + why);
        return false;
    }
};

const auto* const jackEnvironment = ::testing::AddGlobalTestEnvironment(new JackServer);

enum class Transport { Pty, Jack };

std::string nameOf(const ::testing::TestParamInfo<Transport>& info) {
    return info.param == Transport::Pty ? "Pty" : "Jack";
}

class EndToEnd : public ::testing::TestWithParam<Transport> {
  protected:
    void SetUp() override {
        resetEditState();
        if (GetParam() == Transport::Jack) {
            std::string error;
            if (!JackServer::ensure(error)) GTEST_SKIP() << error;
        }
        writeFileBytes(memoryFile(), memoryImage());
    }
    void TearDown() override {
        setMpuPortIo(nullptr);
        port.reset();
        instrument.stop();
        resetEditState();
    }

    std::string memoryFile() const { return directory.path() + "/memory"; }
    std::string logFile() const { return directory.path() + "/received"; }

    // Started, or the test fails; every start appends to the same log.
    void startInstrument(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments = {KORVA_INSTRUMENT, "--memory", memoryFile(), "--log",
                                              logFile() + "." + std::to_string(starts++)};
        if (GetParam() == Transport::Pty)
            arguments.insert(arguments.end(), {"--pty", directory.path() + "/midi"});
        else
            arguments.insert(arguments.end(), {"--rtmidi", jackName, "--wait", "20"});
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        std::string error;
        ASSERT_TRUE(instrument.start(arguments, error)) << error;
        const std::string ready = instrument.waitForLine("ready ", StartTimeout);
        ASSERT_NE("", ready) << "korva-instrument did not start";
        midiPort = ready.substr(std::string("ready ").size());
    }

    // Another program's pseudo-terminal, made next: it takes the lowest free number.
    void startStranger(PeerProcess& stranger) {
        std::string error;
        ASSERT_TRUE(stranger.start(
            {KORVA_INSTRUMENT, "--pty", directory.path() + "/stranger", "--log", strangerLog()},
            error))
            << error;
        ASSERT_NE("", stranger.waitForLine("ready ", StartTimeout));
    }
    std::string strangerLog() const { return directory.path() + "/stranger.received"; }

    // JACK drops the ports of a client that went a little later; until then a new client of
    // the same name would be told apart by a suffix, and the old ports found first.
    void waitUntilJackPortsAreGone() {
        const auto deadline = Clock::now() + StartTimeout;
        const auto listed = [this] {
            for (const std::string& listedPort : listMidiPorts())
                if (listedPort.find(jackName) != std::string::npos) return true;
            return false;
        };
        while (listed() && Clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        ASSERT_FALSE(listed()) << "the ports of the instrument that went stay listed";
    }

    void connect() {
        std::string error;
        port = openMidiBackend(midiPort, error);
        ASSERT_NE(nullptr, port) << error;
        setMpuPortIo(port.get());
    }

    std::string log(int start) const { return logFile() + "." + std::to_string(start); }

    TempDirectory directory;
    PeerProcess instrument;
    std::string midiPort;
    std::unique_ptr<MpuPortIo> port;
    RecordedBoxes boxes;
    Link link{Model, Device, true};
    int starts = 0;
    // Each case's instrument has ports of its own, never those of the case before.
    std::string jackName = "korva-e2e-instrument-" + std::to_string(++cases);
    static inline int cases = 0;
};

TEST_P(EndToEnd, ExchangesArriveByteExactAndChangeTheInstrument) {
    ASSERT_NO_FATAL_FAILURE(startInstrument());
    ASSERT_NO_FATAL_FAILURE(connect());
    const Bytes image = memoryImage();

    ASSERT_TRUE(readTimbre(link, 3));
    EXPECT_EQ(partOf(image, 3), block());

    for (int i = 0; i < PartSize; ++i)
        timbreBlock.bytes[i] = static_cast<std::uint8_t>(0x7F - i);
    const Bytes sent = block();
    EXPECT_TRUE(sendTimbre(link, 5));

    timbreBlock.bytes[29] = 8;
    sendParameter(link, 2, 29);

    // The name commit of the Name/Tone panel with Auto-Send on: the packed name, then one
    // message per byte of it.
    link.closeWithReset = false;
    packName("E2E TIMBRE 1");
    const Bytes named = block();
    for (int offset = 0; offset < 2 * TimbreNameLength; ++offset)
        sendParameter(link, 2, offset);
    ASSERT_TRUE(readTimbre(link, 2));
    Bytes part2 = partOf(image, 2);
    std::copy(named.begin(), named.begin() + 2 * TimbreNameLength, part2.begin());
    part2[29] = 8;
    EXPECT_EQ(part2, block());
    EXPECT_TRUE(boxes.boxes().empty());

    Messages expected = {
        {0xF0, 0x41, 0x10, 0x2B, 0x11, 0x10, 0x12, 0x00, 0x00, 0x00, 0x32, 0x2C, 0xF7},
        dt1(5, 0, sent),
        {0xF0, 0x41, 0x10, 0x2B, 0x12, 0x10, 0x11, 0x1D, 0x08, 0x3A, 0xF7}};
    EXPECT_EQ(rq1(3), expected[0]);
    EXPECT_EQ(dt1(2, 29, {8}), expected[2]);
    for (int offset = 0; offset < 2 * TimbreNameLength; ++offset)
        expected.push_back(dt1(2, offset, {named[static_cast<std::size_t>(offset)]}));
    expected.push_back(rq1(2));
    EXPECT_EQ(hex(expected), hex(waitForLog(log(0), expected.size())));

    EXPECT_EQ(0, instrument.stop(StartTimeout));
    const Bytes saved = readFileBytes(memoryFile());
    // the memory timbres and the bulk areas follow
    ASSERT_EQ(image.size() + MemoryAreaSize + BulkAreasSize, saved.size());
    EXPECT_EQ(sent, partOf(saved, 5));
    EXPECT_EQ(part2, partOf(saved, 2));
    EXPECT_EQ(partOf(image, 1), partOf(saved, 1));
}

TEST_P(EndToEnd, ASilentInstrumentEndsAReadWithError14InTimeAndSendsStillGo) {
    ASSERT_NO_FATAL_FAILURE(startInstrument({"--silent"}));
    ASSERT_NO_FATAL_FAILURE(connect());
    std::memset(timbreBlock.bytes, 0x22, TimbreSize);
    const auto start = Clock::now();
    EXPECT_FALSE(readTimbre(link, 1));
    EXPECT_LT(Clock::now() - start, FailureBound);
    EXPECT_EQ(std::vector<std::string>{errorText(ErrMpuNotResponding)}, boxes.texts());
    EXPECT_EQ(Bytes(TimbreSize, 0x22), block());

    boxes.clear();
    EXPECT_TRUE(sendTimbre(link, 1));
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(hex({rq1(1), dt1(1, 0, Bytes(TimbreSize, 0x22))}), hex(waitForLog(log(0), 2)));
}

TEST_P(EndToEnd, AnInstrumentThatWentAwayEndsTheExchangeInTimeAndIsFoundAgain) {
    ASSERT_NO_FATAL_FAILURE(startInstrument());
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_TRUE(readTimbre(link, 1));

    instrument.kill();
    // The number of the pseudo-terminal that went away goes to whoever makes the next one,
    // here a stranger that must never be spoken to.
    PeerProcess stranger;
    if (GetParam() == Transport::Pty) {
        // A look at the data port, as a reset's first step makes: the loss is seen, and the
        // number is free. (A status poll would count as one of the next exchange's.)
        port->readData();
        ASSERT_NO_FATAL_FAILURE(startStranger(stranger));
    }
    const auto start = Clock::now();
    EXPECT_FALSE(readTimbre(link, 1));
    EXPECT_LT(Clock::now() - start, FailureBound);
    // A device file that went away shows as an interface that never gets ready; JACK
    // ports that went away just leave the instrument silent.
    const int error = GetParam() == Transport::Pty ? ErrMidiInit : ErrMpuNotResponding;
    EXPECT_EQ(std::vector<std::string>{errorText(error)}, boxes.texts());
    if (GetParam() == Transport::Pty) {
        EXPECT_EQ(0, stranger.stop(StartTimeout));
        EXPECT_EQ(Messages{}, parseLog(strangerLog()));
    }

    boxes.clear();
    if (GetParam() == Transport::Jack) {
        ASSERT_NO_FATAL_FAILURE(waitUntilJackPortsAreGone());
    }
    ASSERT_NO_FATAL_FAILURE(startInstrument());
    EXPECT_TRUE(readTimbre(link, 4));
    EXPECT_EQ(partOf(memoryImage(), 4), block());
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_P(EndToEnd, MemoryTimbresAreReadWholeAndPerTimbreAndWrittenByteExact) {
    // Over JACK about one reply in a hundred goes missing (a plain part read loses them as
    // well: 2 of 200 here), which 64 or 128 answers in a row would meet too often.
    if (GetParam() == Transport::Jack) GTEST_SKIP() << "replies go missing over JACK";
    ASSERT_NO_FATAL_FAILURE(startInstrument());
    ASSERT_NO_FATAL_FAILURE(connect());
    const VirtualInstrument::MemoryArea demo = VirtualInstrument().memoryArea();
    const auto areaOf = [](const PackedTimbre* timbres) {
        Bytes bytes;
        for (int slot = 0; slot < MemoryTimbreCount; ++slot)
            bytes.insert(bytes.end(), std::begin(timbres[slot].bytes),
                         std::end(timbres[slot].bytes));
        return bytes;
    };
    const MemoryRequest requests[] = {MemoryRequest::WholeArea, MemoryRequest::PerTimbre};
    for (const MemoryRequest request : requests) {
        PackedTimbre timbres[MemoryTimbreCount] = {};
        ASSERT_EQ(ExchangeEnd::Done, readMemoryTimbres(link, timbres, request))
            << ::testing::PrintToString(boxes.texts());
        EXPECT_EQ(Bytes(demo.begin(), demo.end()), areaOf(timbres));
    }
    PackedTimbre written[2];
    std::fill(std::begin(written[0].bytes), std::end(written[0].bytes), 0x03);
    std::fill(std::begin(written[1].bytes), std::end(written[1].bytes), 0x0C);
    ASSERT_EQ(ExchangeEnd::Done, writeMemoryTimbres(link, written, 126, 2));
    EXPECT_TRUE(boxes.boxes().empty());

    const auto memoryMessage = [](std::uint8_t command, int at, const Bytes& payload) {
        return rolandExclusive(command, memoryAddress(at), payload, Device, Model);
    };
    Messages expected = {memoryMessage(0x11, 0, {0x00, 0x40, 0x00})};
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        expected.push_back(memoryMessage(0x11, slot * 64, {0x00, 0x00, 0x40}));
    expected.push_back(memoryMessage(0x12, 126 * 64, Bytes(64, 0x03)));
    expected.push_back(memoryMessage(0x12, 127 * 64, Bytes(64, 0x0C)));
    EXPECT_EQ(hex(expected), hex(waitForLog(log(0), expected.size())));

    EXPECT_EQ(0, instrument.stop());
    const Bytes saved = readFileBytes(memoryFile());
    ASSERT_EQ(memoryImage().size() + MemoryAreaSize + BulkAreasSize, saved.size());
    Bytes area(demo.begin(), demo.end());
    std::fill(area.end() - 128, area.end() - 64, 0x03);
    std::fill(area.end() - 64, area.end(), 0x0C);
    EXPECT_EQ(area,
              Bytes(saved.begin() + static_cast<long>(memoryImage().size()),
                    saved.begin() + static_cast<long>(memoryImage().size()) + MemoryAreaSize));
}

// Over JACK the instrument also loses one answering message in seven, as a loaded server
// or a cheap interface does: what is missing is asked again and the backup still comes
// whole, byte for byte.
TEST_P(EndToEnd, TheWholeInstrumentIsBackedUpAndRestoredByteExact) {
    const bool lossy = GetParam() == Transport::Jack;
    ASSERT_NO_FATAL_FAILURE(startInstrument(lossy ? std::vector<std::string>{"--drop-every", "7"}
                                                  : std::vector<std::string>{}));
    ASSERT_NO_FATAL_FAILURE(connect());
    ExchangeTally tally;
    link.tally = &tally;
    MidiBytes first;
    ASSERT_EQ(ExchangeEnd::Done, backUpInstrument(link, first))
        << ::testing::PrintToString(boxes.texts());
    // Another patch 3, set-up area and rhythm set-up 2, then the backup back over them.
    const Bytes changed(160, 0x09);
    ASSERT_TRUE(openLink(link));
    ASSERT_EQ(ExchangeEnd::Done,
              writeRun(link, sysexAddress(0x03, 0x02, 0x40), changed.data(), 160));
    ASSERT_EQ(ExchangeEnd::Done,
              writeRun(link, sysexAddress(0x00, 0x00, 0x00), changed.data(), 16));
    mpuReset();
    const RestoreReport report =
        restoreInstrument(link, readBackup(first, Model).image, RestorePacing{});
    EXPECT_EQ(ExchangeEnd::Done, report.end) << ::testing::PrintToString(boxes.texts());
    EXPECT_TRUE(report.mismatched.empty()) << ::testing::PrintToString(report.mismatched);
    MidiBytes second;
    ASSERT_EQ(ExchangeEnd::Done, backUpInstrument(link, second));
    if (lossy) {
        // The answers come in another order when some were asked again: the bytes held
        // are what must be the same, every one of them.
        const BackupImage before = readBackup(first, Model).image;
        const BackupImage after = readBackup(second, Model).image;
        for (int area = 0; area < BackupAreaCount; ++area) {
            const auto& held = before.areas[static_cast<std::size_t>(area)].held;
            EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](bool b) { return b; }));
            EXPECT_EQ(before.areas[static_cast<std::size_t>(area)].bytes,
                      after.areas[static_cast<std::size_t>(area)].bytes);
        }
        EXPECT_GT(tally.askedAgain, 0);
        // At the instrument: the twelve requests of the three reads and every one sent again.
        const auto requests = [](const Messages& log) {
            return std::count_if(log.begin(), log.end(),
                                 [](const Bytes& m) { return m.size() == 13 && m[4] == 0x11; });
        };
        EXPECT_EQ(12 + tally.askedAgain, requests(waitForLog(log(0), 1)));
        return;
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(0, tally.askedAgain);

    // At the instrument: the four requests, the two changes, the backup's own messages as
    // they came, the four requests of the read-back, the four of the second backup.
    const Messages requests = {
        rolandExclusive(0x11, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x10}, Device, Model),
        rolandExclusive(0x11, {0x02, 0x00, 0x00}, {0x00, 0x40, 0x00}, Device, Model),
        rolandExclusive(0x11, {0x03, 0x00, 0x00}, {0x00, 0x50, 0x00}, Device, Model),
        rolandExclusive(0x11, {0x05, 0x00, 0x00}, {0x00, 0x31, 0x00}, Device, Model)};
    Messages expected = requests;
    expected.push_back(rolandExclusive(0x12, {0x03, 0x02, 0x40}, Bytes(128, 0x09), Device, Model));
    expected.push_back(rolandExclusive(0x12, {0x03, 0x03, 0x40}, Bytes(32, 0x09), Device, Model));
    expected.push_back(rolandExclusive(0x12, {0x00, 0x00, 0x00}, Bytes(16, 0x09), Device, Model));
    for (auto at = first.begin(); at != first.end();) {
        const auto end = std::find(at, first.end(), 0xF7) + 1;
        expected.emplace_back(at, end);
        at = end;
    }
    for (int round = 0; round < 2; ++round)
        expected.insert(expected.end(), requests.begin(), requests.end());
    EXPECT_EQ(hex(expected), hex(waitForLog(log(0), expected.size())));
    EXPECT_EQ(4u + 3u + 194u + 8u, expected.size());
}

// korva-lib's gap between messages: the settings file's midi-gap, unless --midi-gap says
// otherwise. Writing the patch edit buffer is two DT1s and the read-back's request.
TEST_P(EndToEnd, TheSettingsGapPacesKorvaLibUnlessTheCommandLineSaysOtherwise) {
    if (GetParam() == Transport::Jack) GTEST_SKIP() << "the pseudo-terminal shows it";
    ASSERT_NO_FATAL_FAILURE(startInstrument());
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = config ? config : "";
    setenv("XDG_CONFIG_HOME", directory.path().c_str(), 1);
    std::filesystem::create_directories(directory.path() + "/korva");
    std::FILE* settings = std::fopen((directory.path() + "/korva/korva.conf").c_str(), "w");
    ASSERT_NE(nullptr, settings);
    std::fputs("midi-gap = 500\n", settings);
    std::fclose(settings);
    const std::string file = directory.path() + "/edit.syx";
    const auto korvaLib = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "korva-lib");
        arguments.insert(arguments.end(), {file, "--midi", midiPort});
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(0, runKorvaLib(static_cast<int>(argv.size()), argv.data(), out, err, false));
        std::fclose(out);
        std::fclose(err);
        resetEditState();
        return std::chrono::steady_clock::now() - start;
    };
    korvaLib({"patch-edit-read"});
    EXPECT_GE(korvaLib({"patch-edit-write"}), 1000ms);
    EXPECT_LT(korvaLib({"patch-edit-write", "--midi-gap", "0"}), 1000ms);
    config ? setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
}

// The patches follow their timbres through korva-lib, checked in the instrument's memory
// file: a library sorted by name written with --update-patches, then slots 1 and 3 swapped.
// Every part of every patch plays the sound it played before; nothing else of a patch moved.
TEST_P(EndToEnd, KorvaLibKeepsWhatThePatchesPlayThroughASortedWriteAndAnArrangement) {
    if (GetParam() == Transport::Jack) GTEST_SKIP() << "the pseudo-terminal shows it";
    ASSERT_NO_FATAL_FAILURE(startInstrument());
    const auto korvaLib = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "korva-lib");
        arguments.insert(arguments.end(), {"--midi", midiPort, "--midi-gap", "0"});
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        const int status = runKorvaLib(static_cast<int>(argv.size()), argv.data(), out, err, false);
        std::rewind(err);
        std::string said;
        for (int c; (c = std::fgetc(err)) != EOF;)
            said += static_cast<char>(c);
        std::fclose(out);
        std::fclose(err);
        resetEditState();
        return std::make_pair(status, said);
    };
    const std::string memory = directory.path() + "/MEMORY.TMB";
    const std::string sorted = directory.path() + "/SORTED.TMB";
    ASSERT_EQ(0, korvaLib({"read-memory", memory}).first);
    std::vector<LibraryEntry> records;
    std::string error;
    ASSERT_TRUE(readLibraryRecords(memory, records, error)) << error;
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return std::strcmp(a.name, b.name) < 0; });
    ASSERT_TRUE(writeNewLibrary(sorted, records, error)) << error;
    const auto stopped = korvaLib({"write-memory", sorted});
    EXPECT_EQ(1, stopped.first);
    EXPECT_NE(std::string::npos, stopped.second.find("The write moves ")) << stopped.second;
    ASSERT_EQ(0, korvaLib({"write-memory", sorted, "--update-patches"}).first);
    const auto arranged = korvaLib({"arrange-memory", "1:3", "3:1"});
    ASSERT_EQ(0, arranged.first) << arranged.second;
    EXPECT_EQ(0, instrument.stop(StartTimeout));

    const Bytes saved = readFileBytes(memoryFile());
    ASSERT_EQ(memoryImage().size() + MemoryAreaSize + BulkAreasSize, saved.size());
    const auto timbreAt = [&saved](int slot) {
        PackedTimbre timbre{};
        std::copy_n(saved.begin() + static_cast<long>(memoryImage().size()) + slot * 64, 64,
                    timbre.bytes);
        return timbre;
    };
    const long patchesAt =
        static_cast<long>(memoryImage().size()) + MemoryAreaSize + SetupAreaSize + PackedPatchSize;
    const std::vector<PackedPatch> before =
        patchesOf(VirtualInstrument::demoBulkArea(BulkKind::PatchMemory));
    const std::vector<PackedPatch> after = patchesOf(std::vector<std::uint8_t>(
        saved.begin() + patchesAt, saved.begin() + patchesAt + PatchCount * PackedPatchSize));
    int moved = 0;
    for (int patch = 0; patch < PatchCount; ++patch)
        for (int part = 1; part <= PartAreaCount; ++part) {
            const int was = partTimbre(before[static_cast<std::size_t>(patch)], part);
            const int is = partTimbre(after[static_cast<std::size_t>(patch)], part);
            moved += was != is ? 1 : 0;
            EXPECT_TRUE(sameSound(VirtualInstrument::demoMemoryTimbre(was), timbreAt(is)))
                << "patch " << patch + 1 << " part " << part;
        }
    EXPECT_GT(moved, 0);
    for (int patch = 0; patch < PatchCount; ++patch) {
        PackedPatch kept = after[static_cast<std::size_t>(patch)];
        for (int part = 1; part <= PartAreaCount; ++part)
            setPatchPartValue(
                kept, part, PatchPartFields[0],
                static_cast<unsigned>(partTimbre(before[static_cast<std::size_t>(patch)], part)));
        EXPECT_TRUE(std::equal(std::begin(kept.nibbles), std::end(kept.nibbles),
                               before[static_cast<std::size_t>(patch)].nibbles))
            << "patch " << patch + 1;
    }
    std::swap(records[0], records[2]);
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        const PackedTimbre record = packTimbre(records[static_cast<std::size_t>(slot)].block);
        EXPECT_TRUE(sameSound(record, timbreAt(slot)) && sameName(record, timbreAt(slot)))
            << "slot " << slot + 1;
    }
}

std::vector<Transport> transports() {
    std::vector<Transport> all = {Transport::Pty};
#ifdef KORVA_HAVE_RTMIDI
    all.push_back(Transport::Jack);
#endif
    return all;
}

INSTANTIATE_TEST_SUITE_P(Over, EndToEnd, ::testing::ValuesIn(transports()), nameOf);

} // namespace
