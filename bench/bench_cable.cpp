// SPDX-License-Identifier: GPL-3.0-or-later
// Wall time of the exchanges through the real backends to korva-instrument, which answers
// at the pace of a MIDI cable, over a pseudo-terminal and over JACK's dummy driver; each
// as a ratio to the time the same bytes and gaps take on a cable at 31,250 baud, and its
// processor time against a floor measured in the same run: a client that writes each
// message whole, sleeps for its cable time and reads answers as they come.
//
// Every run checks what its exchange brought back against what the instrument holds, and
// at the end the instrument's memory file against what was sent; a run faster than the
// cable cannot have happened. Either is a failure, not a figure.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench.h"
#include "bench_cable_rows.h"
#include "files/backup_file.h"
#include "instrument/instrument_memory.h"
#include "midi/backup_exchange.h"
#include "midi/memory_exchange.h"
#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/instrument_map.h"
#include "model/roland_message.h"
#include "model/timbre_block.h"
#include "ports/emulated_mpu.h"
#include "ports/ports.h"
#include "ports/raw_midi.h"
#include "program/edit_state.h"
#include "support/peer_process.h"
#ifdef KORVA_HAVE_RTMIDI
#include "ports/rtmidi_port.h"
#endif

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int Runs = 20;
constexpr int MemoryRuns = 3;
constexpr auto Pause = 100ms; // between runs, so that no gap is owed to the run before
constexpr int WholeDt1Bytes = 60;
constexpr int AwaitedReplyBytes = WholeDt1Bytes - 2; // a read waits not for checksum and F7
constexpr int ParameterDt1Bytes = 11;
constexpr int NameMessages = 2 * TimbreNameLength;
constexpr Link AutoSendLink{Model, Device, false}; // as a panel sends with Auto-Send on
constexpr int BenchPart = 2;

BenchData benchData(int seed) {
    BenchData data;
    for (int i = 0; i < TimbreSize; ++i)
        data.part[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((seed + 3 * i) & 0x3F);
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        for (int i = 0; i < PackedTimbreSize; ++i)
            data.memory[slot].bytes[i] =
                static_cast<std::uint8_t>((seed + slot * 7 + i * 3) & 0x0F);
    return data;
}

SysexAddress partAddress(int offset = 0) {
    return areaAddress(AreaKind::PartParameters, BenchPart - 1, offset);
}

// Null with a failure when the port given is one the floor client cannot open.
std::unique_ptr<MidiStream> openFloorStream(const std::string& midiPort, std::string& error) {
    if (midiPort.rfind("raw:", 0) == 0) return RawMidiStream::open(midiPort.substr(4), error);
#ifdef KORVA_HAVE_RTMIDI
    if (midiPort.rfind("rtmidi:", 0) == 0) return openRtMidiStream(midiPort.substr(7), error);
#endif
    error = "no floor client for " + midiPort;
    return nullptr;
}

// Each message whole, then a sleep for its cable time (and the gap before the next), or
// its answer taken in blocks as it comes. False when the stream failed or an answer fell
// short.
bool runFloor(MidiStream& stream, const Floor& steps) {
    std::array<std::uint8_t, 4096> buffer;
    while (stream.receive(buffer) > 0) {}
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const FloorStep& step = steps[i];
        const auto start = Clock::now();
        for (std::size_t sent = 0; sent < step.message.size();) {
            const std::size_t taken = stream.send(std::span(step.message).subspan(sent));
            if (taken == 0 && !stream.alive()) return false;
            if (taken == 0) std::this_thread::sleep_for(1ms);
            sent += taken;
        }
        if (step.answer == 0) {
            const bool last = i + 1 == steps.size();
            std::this_thread::sleep_until(
                start + MidiByteTime * step.message.size() +
                (last ? 0ms : std::chrono::milliseconds(DefaultSysexGapMs)));
            continue;
        }
        auto deadline = Clock::now() + 2s;
        for (std::size_t got = 0; got < step.answer;) {
            const std::size_t count =
                stream.receive(std::span(buffer).first(std::min(buffer.size(), step.answer - got)));
            got += count;
            if (count > 0) {
                deadline = Clock::now() + 2s; // an answer of many messages takes its time
                continue;
            }
            if (Clock::now() >= deadline || !stream.alive()) return false;
            stream.waitForInput(deadline);
        }
    }
    return true;
}

