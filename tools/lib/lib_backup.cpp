// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/lib_backup.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "files/backup_file.h"
#include "files/slot_library.h"
#include "files/slot_report.h"
#include "files/syx_file.h"
#include "lib/lib_tool.h"
#include "midi/area_exchange.h"
#include "midi/mpu_port_io.h"
#include "model/count_text.h"

namespace {

// Carries out the commands that move data between the instrument and files, and turns each outcome
// into a message on port.err and an exit status. A command that uses the port opens it, installs
// it with setMpuPortIo(), runs one exchange and uninstalls it before looking at the result.
// Commands that read the instrument write their file only after a complete exchange; those that
// send check the file before they open the port, so a file refused there costs no traffic.
int fail(const LibPort& port, const std::string& message) {
    std::fprintf(port.err, "korva-lib: %s\n", message.c_str());
    return LibFailed;
}

// On null the reason has already been printed, so callers return LibFailed without a message of
// their own.
std::unique_ptr<MpuPortIo> openPort(const LibPort& port) {
    std::string error;
    std::unique_ptr<MpuPortIo> io = openMidiBackend(port.name, port.settings, error);
    if (!io) fail(port, error);
    return io;
}

// With progress off this is an empty function. Otherwise the callback holds port by reference and
// verb as a bare pointer, so both must outlive the exchange it is given to. The carriage return
// redraws one line, and the newline comes only when done reaches total.
ExchangeProgress reporter(const LibPort& port, const char* verb) {
    if (!port.progress) return {};
    return [&port, verb](int done, int total) {
        std::fprintf(port.err, "\r%s %d of %d bytes", verb, done, total);
        if (done == total) std::fputc('\n', port.err);
        return true;
    };
}

// What never came of a failed read, named after the failure.
std::string notReceived(const LibPort& port) {
    // The tally is optional. Without one, or with nothing missing, the text is empty, so callers
    // can append it to any failure message.
    if (!port.link.tally || port.link.tally->missing.empty()) return {};
    return " (not received: " + port.link.tally->missing + ")";
}

std::string joined(const std::vector<std::string>& slots) {
    std::string text;
    for (const std::string& slot : slots)
        text += (text.empty() ? "" : ", ") + slot;
    return text;
}

// Slots given twice, otherwise: the file is refused whole.
bool refuseDiffering(const LibPort& port, const std::string& path, const BackupContents& contents,
                     const char* outcome = "nothing sent") {
    // True means refused, with the message already printed. The outcome ends that message, so each
    // caller can say what it did not do.
    const std::vector<std::string> differing = differingSlots(contents);
    if (differing.empty()) return false;
    fail(port, path + " holds " + joined(differing) + "; " + outcome);
    return true;
}

// After the rest was done: each slot left out named, and the status says so.
int endSkipping(const LibPort& port, const std::vector<std::string>& skipped) {
    for (const std::string& line : skipped)
        std::fprintf(port.err, "korva-lib: not sent: %s\n", line.c_str());
    return skipped.empty() ? LibDone : LibFailed;
}

} // namespace

int libBackup(const std::string& path, const LibPort& port) {
    std::unique_ptr<MpuPortIo> io = openPort(port);
    if (!io) return LibFailed;
    // The installed pointer is borrowed from io, which destroys the port when the function
    // returns; hence it is set back to null right after the exchange, ahead of every later return.
    setMpuPortIo(io.get());
    MidiBytes dump;
    const ExchangeEnd end = backUpInstrument(port.link, dump, reporter(port, "Backing up"));
    setMpuPortIo(nullptr);
    // Stopping here leaves a file already at path as it was, rather than replacing it with part of
    // a dump.
    if (end != ExchangeEnd::Done)
        return fail(port, "the instrument was not read" + notReceived(port) + "; nothing written");
    std::string error;
    if (!writeBinaryFile(path, dump, error)) return fail(port, error);
    // The dump is parsed again only to describe it to the user; what is found does not change the
    // status.
    const BackupContents contents = readBackup(dump, port.link.modelId);
    std::fprintf(port.err, "%s\n", describeBackup(contents).c_str());
    return LibDone;
}

