// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/lib_receive.h"

#include <atomic>
#include <csignal>

#include "files/backup_file.h"
#include "files/backup_missing.h"
#include "files/syx_file.h"
#include "lib/lib_tool.h"
#include "midi/dump_receiver.h"
#include "midi/mpu_port.h"

namespace {

// Listens for a dump, writes its bytes to a file and then describes what they hold. The signal
// handler and the listening share one flag: askDone sets it, and the progress callback returns
// false once it is set, which ends the listening. InterruptIsDone limits that handler to the
// listening itself.
std::atomic<bool> doneAsked{false};

void askDone(int) {
    doneAsked = true;
}

// Ctrl+C while listening is the window's Done: the listening ends and what came stays.
class InterruptIsDone {
  public:
    // The flag is cleared before the handler is installed: an interrupt from an earlier run is
    // forgotten, and one that comes right after the installation is not lost.
    InterruptIsDone() {
        doneAsked = false;
        struct sigaction action {};
        action.sa_handler = askDone;
        sigaction(SIGINT, &action, &saved_);
    }
    ~InterruptIsDone() { sigaction(SIGINT, &saved_, nullptr); }
    InterruptIsDone(const InterruptIsDone&) = delete;
    InterruptIsDone& operator=(const InterruptIsDone&) = delete;

  private:
    struct sigaction saved_ {};
};

} // namespace

int libReceive(const std::string& path, const LibPort& port, int quietMs) {
    std::unique_ptr<MpuPortIo> io = openLibPort(port);
    if (!io) return LibFailed;
    std::fprintf(port.err, "Listening: send the dump from the instrument (Ctrl+C ends it).\n");
    setMpuPortIo(io.get());
    MidiBytes dump;
    ExchangeEnd end;
    {
        // Ends with this block, so during the file writing below Ctrl+C has its former effect
        // again.
        const InterruptIsDone interrupt;
        // No count is -1, so the first report is printed even at 0 messages, and a value still
        // negative afterwards means no line needs ending.
        int shown = -1;
        end = receiveDump(
            port.link, dump,
            [&](const DumpCount& count) {
                if (port.progress && count.messages != shown) {
                    std::fprintf(port.err, "\rReceived %d messages, %d of %d slots whole",
                                 count.messages, count.wholeSlots, count.slots);
                    shown = count.messages;
                }
                return !doneAsked;
            },
            quietMs);
        if (port.progress && shown >= 0) std::fputc('\n', port.err);
    }
    // Cleared before any of the returns below, while io still owns the port.
    setMpuPortIo(nullptr);
    if (end != ExchangeEnd::Done) return LibFailed; // the interface has said why
    if (dump.empty()) {
        std::fprintf(port.err, "korva-lib: nothing came; nothing written\n");
        return LibFailed;
    }
    std::string error;
    if (!writeBinaryFile(path, dump, error)) {
        std::fprintf(port.err, "korva-lib: %s\n", error.c_str());
        return LibFailed;
    }
    const BackupContents contents = readBackup(dump, port.link.modelId);
    std::fprintf(port.err, "Received into %s.\n%s\n", path.c_str(),
                 describeBackup(contents).c_str());
    const std::string missing = describeMissing(contents);
    if (!missing.empty()) std::fprintf(port.err, "%s\n", missing.c_str());
    return LibDone;
}
