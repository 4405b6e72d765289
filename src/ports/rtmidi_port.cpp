// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports/rtmidi_port.h"

#include <RtMidi.h>
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <jack/jack.h>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "ports/midi_messages.h"

namespace {

// Joins a pair of JACK or ALSA sequencer ports, found by name, to the byte stream interface.
// Outgoing bytes go through the assembler, which hands whole messages to the output client;
// incoming messages are queued on RtMidi's thread and drained by the caller under a mutex.
// Connecting probes each system before making clients on it, and takes the first with a match both
// ways. Once the output client is gone the stream is no longer alive and takes no bytes, until
// recover builds a fresh pair.
constexpr const char* ClientName = "korva";
constexpr std::size_t MaxInput = 65536; // bytes held for the driver; a flood beyond is dropped
constexpr RtMidi::Api Apis[] = {RtMidi::UNIX_JACK, RtMidi::LINUX_ALSA};

const char* apiName(RtMidi::Api api) {
    return api == RtMidi::UNIX_JACK ? "JACK" : "ALSA sequencer";
}

// RtMidi's set of APIs is fixed when it is built; one outside it is skipped without a note to the
// user.
bool compiled(RtMidi::Api api) {
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    return std::find(apis.begin(), apis.end(), api) != apis.end();
}

constexpr const char* AlsaSequencerDevice = "/dev/snd/seq";

void quiet(const char*) {}

} // namespace

// The sequencer is judged by the access rights of its device node, without opening it. JACK can
// only be judged by joining it, so a short-lived client is opened and closed again. The reason is
// written only on failure.
bool rtMidiSystemReachable(RtMidiSystem system, std::string& why) {
    if (system == RtMidiSystem::AlsaSequencer) {
        if (access(AlsaSequencerDevice, R_OK | W_OK) == 0) return true;
        why = std::string("no sequencer device ") + AlsaSequencerDevice;
        return false;
    }
    // Both handlers hold for the whole process and must be in place before the first client is
    // opened, as a failed open is what would print.
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);
    // A MIDI editor must never start a sound server of its own.
    setenv("JACK_NO_START_SERVER", "1", 0);
    jack_status_t status;
    jack_client_t* probe = jack_client_open("korva-probe", JackNoStartServer, &status);
    if (!probe) {
        why = "no server running";
        return false;
    }
    jack_client_close(probe);
    return true;
}

namespace {

// A new connection takes effect with the server's next graph, a cycle or two later;
// a message sent before then is lost.
void letJackConnectionsSettle() {
    // The period is read through a client of its own; if that cannot be opened, there is no wait.
    jack_status_t status;
    jack_client_t* probe = jack_client_open("korva-probe", JackNoStartServer, &status);
    if (!probe) return;
    const double rate = jack_get_sample_rate(probe);
    // 1024 frames at 48 kHz make about 21 ms, so three cycles wait about 64 ms. A rate of 0 gives
    // no wait instead of a division by zero.
    const double period = rate > 0 ? jack_get_buffer_size(probe) / rate : 0;
    jack_client_close(probe);
    constexpr double Cycles = 3;
    constexpr double Longest = 0.2; // seconds; a period of 8192 frames at 44.1 kHz
    // Three periods of 8192 frames at 44.1 kHz would take about 557 ms; the cap makes it 200 ms.
    std::this_thread::sleep_for(std::chrono::duration<double>(std::min(Cycles * period, Longest)));
}

} // namespace

