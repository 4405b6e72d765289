// Wall time of the exchanges through the real backends to korva-instrument, which answers
// at the pace of a MIDI cable, over a pseudo-terminal and over JACK's dummy driver; each
// as a ratio to the time the same bytes and gaps take on a cable at 31,250 baud.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench.h"
#include "files/backup_file.h"
#include "midi/backup_exchange.h"
#include "midi/memory_exchange.h"
#include "midi/mpu_port.h"
#include "midi/roland_link.h"
#include "model/instrument_map.h"
#include "model/timbre_block.h"
#include "ports/emulated_mpu.h"
#include "ports/ports.h"
#include "program/edit_state.h"
#include "support/peer_process.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int Runs = 20;
constexpr auto Pause = 100ms; // between runs, so that no gap is owed to the run before
constexpr int Rq1Bytes = 13;
constexpr int WholeDt1Bytes = 60;
constexpr int AwaitedReplyBytes = WholeDt1Bytes - 2; // a read waits not for checksum and F7
constexpr int ParameterDt1Bytes = 11;
constexpr int NameMessages = 2 * TimbreNameLength;

Milliseconds cable(int bytes, int gaps) {
    return Milliseconds(MidiByteTime) * bytes + Milliseconds(DefaultSysexGapMs) * gaps;
}

