// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/lib_memory_order.h"

#include <memory>

#include "files/memory_follow.h"
#include "lib/lib_tool.h"
#include "midi/memory_exchange.h"
#include "midi/memory_order_exchange.h"
#include "model/packed_timbre.h"

namespace {

// Changes the instrument's memory timbres and works out what the change does to the patches that
// play them. Both commands open the port, read the timbre and patch memory, set the memory as it
// is beside the memory as it would be, and only then send. write-memory sends its timbres through
// writeMemorySlots and the patches that follow afterwards; arrange-memory sends both together
// through writeChanged. The exchange calls use the port that OpenPort has made current, so that
// object has to live until the last of them returns.
int fail(const LibPort& port, const std::string& message) {
    std::fprintf(port.err, "korva-lib: %s\n", message.c_str());
    return LibFailed;
}

// The separator goes in only once text holds something, so an empty list gives an empty string and
// two slots give "a, b".
std::string joined(const std::vector<std::string>& slots) {
    std::string text;
    for (const std::string& slot : slots)
        text += (text.empty() ? "" : ", ") + slot;
    return text;
}

// The callback keeps a reference to port and the two bare pointers, so it may not outlive them.
// Returning true lets the exchange go on; an empty function is returned when no progress is
// wanted.
ExchangeProgress reporter(const LibPort& port, const char* verb, const char* unit) {
    if (!port.progress) return {};
    return [&port, verb, unit](int done, int total) {
        std::fprintf(port.err, "\r%s %s %d of %d", verb, unit, done, total);
        if (done == total) std::fputc('\n', port.err);
        return true;
    };
}

// The port opened for the command's run and let go at its end.
struct OpenPort {
    // A port that did not open leaves io empty and the current port untouched; callers test io
    // before any exchange.
    explicit OpenPort(const LibPort& port) : io(openLibPort(port)) {
        if (io) setMpuPortIo(io.get());
    }
    // This body runs before io is destroyed, so the current port is cleared while the object it
    // points to still exists.
    ~OpenPort() { setMpuPortIo(nullptr); }
    // A copy's destructor would clear the current port while the first object was still using it.
    OpenPort(const OpenPort&) = delete;
    OpenPort& operator=(const OpenPort&) = delete;
    std::unique_ptr<MpuPortIo> io;
};

// The memory timbres and the patches, each with one request; false after a message.
bool readMemoryAndPatches(const LibPort& port, std::vector<PackedTimbre>& timbres,
                          std::vector<PackedPatch>& patches) {
    // Sized before the read, because readMemoryTimbres gets a bare pointer and fills the whole
    // area behind it.
    timbres.assign(MemoryTimbreCount, PackedTimbre{});
    if (readMemoryTimbres(port.link, timbres.data(), MemoryRequest::WholeArea,
                          reporter(port, "Reading", "timbre")) != ExchangeEnd::Done) {
        fail(port, "the memory was not read; nothing written");
        return false;
    }
    std::vector<std::uint8_t> nibbles;
    if (readPatchMemory(port.link, nibbles, reporter(port, "Reading", "patch")) !=
        ExchangeEnd::Done) {
        fail(port, "the patches were not read; nothing written");
        return false;
    }
    patches = patchesOf(nibbles);
    return true;
}

// Sent in one run, read back and compared; the message says what was done.
int writeChanged(const LibPort& port, const RestorePacing& pacing,
                 const std::vector<PackedTimbre>& timbresBefore,
                 const std::vector<PackedTimbre>& timbresAfter,
                 const std::vector<PackedPatch>& patchesBefore,
                 const std::vector<PackedPatch>& patchesAfter) {
    // Unlike reporter, this is callable even without progress; it then prints nothing and still
    // lets the run go on.
    const ExchangeProgress progress = [&port](int done, int total) {
        if (port.progress) std::fprintf(port.err, "\rWriting %d of %d bytes", done, total);
        if (port.progress && done == total) std::fputc('\n', port.err);
        return true;
    };
    // A pair of empty vectors stands for a kind of slot that this run leaves alone, as
    // writeMemoryFollowing passes for the timbres.
    const RestoreReport report = writeChangedSlots(port.link, timbresBefore, timbresAfter,
                                                   patchesBefore, patchesAfter, pacing, progress);
    // A run that broke off may already have changed slots, so the message gives the number sent
    // rather than saying that nothing was.
    if (report.end != ExchangeEnd::Done)
        return fail(port, "the memory was not written whole: " + std::to_string(report.unitsSent) +
                              " slots were sent");
    if (!report.mismatched.empty())
        return fail(port, "read back otherwise than sent: " + joined(report.mismatched));
    return LibDone;
}

} // namespace