namespace {

bool reachable(RtMidi::Api api, std::string& why) {
    return rtMidiSystemReachable(
        api == RtMidi::UNIX_JACK ? RtMidiSystem::Jack : RtMidiSystem::AlsaSequencer, why);
}

// Warnings (no JACK server, a port gone) are for the caller to find out otherwise.
void ignoreMidiError(RtMidiError::Type, const std::string&, void*) {}

// A name's place in the list is the number openPort takes, so the list must stay unsorted and
// unfiltered.
std::vector<std::string> portNames(RtMidi& midi) {
    std::vector<std::string> names;
    const unsigned count = midi.getPortCount();
    for (unsigned i = 0; i < count; ++i)
        names.push_back(midi.getPortName(i));
    return names;
}

// The port whose name is name, else the first whose name contains it.
int findPort(const std::vector<std::string>& names, const std::string& name) {
    // A full pass for the exact name comes first: with "Synth 10" before "Synth 1", asking for
    // "Synth 1" must not stop at the longer name.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].find(name) != std::string::npos) return static_cast<int>(i);
    return -1;
}

// A pair that belongs together: makeClients fills both or leaves both null.
struct Clients {
    std::unique_ptr<RtMidiIn> in;
    std::unique_ptr<RtMidiOut> out;
};

// Null clients with the reason in error when the API's system cannot be reached.
Clients makeClients(RtMidi::Api api, std::string& error) {
    Clients clients;
    try {
        clients.in = std::make_unique<RtMidiIn>(api, ClientName);
        clients.out = std::make_unique<RtMidiOut>(api, ClientName);
        clients.in->setErrorCallback(ignoreMidiError);
        clients.out->setErrorCallback(ignoreMidiError);
    } catch (const RtMidiError& failure) {
        error = failure.getMessage();
        // The second constructor may throw after the first succeeded; returning an empty pair lets
        // go of the half that was made.
        return {};
    }
    return clients;
}

// The mutex guards the input queue alone. The clients and the assembler are touched only by the
// calling thread, so calls that use them must not overlap. The callback and the assembler's sink
// both hold this object's address, so it must stay where it was made.
class RtMidiStream final : public MidiStream {
  public:
    explicit RtMidiStream(std::string name)
        : name_(std::move(name)),
          assembler_([this](std::span<const std::uint8_t> message) { sendMessage(message); }) {}
    // Members are destroyed in reverse order, the queue and mutex before the input client, so the
    // client has to be closed here first.
    ~RtMidiStream() override { disconnect(); }

    // False with the reason in error when no port matches on any API.
    bool connect(std::string& error) {
        // One reason is gathered for each API tried, giving for instance "; JACK: no server
        // running; ALSA sequencer: no port to send to matches".
        std::string notes;
        for (const RtMidi::Api api : Apis) {
            if (!compiled(api)) continue;
            std::string why;
            Clients clients;
            if (reachable(api, why)) clients = makeClients(api, why);
            if (clients.in && clients.out) {
                // Input and output ports are numbered separately, so each direction is looked up
                // in its own list.
                const std::vector<std::string> outs = portNames(*clients.out);
                const std::vector<std::string> ins = portNames(*clients.in);
                const int out = findPort(outs, name_);
                const int in = findPort(ins, name_);
                if (out >= 0 && in >= 0 && open(api, std::move(clients), out, in, why)) return true;
                // Still empty here means that the system was reached and its clients made, but one
                // direction had no match.
                if (why.empty())
                    why = std::string(out < 0 ? "no port to send to" : "no port to receive from") +
                          " matches";
            }
            notes += std::string("; ") + apiName(api) + ": " + why;
        }
        error = "no MIDI port matches \"" + name_ + "\"" + notes + " (see --list-midi)";
        return false;
    }

    // Takes every byte, whole message or not: 90 in one call and 3C 64 in the next leave as one
    // message, since the assembler keeps the unfinished part between calls.
    std::size_t send(std::span<const std::uint8_t> bytes) override {
        if (!out_) return 0;
        for (const std::uint8_t byte : bytes)
            assembler_.push(byte);
        return bytes.size();
    }

    std::size_t receive(std::span<std::uint8_t> buffer) override {
        std::lock_guard lock(mutex_);
        // What does not fit stays for the next call: with 10 bytes queued and room for 4, the
        // other 6 remain in order.
        const std::size_t count = std::min(buffer.size(), input_.size());
        std::copy_n(input_.begin(), count, buffer.begin());
        input_.erase(input_.begin(), input_.begin() + static_cast<long>(count));
        return count;
    }

    void waitForInput(MidiTime deadline) override {
        std::unique_lock lock(mutex_);
        // The condition is checked before sleeping too, so bytes that came earlier end the wait at
        // once, and a false wake-up goes back to sleep.
        arrived_.wait_until(lock, deadline, [this] { return !input_.empty(); });
    }

    bool alive() const override { return out_ != nullptr; }