int libRestore(const std::string& path, const LibPort& port, const RestorePacing& pacing) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readBinaryFile(path, bytes, error)) return fail(port, error);
    const BackupContents contents = readBackup(bytes, port.link.modelId);
    std::fprintf(port.err, "%s\n", describeBackup(contents).c_str());
    // Adds up the whole slots of all areas. A file with none is refused here, before the port is
    // opened.
    int whole = 0;
    for (const int slots : contents.wholeSlots)
        whole += slots;
    if (whole == 0) return fail(port, path + " holds nothing to restore; nothing sent");
    if (refuseDiffering(port, path, contents)) return LibFailed;
    // Collected before anything is sent, but printed by endSkipping() after the result, so that
    // the slots left out are not lost above the progress line.
    std::vector<std::string> skipped;
    for (int area = 0; area < BackupAreaCount; ++area)
        for (const std::string& line : skippedSlots(contents, area, true))
            skipped.push_back(line);
    std::unique_ptr<MpuPortIo> io = openPort(port);
    if (!io) return LibFailed;
    setMpuPortIo(io.get());
    const RestoreReport report =
        restoreInstrument(port.link, contents.image, pacing, reporter(port, "Restoring"));
    setMpuPortIo(nullptr);
    // A broken exchange is reported first, with the number of slots that did go out, since the
    // instrument may by then hold some of the new data. Only a finished one is judged by what was
    // read back.
    if (report.end != ExchangeEnd::Done)
        fail(port, "the instrument was not restored whole: " +
                       counted(report.unitsSent, "slot was", "slots were") + " sent" +
                       notReceived(port));
    else if (!report.mismatched.empty())
        fail(port, "read back otherwise than sent: " + joined(report.mismatched));
    else
        std::fprintf(port.err, "%s restored and verified\n",
                     counted(report.unitsSent, "slot", "slots").c_str());
    const bool verified = report.end == ExchangeEnd::Done && report.mismatched.empty();
    // endSkipping() must stay on the left: it prints the skipped slots, and with verified first a
    // failed restore would short-circuit past it. A restore that verifies but left one slot out
    // still ends as LibFailed.
    return endSkipping(port, skipped) == LibDone && verified ? LibDone : LibFailed;
}

// Works from the file alone: port supplies the model ID and the error stream, and no MIDI port is
// opened.
int libSlotList(int area, const std::string& path, std::FILE* out, const LibPort& port) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readBinaryFile(path, bytes, error)) return fail(port, error);
    const BackupContents contents = readBackup(bytes, port.link.modelId);
    const std::vector<SlotEntry> entries = slotEntries(contents, area);
    if (entries.empty()) return fail(port, path + " holds no " + BackupAreaTable[area].name);
    if (refuseDiffering(port, path, contents, "nothing listed")) return LibFailed;
    // Slots count from 0 inside and from 1 for the user, so slot 0 is listed as 1.
    for (const SlotEntry& entry : entries)
        std::fprintf(out, "%3d  %s\n", entry.slot + 1, entry.name);
    // Slots not listed are named, but unlike in libSlotWrite() they do not change the status.
    for (const std::string& line : skippedSlots(contents, area, false))
        std::fprintf(port.err, "korva-lib: not listed: %s\n", line.c_str());
    return LibDone;
}

// One request for the whole area; the file holds the instrument's answers as they came.
int libSlotRead(int area, const std::string& path, const LibPort& port) {
    const BackupAreaInfo& info = BackupAreaTable[area];
    std::unique_ptr<MpuPortIo> io = openPort(port);
    if (!io) return LibFailed;
    setMpuPortIo(io.get());
    // readArea() gets a bare pointer and a byte count, so the buffer must be exactly as long as
    // the count passed with it. The file is written from raw, not from this buffer.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(backupAreaBytes(info)));
    MidiBytes raw;
    const ExchangeEnd end = readArea(port.link, info.first, backupAreaBytes(info), bytes.data(),
                                     &raw, reporter(port, "Reading"));
    setMpuPortIo(nullptr);
    if (end != ExchangeEnd::Done)
        return fail(port, std::string("the ") + info.plural + " were not read" + notReceived(port) +
                              "; nothing written");
    std::string error;
    if (!writeBinaryFile(path, raw, error)) return fail(port, error);
    return LibDone;
}