// Wall time against the cable's, CPU time, and how often one exchange looked at the
// stream and waited on it.
template <typename Exchange>
void measure(const char* over, const char* what, Milliseconds cableTime, const EmulatedMpu& mpu,
             Exchange exchange, int runs = Runs) {
    std::vector<double> times;
    std::vector<double> cpu;
    const EmulatedMpuCounters before = mpu.counters();
    for (int run = 0; run < runs; ++run) {
        std::this_thread::sleep_for(Pause);
        const auto start = Clock::now();
        const double cpuStart = cpuSeconds();
        exchange();
        cpu.push_back((cpuSeconds() - cpuStart) * 1e3);
        times.push_back(Milliseconds(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    std::sort(cpu.begin(), cpu.end());
    const double median = times[times.size() / 2];
    std::printf("%-18s %-30s %8.2f ms median %8.2f ms worst  cable %8.2f ms  ratio %.2f  "
                "CPU %6.2f ms (%2.0f %%)  stream reads %5ld waits %5ld\n",
                over, what, median, times.back(), cableTime.count(), median / cableTime.count(),
                cpu[cpu.size() / 2], 100 * cpu[cpu.size() / 2] / median,
                (mpu.counters().streamReads - before.streamReads) / runs,
                (mpu.counters().streamWaits - before.streamWaits) / runs);
}

// The 128 memory timbres: read with one request (answered in 64 DT1 of 128 data bytes)
// or one request per timbre, and written one DT1 of 64 data bytes per timbre.
void benchMemory(const char* over, const EmulatedMpu& mpu) {
    constexpr int MemoryRuns = 3;
    constexpr int Dt1Head = 10; // F0 41 dev model 12, three address bytes, checksum, F7
    static PackedTimbre timbres[MemoryTimbreCount];
    measure(
        over, "memory read, one request",
        cable(Rq1Bytes + MemoryAreaSize / MaxDumpDataBytes * (Dt1Head + MaxDumpDataBytes), 0), mpu,
        [] { readMemoryTimbres(timbres, MemoryRequest::WholeArea); }, MemoryRuns);
    measure(
        over, "memory read, a request a timbre",
        // the gap before each request passes while the answer before it comes in
        cable(MemoryTimbreCount * (Rq1Bytes + Dt1Head + PackedTimbreSize), 0), mpu,
        [] { readMemoryTimbres(timbres, MemoryRequest::PerTimbre); }, MemoryRuns);
    measure(
        over, "memory write (128 x DT1)",
        cable(MemoryTimbreCount * (Dt1Head + PackedTimbreSize), MemoryTimbreCount - 1), mpu,
        [] { writeMemoryTimbres(timbres, 0, MemoryTimbreCount); }, MemoryRuns);
    // What reading every written slot back costs on top: one RQ1 and its answer a timbre.
    static std::vector<SlotTimbre> writes;
    writes.clear();
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        writes.push_back({slot, timbres[slot]});
    measure(
        over, "memory write + verify",
        cable(MemoryTimbreCount * (Dt1Head + PackedTimbreSize), MemoryTimbreCount - 1) +
            cable(MemoryTimbreCount * (Rq1Bytes + Dt1Head + PackedTimbreSize), 0),
        mpu,
        [] {
            std::vector<int> notTaken;
            writeMemorySlots(writes);
            verifyMemorySlots(writes, VerifyCompare::Fields, notTaken);
        },
        MemoryRuns);
}

// The whole instrument: backed up with four requests (answered in 194 DT1s of at most
// 128 data bytes), restored in as many DT1s with the gap between them (no settle time),
// then restored and read back slot by slot.
void benchBackup(const char* over, const EmulatedMpu& mpu) {
    constexpr int BackupRuns = 1;
    constexpr int Dt1Head = 10;
    int messages = 0;
    for (const BackupAreaInfo& area : BackupAreaTable)
        messages += (backupAreaBytes(area) + MaxDumpDataBytes - 1) / MaxDumpDataBytes;
    const int dumpBytes = backupTotalBytes() + messages * Dt1Head;
    const Milliseconds readCable = cable(BackupAreaCount * Rq1Bytes + dumpBytes, 0);
    const Milliseconds writeCable = cable(dumpBytes, messages - 1);
    static MidiBytes dump;
    measure(
        over, "backup (4 RQ1, 194 DT1)", readCable, mpu, [] { backUpInstrument(dump); },
        BackupRuns);
    if (dump.empty()) { // replies lost (JACK drops some): the figure above is a failure's
        std::printf("%-18s backup failed: the restore is not measured\n", over);
        return;
    }
    static BackupImage image;
    image = readBackup(dump, editState.modelId).image;
    // The gap before the read-back's first request passes while nothing else is owed.
    measure(
        over, "restore (194 DT1)", writeCable, mpu,
        [] {
            BackupImage sendOnly = image;
            restoreInstrument(sendOnly, RestorePacing{}, [](int done, int total) {
                return done < total / 2; // the sending half; the read-back is not reached
            });
        },
        BackupRuns);
    measure(
        over, "restore + verify", writeCable + readCable + cable(0, 1), mpu,
        [] { restoreInstrument(image, RestorePacing{}); }, BackupRuns);
}

void benchPort(const char* over, const std::string& midiPort) {
    std::string error;
    std::unique_ptr<MpuPortIo> port = openMidiBackend(midiPort, error);
    const auto* mpu = dynamic_cast<const EmulatedMpu*>(port.get());
    if (!mpu) {
        std::printf("%s: skipped (%s)\n", over, port ? "not an emulated interface" : error.c_str());
        return;
    }
    resetEditState();
    editState.modelId = 0x2B;
    editState.deviceId = 0x10;
    setMpuPortIo(port.get());
    measure(over, "Midi Read (RQ1 + 58 of the DT1)", cable(Rq1Bytes + AwaitedReplyBytes, 0), *mpu,
            [] { readTimbre(1); });
    measure(over, "Midi Send (60-byte DT1)", cable(WholeDt1Bytes, 0), *mpu, [] { sendTimbre(2); });
    editState.autoSend = 1;
    packName("BENCH NAME 1");
    measure(over, "name commit (24 x DT1)",
            cable(NameMessages * ParameterDt1Bytes, NameMessages - 1), *mpu, [] {
                for (int offset = 0; offset < NameMessages; ++offset)
                    sendParameter(2, offset);
            });
    editState.autoSend = 0;
    benchMemory(over, *mpu);
    benchBackup(over, *mpu);
    setMpuPortIo(nullptr);
    resetEditState();
}

bool startInstrument(PeerProcess& instrument, std::vector<std::string> arguments,
                     std::string& midiPort) {
    arguments.insert(arguments.begin(), KORVA_INSTRUMENT);
    std::string error;
    if (!instrument.start(arguments, error)) return false;
    const std::string ready = instrument.waitForLine("ready ", 30s);
    midiPort = ready.empty() ? "" : ready.substr(6);
    return !ready.empty();
}

void benchJack(int period) {
    const std::string name =
        "korva-bench-" + std::to_string(getpid()) + "-" + std::to_string(period);
    setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
    setenv("JACK_NO_START_SERVER", "1", 1);
    PeerProcess jackd;
    PeerProcess instrument;
    std::string error;
    std::string midiPort;
    const std::string over = "JACK, " + std::to_string(period) + " frames";
    if (!jackd.start({"jackd", "-n", name, "--no-realtime", "-d", "dummy", "-r", "48000", "-p",
                      std::to_string(period)},
                     error, true) ||
        !startInstrument(instrument, {"--rtmidi", "korva-bench", "--wait", "20"}, midiPort)) {
        std::printf("%s: skipped (no jackd or no instrument)\n", over.c_str());
        return;
    }
    benchPort(over.c_str(), midiPort);
}

} // namespace

void benchCable() {
    std::printf("\nExchanges with korva-instrument, paced as a MIDI cable (gap %d ms):\n",
                DefaultSysexGapMs);
    const std::string link =
        (std::filesystem::temp_directory_path() / ("korva-bench-" + std::to_string(getpid())))
            .string();
    {
        PeerProcess instrument;
        std::string midiPort;
        if (startInstrument(instrument, {"--pty", link}, midiPort))
            benchPort("pseudo-terminal", midiPort);
        else
            std::printf("pseudo-terminal: skipped (no instrument)\n");
    }
#ifdef KORVA_HAVE_RTMIDI
    for (const int period : {128, 64})
        benchJack(period);
#endif
}