int libWriteMemory(const std::vector<LibraryEntry>& entries, PatchChoice choice, bool verify,
                   const LibPort& port, const RestorePacing& pacing) {
    // A library of 200 records gives 128 writes; one of 10 gives 10, and the slots after them are
    // not written.
    const int count = std::min(static_cast<int>(entries.size()), MemoryTimbreCount);
    std::vector<SlotTimbre> writes(static_cast<std::size_t>(count));
    std::string error;
    for (int i = 0; i < count; ++i) {
        const LibraryEntry& entry = entries[static_cast<std::size_t>(i)];
        writes[static_cast<std::size_t>(i)].slot = i;
        // Every record is packed before the port is opened, so one that cannot be packed stops the
        // command with the instrument untouched. The message counts from 1: index 0 is Record 1.
        if (!blockToPacked(entry.block, writes[static_cast<std::size_t>(i)].timbre, error))
            return fail(port, "Record " + std::to_string(i + 1) + " (" + entry.name +
                                  "): " + error + "; nothing sent");
    }
    if (const std::string notWritten = notWrittenText(entries); !notWritten.empty())
        std::fprintf(port.err, "%s\n", notWritten.c_str());
    // Stays alive until the call in the return statement has finished, so the port is current for
    // the whole of it.
    const OpenPort open(port);
    if (!open.io) return LibFailed;
    return writeMemoryFollowing(writes, choice, verify, port, pacing);
}

int writeMemoryFollowing(const std::vector<SlotTimbre>& writes, PatchChoice choice, bool verify,
                         const LibPort& port, const RestorePacing& pacing) {
    // The slot numbers are dropped here and memoryAfterWrite sees the timbres by position alone.
    // That holds only while writes[i].slot is i.
    std::vector<PackedTimbre> records;
    for (const SlotTimbre& write : writes)
        records.push_back(write.timbre);
    std::vector<PackedTimbre> memory;
    std::vector<PackedPatch> patches;
    if (!readMemoryAndPatches(port, memory, patches)) return LibFailed;
    // Worked out from copies before anything is sent, which is what lets Ask stop with the memory
    // unchanged.
    const MemoryFollow follow = memoryFollow(memory, memoryAfterWrite(memory, records), patches);
    const std::string effect = followText(follow.patches, static_cast<int>(patches.size()));
    if (!effect.empty()) std::fprintf(port.err, "%s\n", effect.c_str());
    // Ask stops only when there is an effect to report; a write that does not touch what the
    // patches play goes ahead without a choice.
    if (!effect.empty() && choice == PatchChoice::Ask)
        return fail(port, "nothing written: give --update-patches to have the patches play the "
                          "same timbres at their new slots, or --keep-patches");
    if (writeMemorySlots(port.link, writes, reporter(port, "Writing", "timbre")) !=
        ExchangeEnd::Done)
        return fail(port, "the memory was not written whole");
    // A failed read-back returns before the patches are touched, so they are not pointed at
    // timbres that did not arrive.
    if (verify) {
        std::vector<int> notTaken;
        if (verifyMemorySlots(port.link, writes, VerifyCompare::Fields, notTaken,
                              reporter(port, "Verifying", "timbre")) != ExchangeEnd::Done)
            return fail(port, "the written memory timbres could not be read back");
        if (!notTaken.empty()) return fail(port, notTakenText(notTaken));
    }
    // Keep ends here, and so does Ask, which gets this far only when the patches are not affected.
    if (choice != PatchChoice::Update || follow.patches.movedTimbres == 0) return LibDone;
    std::vector<PackedPatch> followed = patches;
    const auto changed = static_cast<int>(followPatches(followed, follow.follow).size());
    // The timbres are already written, so only the patches are given. They are read back and
    // compared even when verify is false.
    const int status = writeChanged(port, pacing, {}, {}, patches, followed);
    if (status == LibDone) std::fprintf(port.err, "%d patches updated and verified\n", changed);
    return status;
}

int libArrangeMemory(const std::string& text, bool keepPatches, const LibPort& port,
                     const RestorePacing& pacing) {
    std::vector<SlotMove> moves;
    std::string error;
    // Parsed before the port is opened, so a mistyped move costs no exchange.
    if (!parseSlotMoves(text, moves, error)) return fail(port, error + "; nothing sent");
    const OpenPort open(port);
    if (!open.io) return LibFailed;
    std::vector<PackedTimbre> memory;
    std::vector<PackedPatch> patches;
    if (!readMemoryAndPatches(port, memory, patches)) return LibFailed;
    const std::vector<PackedTimbre> after = memoryAfterMoves(memory, moves);
    const MemoryFollow follow = memoryFollow(memory, after, patches);
    // Starts equal to patches; with keepPatches it stays so, and then no patch counts as changed
    // or is sent.
    std::vector<PackedPatch> followed = patches;
    if (!keepPatches) followPatches(followed, follow.follow);
    // Each count passes empty vectors for the other kind, so timbres and patches are told apart in
    // the message.
    const int timbres = changedSlotCount(memory, after, {}, {});
    const int changed = changedSlotCount({}, {}, patches, followed);
    if (timbres == 0 && changed == 0) {
        std::fprintf(port.err, "the moves change no slot; nothing sent\n");
        return LibDone;
    }
    const int status = writeChanged(port, pacing, memory, after, patches, followed);
    if (status != LibDone) return status;
    std::fprintf(port.err, "%d memory timbres and %d patches written and verified\n", timbres,
                 changed);
    // The moves are written by now; this only tells the user what keeping the patches has meant
    // for them.
    if (keepPatches && !followText(follow.patches, PatchCount).empty())
        std::fprintf(port.err, "the patches were kept: %s\n",
                     followText(follow.patches, PatchCount).c_str());
    return LibDone;
}
