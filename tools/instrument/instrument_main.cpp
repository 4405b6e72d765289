// SPDX-License-Identifier: GPL-3.0-or-later
// korva-instrument: the virtual U-series instrument of the sim backend as a program of
// its own, at the other end of a pseudo-terminal, a MIDI device or a pair of virtual
// RtMidi ports, so that korva can be tried and tested over a real MIDI stack. It answers
// at the pace of a MIDI cable, 320 us a byte. Not interactive: it runs until SIGINT,
// SIGTERM or SIGHUP and prints "ready PORT" (PORT as korva's --midi takes it) once serving.
//
// Sections: options; serving a byte stream; serving RtMidi ports; main.
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/number_argument.h"
#include "instrument/instrument_memory.h"
#include "instrument/paced_instrument.h"
#include "ports/raw_midi.h"
#include "ports/sim/virtual_instrument.h"
#ifdef KORVA_HAVE_RTMIDI
#include "ports/rtmidi_virtual.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;
using Time = Clock::time_point;

const char Usage[] =
    "Usage: korva-instrument (--pty LINK | --raw DEVICE | --rtmidi NAME) [options]\n"
    "\n"
    "A virtual Roland U-series instrument (six parts of 50 timbre bytes and 128 memory\n"
    "timbres) on a MIDI port.\n"
    "\n"
    "  --pty LINK      make a pseudo-terminal and a symbolic link LINK to it;\n"
    "                  korva then takes --midi raw:LINK\n"
    "  --raw DEVICE    serve a MIDI device or serial port\n"
    "  --rtmidi NAME   serve the virtual ports NAME:in and NAME:out (JACK, else the ALSA\n"
    "                  sequencer); korva then takes --midi rtmidi:NAME\n"
    "  --api jack|alsa the system for --rtmidi (default: JACK when a server runs)\n"
    "  --wait SECONDS  wait that long for the JACK server or the sequencer (default 0)\n"
    "  --memory FILE   the parts, memory timbres, set-up area, patches, rhythm\n"
    "                  set-ups, area 07 and the parts' packed timbres (31228 bytes;\n"
    "                  26748, without the last two, 8492, the parts and memory\n"
    "                  timbres, and 300, the parts alone, are read too): loaded at\n"
    "                  start if FILE exists, saved at exit\n"
    "  --send FILE     send FILE's bytes unasked, as from the instrument's own panel,\n"
    "                  at the cable's pace, --send-after milliseconds after start\n"
    "  --send-after MS (default 1000)\n"
    "  --log FILE      write every message received, in hex, one a line (- for stdout),\n"
    "                  and a line starting with # for each answer dropped\n"
    "  --device N      device ID as set on the instrument, 1 to 128 (default 17)\n"
    "  --model ID      model ID (default 0x2B)\n"
    "  --drop-every N  lose one answering message in N on the way (N-th, 2N-th, ...)\n"
    "  --silent        take every message, answer none\n"
    "  --ignore-writes take every DT1 without storing it, as a memory-protected\n"
    "                  instrument does; requests are answered as before\n";

// Options

enum class Mode { None, Pty, Raw, RtMidi };

struct Options {
    Mode mode = Mode::None;
    std::string where; // the link, device or port name
    std::string api;
    std::string memory;
    std::string log;
    int device = VirtualInstrument::DefaultDeviceId + 1;
    int model = VirtualInstrument::DefaultModelId;
    int waitSeconds = 0;
    int dropEvery = 0; // 0: nothing lost
    bool silent = false;
    std::string send; // a file of bytes sent unasked
    int sendAfterMs = 1000;
    bool ignoreWrites = false;
};

// False with the reason in error.
bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--silent") {
            options.silent = true;
            continue;
        }
        if (argument == "--ignore-writes") {
            options.ignoreWrites = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = argument.rfind("--", 0) == 0 ? argument + " needs a value"
                                                 : "unknown argument " + argument;
            return false;
        }
        const char* value = argv[++i];
        const auto mode = [&](Mode chosen) {
            if (options.mode != Mode::None) error = "only one of --pty, --raw and --rtmidi";
            options.mode = chosen;
            options.where = value;
        };
        if (argument == "--pty")
            mode(Mode::Pty);
        else if (argument == "--raw")
            mode(Mode::Raw);
        else if (argument == "--rtmidi")
            mode(Mode::RtMidi);
        else if (argument == "--api")
            options.api = value;
        else if (argument == "--memory")
            options.memory = value;
        else if (argument == "--log")
            options.log = value;
        else if (argument == "--send")
            options.send = value;
        else if (argument == "--send-after" &&
                 !numberArgument(value, 0, 3600000, options.sendAfterMs))
            error = "--send-after takes 0 to 3600000 milliseconds";
        else if (argument == "--device" && !numberArgument(value, 1, 128, options.device))
            error = "--device takes 1 to 128";
        else if (argument == "--model" && !numberArgument(value, 0, 127, options.model))
            error = "--model takes 0 to 127 (0x7F)";
        else if (argument == "--wait" && !numberArgument(value, 0, 3600, options.waitSeconds))
            error = "--wait takes 0 to 3600 seconds";
        else if (argument == "--drop-every" &&
                 !numberArgument(value, 1, 1000000, options.dropEvery))
            error = "--drop-every takes 1 to 1000000";
        else if (argument != "--device" && argument != "--model" && argument != "--wait" &&
                 argument != "--drop-every" && argument != "--send-after")
            error = "unknown option " + argument;
        if (!error.empty()) return false;
    }
    if (options.mode == Mode::None) error = "one of --pty, --raw and --rtmidi is needed";
    if (!options.api.empty() && options.api != "jack" && options.api != "alsa")
        error = "--api takes jack or alsa";
    return error.empty();
}