struct RunFigures {
    std::vector<double> wall, cpu; // ms
    std::vector<long> switches;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Run> RunFigures timeRuns(int runs, Run run) {
    RunFigures figures;
    for (int i = 0; i < runs; ++i) {
        std::this_thread::sleep_for(Pause);
        const auto start = Clock::now();
        const CpuUse before = cpuUse();
        run(i);
        const CpuUse after = cpuUse();
        figures.cpu.push_back((after.seconds - before.seconds) * 1e3);
        figures.wall.push_back(Milliseconds(Clock::now() - start).count());
        figures.switches.push_back(after.switches - before.switches);
    }
    return figures;
}

// The floor of every row, with a stream of its own opened before KORVA's port is.
std::vector<double> measureFloors(const std::string& over, const std::string& midiPort,
                                  const std::vector<CableRow>& rows) {
    std::vector<double> floors(rows.size(), 0);
    std::string error;
    const std::unique_ptr<MidiStream> stream = openFloorStream(midiPort, error);
    if (!stream) {
        benchFailed((over + " floor").c_str(), error.c_str());
        return floors;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string what = over + " floor of " + rows[r].what;
        const RunFigures figures = timeRuns(rows[r].runs, [&](int run) {
            if (!runFloor(*stream, rows[r].floor))
                benchFailed(what.c_str(),
                            ("run " + std::to_string(run + 1) + " fell short").c_str());
        });
        floors[r] = median(figures.cpu);
    }
    return floors;
}

void measureRow(const std::string& over, const CableRow& row, double floor,
                const EmulatedMpu& mpu) {
    const std::string what = over + " " + row.what;
    const EmulatedMpuCounters before = mpu.counters();
    const int askedBefore = benchTally.askedAgain;
    const RunFigures figures = timeRuns(row.runs, [&](int run) {
        if (const char* wrong = row.exchange())
            benchFailed(what.c_str(), ("run " + std::to_string(run + 1) + ": " + wrong).c_str());
    });
    const double fastest = *std::min_element(figures.wall.begin(), figures.wall.end());
    if (fastest < row.cableTime.count())
        benchFailed(what.c_str(), ("a run took " + std::to_string(fastest) + " ms, less than the " +
                                   std::to_string(row.cableTime.count()) +
                                   " ms of the cable: it cannot have happened")
                                      .c_str());
    const double wall = median(figures.wall);
    const double cpu = median(figures.cpu);
    std::vector<double> switches(figures.switches.begin(), figures.switches.end());
    const auto perRun = [&](long EmulatedMpuCounters::*counter) {
        return (mpu.counters().*counter - before.*counter) / row.runs;
    };
    std::printf(
        "%-17s %-32s %8.2f ms median %8.2f ms worst  cable %8.2f ms  ratio %.3f  "
        "CPU %7.2f ms  floor %6.2f ms  ratio %5.1f  switches %5.0f  "
        "stream sends %5ld reads %5ld waits %5ld  asked again %4d\n",
        over.c_str(), row.what, wall, *std::max_element(figures.wall.begin(), figures.wall.end()),
        row.cableTime.count(), wall / row.cableTime.count(), cpu, floor,
        floor > 0 ? cpu / floor : 0.0, median(switches), perRun(&EmulatedMpuCounters::streamSends),
        perRun(&EmulatedMpuCounters::streamReads), perRun(&EmulatedMpuCounters::streamWaits),
        (benchTally.askedAgain - askedBefore) / row.runs);
    std::fflush(stdout);
}

const char* checkPart(const BenchData& expected) {
    return std::equal(expected.part.begin(), expected.part.end(), timbreBlock.bytes)
               ? nullptr
               : "the timbre read is not the one the instrument holds";
}

const char* checkMemory(ExchangeEnd end, const PackedTimbre* read, const BenchData& expected) {
    if (end != ExchangeEnd::Done) return "the exchange failed";
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        if (!std::equal(read[slot].bytes, read[slot].bytes + PackedTimbreSize,
                        expected.memory[slot].bytes))
            return "a memory timbre read is not the one the instrument holds";
    return nullptr;
}

// The whole instrument, last: backed up with four requests (answered in 194 DT1s of at
// most 128 data bytes), that backup restored in as many DT1s with the gap between them
// (no settle time), then restored and read back slot by slot. The backup must hold the
// memory timbres the rows before wrote; a restore of it changes nothing the instrument's
// memory file is checked for.
void addBackupRows(const BenchData& data, std::vector<CableRow>& rows) {
    static MidiBytes dump;
    Floor readFloor;
    int messages = 0;
    for (const BackupAreaInfo& area : BackupAreaTable) {
        const int areaMessages = (backupAreaBytes(area) + MaxDumpDataBytes - 1) / MaxDumpDataBytes;
        readFloor.push_back(
            {rq1Message(Device, Model, area.first, backupAreaBytes(area)),
             static_cast<std::size_t>(backupAreaBytes(area) + areaMessages * Dt1Head)});
        messages += areaMessages;
    }
    const int dumpBytes = backupTotalBytes() + messages * Dt1Head;
    const Milliseconds readCable = cable(BackupAreaCount * Rq1Bytes + dumpBytes, 0);
    const Milliseconds writeCable = cable(dumpBytes, messages - 1);
    rows.push_back({"backup (4 RQ1, 194 DT1)", readCable, 1,
                    [&data] {
                        if (backUpInstrument(BenchLink, dump) != ExchangeEnd::Done)
                            return "the backup failed";
                        const BackupContents contents = readBackup(dump, Model);
                        const auto& timbres = contents.image.areas[1].bytes;
                        for (int slot = 0; slot < MemoryTimbreCount; ++slot)
                            if (!std::equal(data.memory[slot].bytes,
                                            data.memory[slot].bytes + PackedTimbreSize,
                                            timbres.begin() + slot * PackedTimbreSize))
                                return "the backup's timbres are not the instrument's";
                        return static_cast<const char*>(nullptr);
                    },
                    readFloor});
    // The floor writes the same sizes with other bytes, before any row runs.
    Floor writeFloor;
    for (const BackupAreaInfo& area : BackupAreaTable) {
        const std::vector<std::uint8_t> other(static_cast<std::size_t>(backupAreaBytes(area)),
                                              0x05);
        for (int at = 0; at < backupAreaBytes(area); at += MaxDumpDataBytes)
            writeFloor.push_back(
                {dt1Message(Device, Model, area.first + static_cast<SysexAddress>(at),
                            other.data() + at,
                            std::min(MaxDumpDataBytes, backupAreaBytes(area) - at)),
                 0});
    }
    rows.push_back(
        {"restore (194 DT1)", writeCable, 1,
         [] {
             if (dump.empty()) return "no backup to restore";
             // The sending half; the read-back is not reached.
             const RestoreReport report =
                 restoreInstrument(BenchLink, readBackup(dump, Model).image, RestorePacing{},
                                   [](int done, int total) { return done < total / 2; });
             return report.end == ExchangeEnd::Cancelled ? nullptr : "the sending failed";
         },
         writeFloor});
    Floor verifyFloor = writeFloor;
    verifyFloor.insert(verifyFloor.end(), readFloor.begin(), readFloor.end());
    rows.push_back({"restore + verify", writeCable + readCable + cable(0, 1), 1,
                    [] {
                        if (dump.empty()) return "no backup to restore";
                        const RestoreReport report = restoreInstrument(
                            BenchLink, readBackup(dump, Model).image, RestorePacing{});
                        if (report.end != ExchangeEnd::Done) return "the restore failed";
                        return report.mismatched.empty() ? nullptr : "a slot read back otherwise";
                    },
                    verifyFloor});
}

// The rows in the order that lets each check the one before: the send and the name
// commit by the read, the memory write by the memory reads.
std::vector<CableRow> cableRows(const BenchData& data, const BenchData& other) {
    static PackedTimbre read[MemoryTimbreCount];
    std::vector<CableRow> rows;
    // The send leaves the other name, so that the read shows what the name commit did.
    rows.push_back({"Midi Send (60-byte DT1)",
                    cable(WholeDt1Bytes, 0),
                    Runs,
                    [&data, &other] {
                        std::copy(data.part.begin(), data.part.end(), timbreBlock.bytes);
                        std::copy_n(other.part.begin(), NameMessages, timbreBlock.bytes);
                        return sendTimbre(BenchLink, BenchPart) ? nullptr : "the exchange failed";
                    },
                    {{dt1Message(Device, Model, partAddress(), other.part.data(), TimbreSize)}}});
    Floor nameFloor;
    for (int offset = 0; offset < NameMessages; ++offset)
        nameFloor.push_back({dt1Message(Device, Model, partAddress(offset),
                                        &other.part[static_cast<std::size_t>(offset)], 1)});
    rows.push_back({"name commit (24 x DT1)",
                    cable(NameMessages * ParameterDt1Bytes, NameMessages - 1), Runs,
                    [&data] {
                        std::copy(data.part.begin(), data.part.end(), timbreBlock.bytes);
                        for (int offset = 0; offset < NameMessages; ++offset)
                            sendParameter(AutoSendLink, BenchPart, offset);
                        return nullptr; // what the instrument took, the read shows
                    },
                    nameFloor});
    rows.push_back({"Midi Read (RQ1 + 58 of the DT1)",
                    cable(Rq1Bytes + AwaitedReplyBytes, 0),
                    Runs,
                    [&data] {
                        std::fill(timbreBlock.bytes, timbreBlock.bytes + TimbreSize, 0x7F);
                        return readTimbre(BenchLink, BenchPart) ? checkPart(data)
                                                                : "the exchange failed";
                    },
                    {{rq1Message(Device, Model, partAddress(), TimbreSize), WholeDt1Bytes}},
                    true});
    Floor writeFloor;
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        writeFloor.push_back({dt1Message(Device, Model, areaAddress(AreaKind::MemoryTimbre, slot),
                                         other.memory[slot].bytes, PackedTimbreSize)});
    rows.push_back({"memory write (128 x DT1)",
                    cable(MemoryTimbreCount * (Dt1Head + PackedTimbreSize), MemoryTimbreCount - 1),
                    MemoryRuns,
                    [&data] {
                        return writeMemoryTimbres(BenchLink, data.memory, 0, MemoryTimbreCount) ==
                                       ExchangeEnd::Done
                                   ? nullptr
                                   : "the exchange failed";
                    },
                    writeFloor});
    // What reading every written slot back costs on top: one RQ1 and its answer a timbre.
    std::vector<SlotTimbre> writes;
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        writes.push_back({slot, data.memory[slot]});
    Floor verifyFloor = writeFloor;
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        verifyFloor.push_back(
            {rq1Message(Device, Model, areaAddress(AreaKind::MemoryTimbre, slot), PackedTimbreSize),
             Dt1Head + PackedTimbreSize});
    rows.push_back({"memory write + verify",
                    cable(MemoryTimbreCount * (Dt1Head + PackedTimbreSize), MemoryTimbreCount - 1) +
                        cable(MemoryTimbreCount * (Rq1Bytes + Dt1Head + PackedTimbreSize), 0),
                    MemoryRuns,
                    [writes] {
                        std::vector<int> notTaken;
                        if (writeMemorySlots(BenchLink, writes) != ExchangeEnd::Done ||
                            verifyMemorySlots(BenchLink, writes, VerifyCompare::EveryBit,
                                              notTaken) != ExchangeEnd::Done)
                            return "the exchange failed";
                        return notTaken.empty() ? nullptr : "a slot read back differs";
                    },
                    verifyFloor});
    constexpr int AnswerMessages = MemoryAreaSize / MaxDumpDataBytes;
    rows.push_back(
        {"memory read, one request",
         cable(Rq1Bytes + AnswerMessages * (Dt1Head + MaxDumpDataBytes), 0),
         MemoryRuns,
         [&data] {
             std::memset(read, 0x7F, sizeof read);
             return checkMemory(readMemoryTimbres(BenchLink, read, MemoryRequest::WholeArea), read,
                                data);
         },
         {{rq1Message(Device, Model, areaAddress(AreaKind::MemoryTimbre, 0), MemoryAreaSize),
           static_cast<std::size_t>(AnswerMessages * (Dt1Head + MaxDumpDataBytes))}}});
    Floor perTimbreFloor;
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        perTimbreFloor.push_back(
            {rq1Message(Device, Model, areaAddress(AreaKind::MemoryTimbre, slot), PackedTimbreSize),
             Dt1Head + PackedTimbreSize});
    rows.push_back(
        {"memory read, a request a timbre",
         // the gap before each request passes while the answer before it comes in
         cable(MemoryTimbreCount * (Rq1Bytes + Dt1Head + PackedTimbreSize), 0), MemoryRuns,
         [&data] {
             std::memset(read, 0x7F, sizeof read);
             return checkMemory(readMemoryTimbres(BenchLink, read, MemoryRequest::PerTimbre), read,
                                data);
         },
         perTimbreFloor});
    addBackupRows(data, rows);
    addFollowRow(data, rows);
    return rows;
}

// What the instrument saved at its end is what KORVA's exchanges left.
void checkInstrumentMemory(const std::string& over, const std::string& file,
                           const BenchData& data) {
    VirtualInstrument saved;
    std::string error;
    if (!loadInstrumentMemory(saved, file, error)) {
        benchFailed((over + " instrument memory").c_str(), error.c_str());
        return;
    }
    if (!std::equal(data.part.begin(), data.part.end(), saved.part(BenchPart).begin()))
        benchFailed((over + " instrument memory").c_str(), "part 2 is not what was sent");
    if (const char* wrong = followedMemoryWrong(data, saved))
        benchFailed((over + " instrument memory").c_str(), wrong);
}

// lossy: the instrument loses answers; the floors, which wait for every answer, are not
// measured, and the rows that cannot complete what was lost are left out.
void benchPort(const std::string& over, const std::string& midiPort, bool lossy) {
    const BenchData data = benchData(1);
    const BenchData other = benchData(5);
    resetEditState();
    std::vector<CableRow> rows = cableRows(data, other);
    if (lossy) std::erase_if(rows, [](const CableRow& row) { return row.eachAnswerAlone; });
    const std::vector<double> floors =
        lossy ? std::vector<double>(rows.size(), 0) : measureFloors(over, midiPort, rows);
    std::string error;
    std::unique_ptr<MpuPortIo> port = openMidiBackend(midiPort, error);
    const auto* mpu = dynamic_cast<const EmulatedMpu*>(port.get());
    if (!mpu) {
        benchFailed(over.c_str(), port ? "not an emulated interface" : error.c_str());
        return;
    }
    setMpuPortIo(port.get());
    for (std::size_t r = 0; r < rows.size(); ++r)
        measureRow(over, rows[r], floors[r], *mpu);
    setMpuPortIo(nullptr);
    resetEditState();
}

bool startInstrument(PeerProcess& instrument, std::vector<std::string> arguments,
                     const std::string& memoryFile, std::string& midiPort) {
    VirtualInstrument fresh;
    std::string error;
    if (!saveInstrumentMemory(fresh, memoryFile, error)) return false;
    arguments.insert(arguments.begin(), KORVA_INSTRUMENT);
    arguments.insert(arguments.end(), {"--memory", memoryFile});
    if (!instrument.start(arguments, error)) return false;
    const std::string ready = instrument.waitForLine("ready ", 30s);
    midiPort = ready.empty() ? "" : ready.substr(6);
    return !ready.empty();
}

// Benchmarks a port, then stops the instrument so that it saves its memory, and checks it.
void benchInstrument(const std::string& over, PeerProcess& instrument,
                     const std::string& memoryFile, const std::string& midiPort,
                     bool lossy = false) {
    benchPort(over, midiPort, lossy);
    if (instrument.stop() != 0)
        benchFailed((over + " instrument").c_str(), "it did not end cleanly");
    else
        checkInstrumentMemory(over, memoryFile, benchData(1));
}

fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() / ("korva-bench-" + std::to_string(getpid()) + "-" + name);
}