int libSlotWrite(int area, const std::string& path, const LibPort& port,
                 const RestorePacing& pacing) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!readBinaryFile(path, bytes, error)) return fail(port, error);
    const BackupContents contents = readBackup(bytes, port.link.modelId);
    const std::vector<SlotEntry> entries = slotEntries(contents, area);
    if (entries.empty())
        return fail(port, path + " holds no " + BackupAreaTable[area].name + "; nothing sent");
    // The check is given the contents of the whole file, not just the slots of the area to be
    // written.
    if (refuseDiffering(port, path, contents)) return LibFailed;
    std::unique_ptr<MpuPortIo> io = openPort(port);
    if (!io) return LibFailed;
    setMpuPortIo(io.get());
    // The same exchange as a full restore, but with an image built from this area's entries alone.
    const RestoreReport report =
        restoreInstrument(port.link, slotImage(area, entries), pacing, reporter(port, "Writing"));
    setMpuPortIo(nullptr);
    if (report.end != ExchangeEnd::Done)
        fail(port, "the memory was not written whole: " +
                       counted(report.unitsSent, "slot was", "slots were") + " sent" +
                       notReceived(port));
    else if (!report.mismatched.empty())
        fail(port, "read back otherwise than sent: " + joined(report.mismatched));
    else
        std::fprintf(
            port.err, "%s written and verified\n",
            counted(report.unitsSent, BackupAreaTable[area].name, BackupAreaTable[area].plural)
                .c_str());
    const bool verified = report.end == ExchangeEnd::Done && report.mismatched.empty();
    // As in libRestore(), endSkipping() stands first so that its lines are printed even when the
    // write failed.
    return endSkipping(port, skippedSlots(contents, area, false)) == LibDone && verified
               ? LibDone
               : LibFailed;
}

int libEditRead(BulkKind buffer, const std::string& path, const LibPort& port) {
    const BulkAreaInfo& info = bulkAreaInfo(buffer);
    std::unique_ptr<MpuPortIo> io = openPort(port);
    if (!io) return LibFailed;
    setMpuPortIo(io.get());
    std::vector<std::uint8_t> bytes;
    MidiBytes raw;
    const ExchangeEnd end = readEditBuffer(port.link, buffer, bytes, &raw);
    setMpuPortIo(nullptr);
    if (end != ExchangeEnd::Done)
        return fail(port, std::string("the ") + info.name + " was not read" + notReceived(port) +
                              "; nothing written");
    std::string error;
    if (!writeBinaryFile(path, raw, error)) return fail(port, error);
    return LibDone;
}

int libEditWrite(BulkKind buffer, const std::string& path, const LibPort& port, int settleMs) {
    const BulkAreaInfo& info = bulkAreaInfo(buffer);
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> edit;
    std::string error;
    if (!readBinaryFile(path, bytes, error)) return fail(port, error);
    // The buffer is taken out of the file before the port is opened; a file without a whole one
    // ends here with nothing sent.
    if (!editBufferFromSyx(bytes, port.link.modelId, buffer, edit))
        return fail(port, path + " holds no whole " + info.name + "; nothing sent");
    std::unique_ptr<MpuPortIo> io = openPort(port);
    if (!io) return LibFailed;
    setMpuPortIo(io.get());
    std::vector<std::uint8_t> back;
    const ExchangeEnd end = writeEditBuffer(port.link, buffer, edit, settleMs, back);
    setMpuPortIo(nullptr);
    // back is compared only after a finished exchange. The two messages keep a write that broke
    // off apart from one that arrived but reads back differently.
    if (end != ExchangeEnd::Done)
        return fail(port, std::string("the ") + info.name + " was not written" + notReceived(port));
    if (back != edit)
        return fail(port, std::string("the ") + info.name + " read back otherwise than sent");
    std::fprintf(port.err, "the %s written and verified\n", info.name);
    return LibDone;
}

// Gives other files the same opening and error message. The port is returned open but not
// installed: the caller owns it and has to call setMpuPortIo() itself, and undo that before
// letting it go.
std::unique_ptr<MpuPortIo> openLibPort(const LibPort& port) {
    return openPort(port);
}