std::atomic<bool> stopRequested{false};
bool announced = false; // "ready" was said: from then on the memory file is the instrument's

void announceReady(const std::string& port) {
    std::printf("ready %s\n", port.c_str());
    std::fflush(stdout);
    announced = true;
}

void requestStop(int) {
    stopRequested = true;
}

// Serving a byte stream

constexpr std::chrono::milliseconds IdleWait{100}; // how soon a stop request is seen

struct Pty {
    int master = -1;
    int slave = -1; // held, so that the master never sees a hang-up between two clients
    std::string path;
};

bool makePty(Pty& pty, std::string& error) {
    pty.master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    char name[PATH_MAX];
    if (pty.master < 0 || grantpt(pty.master) != 0 || unlockpt(pty.master) != 0 ||
        ptsname_r(pty.master, name, sizeof name) != 0) {
        error = std::string("cannot make a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    pty.path = name;
    pty.slave = openRawMidiDevice(pty.path, error); // raw bytes, no echo
    return pty.slave >= 0;
}

// A link left by an earlier run is replaced; anything else at LINK is not touched.
bool makeLink(const std::string& target, const std::string& link, std::string& error) {
    struct stat status;
    if (lstat(link.c_str(), &status) == 0) {
        if (!S_ISLNK(status.st_mode)) {
            error = link + " exists and is not a symbolic link";
            return false;
        }
        unlink(link.c_str());
    }
    if (symlink(target.c_str(), link.c_str()) != 0) {
        error = "cannot make the link " + link + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// False with the reason in error when the device failed.
bool serveStream(int fd, PacedInstrument& instrument, std::string& error) {
    sigset_t unblocked;
    sigemptyset(&unblocked);
    while (!stopRequested) {
        const Time now = Clock::now();
        for (std::uint8_t byte; instrument.takeDueByte(now, byte);) {
            // Nobody listening and the buffer full: the byte is lost, as on an unplugged cable.
            // A signal (the stop among them) only interrupts the write: it is tried again.
            ssize_t put;
            do
                put = write(fd, &byte, 1);
            while (put < 0 && errno == EINTR && !stopRequested);
            if (put < 0 && errno != EAGAIN && errno != EINTR) {
                error = std::string("cannot write: ") + std::strerror(errno);
                return false;
            }
        }
        const auto wait = instrument.hasAnswers()
                              ? std::chrono::nanoseconds(instrument.nextByteDue() - now)
                              : std::chrono::nanoseconds(IdleWait);
        const timespec timeout{static_cast<time_t>(wait.count() / 1000000000),
                               static_cast<long>(wait.count() % 1000000000)};
        pollfd entry{fd, POLLIN, 0};
        if (ppoll(&entry, 1, &timeout, &unblocked) <= 0 || (entry.revents & POLLIN) == 0) continue;
        std::uint8_t bytes[256];
        const ssize_t count = read(fd, bytes, sizeof bytes);
        if (count > 0) {
            instrument.receive(bytes, static_cast<std::size_t>(count), Clock::now());
        } else if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
            error = count == 0 ? "the device closed"
                               : std::string("cannot read: ") + std::strerror(errno);
            return false;
        }
    }
    return true;
}

// Serving RtMidi ports

#ifdef KORVA_HAVE_RTMIDI
// The system asked for, or the first one there, waiting for it up to the deadline.
bool chooseSystem(const Options& options, RtMidiSystem& chosen, std::string& error) {
    const Time deadline = Clock::now() + std::chrono::seconds(options.waitSeconds);
    for (;;) {
        std::string why;
        for (const RtMidiSystem system : {RtMidiSystem::Jack, RtMidiSystem::AlsaSequencer}) {
            const bool jack = system == RtMidiSystem::Jack;
            if (!options.api.empty() && (options.api == "jack") != jack) continue;
            std::string reason;
            if (rtMidiSystemReachable(system, reason)) {
                chosen = system;
                return true;
            }
            why += std::string(why.empty() ? "" : "; ") + (jack ? "JACK: " : "ALSA sequencer: ") +
                   reason;
        }
        if (Clock::now() >= deadline || stopRequested) {
            error = "no MIDI system to serve on (" + why + ")";
            return false;
        }
        std::this_thread::sleep_for(IdleWait);
    }
}

bool serveRtMidi(const Options& options, PacedInstrument& instrument, std::string& error) {
    RtMidiSystem system;
    if (!chooseSystem(options, system, error)) return false;
    const std::unique_ptr<VirtualMidiPorts> ports =
        VirtualMidiPorts::open(system, options.where, error);
    if (!ports) return false;
    announceReady("rtmidi:" + options.where);
    while (!stopRequested) {
        Time wake = Clock::now() + IdleWait;
        if (instrument.hasAnswers()) wake = std::min(wake, instrument.nextMessageDue());
        for (const VirtualMidiPorts::Arrival& arrival : ports->wait(wake))
            instrument.receive(arrival.bytes.data(), arrival.bytes.size(), arrival.at);
        // Message after message, each when its last byte would be complete at the far end
        // of a cable.
        for (std::vector<std::uint8_t> message; instrument.takeDueMessage(Clock::now(), message);)
            if (!ports->send(message, error)) return false;
    }
    return true;
}
#endif

// The bytes to send unasked: a regular file of a sane size, opened without blocking.
bool readSendFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    constexpr long MaxSendBytes = 4L << 20;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    std::FILE* file = fd < 0 ? nullptr : fdopen(fd, "rb");
    if (fd >= 0 && !file) ::close(fd);
    struct stat status;
    if (!file || fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > MaxSendBytes) {
        error = "cannot send " + path + ": not a readable regular file of at most 4 MiB";
        if (file) std::fclose(file);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(status.st_size));
    const bool read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    if (!read) error = "cannot read " + path;
    return read;
}

} // namespace

// Main

int main(int argc, char** argv) {
    Options options;
    std::string error;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "korva-instrument: %s\n%s", error.c_str(), Usage);
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = requestStop;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    // Answers are timed to a tenth of a millisecond; the default timer slack is 50 us.
    prctl(PR_SET_TIMERSLACK, 1000UL);

    std::FILE* log = nullptr;
    if (options.log == "-")
        log = stdout;
    else if (!options.log.empty() && !(log = std::fopen(options.log.c_str(), "w"))) {
        std::fprintf(stderr, "korva-instrument: cannot create %s: %s\n", options.log.c_str(),
                     std::strerror(errno));
        return 1;
    }
    PacedInstrument instrument(options.silent, log, options.ignoreWrites);
    instrument.setDropEvery(options.dropEvery);
    VirtualInstrument& memory = instrument.instrument();
    memory.setDeviceId(static_cast<std::uint8_t>(options.device - 1));
    memory.setModelId(static_cast<std::uint8_t>(options.model));
    // A memory file that cannot be taken is a wrong argument, like an unknown option.
    if (!options.memory.empty() && !loadInstrumentMemory(memory, options.memory, error)) {
        std::fprintf(stderr, "korva-instrument: %s\n", error.c_str());
        return 2;
    }

    if (!options.send.empty()) {
        std::vector<std::uint8_t> bytes;
        if (!readSendFile(options.send, bytes, error)) {
            std::fprintf(stderr, "korva-instrument: %s\n", error.c_str());
            return 2;
        }
        instrument.sendUnasked(std::move(bytes),
                               Clock::now() + std::chrono::milliseconds(options.sendAfterMs));
    }

    bool served = false;
    if (options.mode == Mode::RtMidi) {
#ifdef KORVA_HAVE_RTMIDI
        served = serveRtMidi(options, instrument, error);
#else
        error = "this build has no RtMidi";
#endif
    } else {
        Pty pty;
        int fd = -1;
        std::string ready;
        if (options.mode == Mode::Pty) {
            if (makePty(pty, error) && makeLink(pty.path, options.where, error)) {
                fd = pty.master;
                ready = "raw:" + options.where;
            }
        } else {
            fd = openRawMidiDevice(options.where, error);
            ready = "raw:" + options.where;
        }
        if (fd >= 0) {
            announceReady(ready);
            served = serveStream(fd, instrument, error);
        }
        if (options.mode == Mode::Pty && !pty.path.empty()) {
            char target[PATH_MAX] = {};
            if (readlink(options.where.c_str(), target, sizeof target - 1) > 0 &&
                pty.path == target)
                unlink(options.where.c_str());
        }
        for (const int open : {pty.slave, pty.master, options.mode == Mode::Raw ? fd : -1})
            if (open >= 0) close(open);
    }

    int status = 0;
    if (!served) {
        std::fprintf(stderr, "korva-instrument: %s\n", error.c_str());
        status = 1;
    }
    // An instrument that never served leaves the memory file as it was, or makes none.
    if (announced && !options.memory.empty() &&
        !saveInstrumentMemory(instrument.instrument(), options.memory, error)) {
        std::fprintf(stderr, "korva-instrument: %s\n", error.c_str());
        status = 1;
    }
    if (log && log != stdout) std::fclose(log);
    return status;
}