#ifdef KORVA_HAVE_RTMIDI
// dropEvery > 0: the instrument loses one answering message in so many, and the rows
// show what asking again for them costs.
void benchJack(int period, int dropEvery = 0) {
    const std::string name = "korva-bench-" + std::to_string(getpid()) + "-" +
                             std::to_string(period) + "-" + std::to_string(dropEvery);
    setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    PeerProcess jackd;
    PeerProcess instrument;
    std::string error;
    std::string midiPort;
    const std::string over = "JACK, " + std::to_string(period) + " frames" +
                             (dropEvery > 0 ? ", 1 in " + std::to_string(dropEvery) + " lost" : "");
    const std::string memoryFile = scratch("jack-memory").string();
    std::vector<std::string> arguments = {"--rtmidi", "korva-bench", "--wait", "20"};
    if (dropEvery > 0)
        arguments.insert(arguments.end(), {"--drop-every", std::to_string(dropEvery)});
    if (!jackd.start({"jackd", "-n", name, "--no-realtime", "-d", "dummy", "-r", "48000", "-p",
                      std::to_string(period)},
                     error, true) ||
        !startInstrument(instrument, arguments, memoryFile, midiPort)) {
        std::printf("%s: skipped (no jackd or no instrument)\n", over.c_str());
        return;
    }
    benchInstrument(over, instrument, memoryFile, midiPort, dropEvery > 0);
    fs::remove(memoryFile);
}
#endif

} // namespace

void benchCable() {
    std::printf("\nExchanges with korva-instrument, paced as a MIDI cable (gap %d ms):\n",
                DefaultSysexGapMs);
    const CpuUse start = cpuUse();
    {
        PeerProcess instrument;
        std::string midiPort;
        const std::string memoryFile = scratch("pty-memory").string();
        if (startInstrument(instrument, {"--pty", scratch("pty").string()}, memoryFile, midiPort))
            benchInstrument("pseudo-terminal", instrument, memoryFile, midiPort);
        else
            std::printf("pseudo-terminal: skipped (no instrument)\n");
        fs::remove(memoryFile);
    }
#ifdef KORVA_HAVE_RTMIDI
    for (const int period : {128, 64})
        benchJack(period);
    benchJack(128, LossyDropEvery);
#endif
    std::printf("(the processor times are of this process; %ld context switches in all)\n",
                cpuUse().switches - start.switches);
}