    // The other side may have gone and come back (a JACK client restarted): its ports are
    // looked up and connected again.
    void recover() override {
        // Drops the old clients even while they seem alive. If no port is found both stay null,
        // and a later call can try again.
        disconnect();
        std::string ignored;
        connect(ignored);
    }

  private:
    bool open(RtMidi::Api api, Clients clients, int out, int in, std::string& error) {
        try {
            clients.in->ignoreTypes(false, true, true); // exclusive in; clock and sensing out
            // Set before the port opens, so that the first message already goes to the callback
            // and not to RtMidi's own queue.
            clients.in->setCallback(&RtMidiStream::arrive, this);
            clients.in->openPort(static_cast<unsigned>(in), "in");
            clients.out->openPort(static_cast<unsigned>(out), "out");
        } catch (const RtMidiError& failure) {
            error = failure.getMessage();
            return false;
        }
        // Taken over only once both ports are open; on a failure the parameter's destructor closes
        // whatever was opened.
        in_ = std::move(clients.in);
        out_ = std::move(clients.out);
        if (api == RtMidi::UNIX_JACK) letJackConnectionsSettle();
        return true;
    }

    void disconnect() {
        // The input client goes first, so that no callback runs into a stream being torn down.
        in_.reset();
        out_.reset();
        // Bytes of the old connection must not be read as the start of the new one.
        std::lock_guard lock(mutex_);
        input_.clear();
    }

    void sendMessage(std::span<const std::uint8_t> message) {
        // One send may complete several messages; once one has cost the output client, the rest
        // are dropped here.
        if (!out_) return;
        try {
            out_->sendMessage(message.data(), message.size());
        } catch (const RtMidiError&) {
            out_.reset(); // the next status poll shows the interface lost
        }
    }

    // On RtMidi's thread.
    static void arrive(double, std::vector<unsigned char>* message, void* self) {
        auto& stream = *static_cast<RtMidiStream*>(self);
        {
            std::lock_guard lock(stream.mutex_);
            // With 65530 bytes held there is room for 6, so a message of 10 adds its first 6. The
            // inner min keeps the unsigned subtraction from wrapping.
            const std::size_t room = MaxInput - std::min(MaxInput, stream.input_.size());
            stream.input_.insert(stream.input_.end(), message->begin(),
                                 message->begin() +
                                     static_cast<long>(std::min(room, message->size())));
        }
        // Notified after the lock is released, so the woken thread need not wait for it.
        stream.arrived_.notify_one();
    }

    std::string name_;
    MidiMessageAssembler assembler_;
    std::unique_ptr<RtMidiIn> in_;
    std::unique_ptr<RtMidiOut> out_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::uint8_t> input_;
};

// "synth:out" gives "synth"; without a colon the whole name is kept.
std::string clientOf(const std::string& port) {
    return port.substr(0, port.find(':'));
}

bool anyContains(const std::vector<std::string>& names, const std::string& part) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return name.find(part) != std::string::npos;
    });
}

} // namespace

std::unique_ptr<MidiStream> openRtMidiStream(const std::string& name, std::string& error) {
    auto stream = std::make_unique<RtMidiStream>(name);
    if (!stream->connect(error)) return nullptr;
    return stream;
}

void listRtMidiPorts(std::vector<std::string>& ports) {
    for (const RtMidi::Api api : Apis) {
        std::string ignored;
        if (!compiled(api) || !reachable(api, ignored)) continue;
        Clients clients = makeClients(api, ignored);
        if (!clients.in || !clients.out) continue;
        const std::vector<std::string> ins = portNames(*clients.in);
        for (const std::string& out : portNames(*clients.out)) {
            const std::string client = clientOf(out);
            std::string port = "rtmidi:" + out;
            // JACK's "synth:out" is no input, but "synth:in" contains "synth", so the entry
            // becomes "rtmidi:synth", which matches in both directions. In other cases the whole
            // name stays.
            if (std::find(ins.begin(), ins.end(), out) == ins.end() && anyContains(ins, client))
                port = "rtmidi:" + client;
            // Several outputs of one client shorten to the same entry, which is listed once.
            if (std::find(ports.begin(), ports.end(), port) == ports.end()) ports.push_back(port);
        }
    }
}
