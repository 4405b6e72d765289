// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/backup_exchange.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "midi/area_exchange.h"
#include "midi/exclusive_io.h"

namespace {

// Progress over all areas from the progress of one: done counts from base on.
ExchangeProgress within(const ExchangeProgress& progress, const int& base, int total) {
    // An empty callback stays empty, since readRun and writeRun test for one before calling; a
    // wrapper around it would pass that test and then throw.
    if (!progress) return {};
    // base is held by reference, so it must outlive the returned function and may move only
    // between runs, or the count would jump.
    return [&progress, &base, total](int done, int) { return progress(base + done, total); };
}

int bytesToRestore(const BackupImage& image) {
    // Counts just the slots restoreInstrument will send. Two whole slots of 100 bytes make 400:
    // base gains 200 while sending and 200 while comparing.
    int total = 0;
    for (int area = 0; area < BackupAreaCount; ++area)
        for (int unit = 0; unit < BackupAreaTable[area].units; ++unit)
            if (backupUnitWhole(image, area, unit)) total += 2 * BackupAreaTable[area].size;
    return total; // sent and read back
}

} // namespace

std::string backupSlotName(int area, int unit) {
    const BackupAreaInfo& info = BackupAreaTable[area];
    if (info.units == 1) return info.name;
    return std::string(info.name) + " " + std::to_string(unit + 1);
}

RestorePacing defaultRestorePacing() {
    RestorePacing pacing{};
    for (int area = 0; area < BackupAreaCount; ++area)
        pacing.settleMs[area] = BackupAreaTable[area].settleMs;
    return pacing;
}

ExchangeEnd backUpInstrument(const Link& link, MidiBytes& dump, const ExchangeProgress& progress) {
    dump.clear();
    if (!openLink(link)) return ExchangeEnd::Failed;
    // readRun appends each area's answers here, and dump gets them only once every area is done,
    // so a partial backup never reaches the caller.
    MidiBytes received;
    ExchangeEnd end = ExchangeEnd::Done;
    int base = 0;
    for (const BackupAreaInfo& area : BackupAreaTable) {
        const int size = backupAreaBytes(area);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        end = readRun(link, area.first, size, bytes.data(), &received,
                      within(progress, base, backupTotalBytes()));
        if (end != ExchangeEnd::Done) break;
        // Moved on only after the area is read, because the progress wrapper adds the running
        // count to base itself.
        base += size;
    }
    closeLink(link);
    if (end == ExchangeEnd::Done) dump = std::move(received);
    return end;
}

RestoreReport restoreInstrument(const Link& link, const BackupImage& image,
                                const RestorePacing& pacing, const ExchangeProgress& progress) {
    RestoreReport report;
    const int total = bytesToRestore(image);
    // Marks the slots sent, by area and unit; the second pass reads back and compares by these
    // marks alone.
    std::vector<bool> written[BackupAreaCount];
    if (!openLink(link)) {
        report.end = ExchangeEnd::Failed;
        return report;
    }
    int base = 0;
    for (int area = 0; area < BackupAreaCount && report.end == ExchangeEnd::Done; ++area) {
        const BackupAreaInfo& info = BackupAreaTable[area];
        const BackupAreaImage& source = image.areas[static_cast<std::size_t>(area)];
        written[area].assign(static_cast<std::size_t>(info.units), false);
        const int settle = pacing.settleMs[area];
        // writeRun calls this after each message, not each slot: a run of 300 bytes goes out as
        // 128, 128 and 44 and pauses three times.
        const auto pause = [settle] {
            if (settle > 0) std::this_thread::sleep_for(std::chrono::milliseconds(settle));
        };
        for (int unit = 0; unit < info.units && report.end == ExchangeEnd::Done;) {
            if (!backupUnitWhole(image, area, unit)) {
                // A slot held in part is named as skipped; one with no byte held is passed over
                // without a word, as the image never had it.
                if (std::find(source.held.begin() + unit * info.size,
                              source.held.begin() + (unit + 1) * info.size,
                              true) != source.held.begin() + (unit + 1) * info.size)
                    report.skipped.push_back(backupSlotName(area, unit));
                ++unit;
                continue;
            }
            // Neighbouring whole slots go out as one run, so a message may span two slots. With
            // slots 0 to 2 whole and 3 not, last stops at 2 and the loop resumes at 3.
            int last = unit;
            while (last + 1 < info.units && backupUnitWhole(image, area, last + 1))
                ++last;
            const int size = (last - unit + 1) * info.size;
            report.end = writeRun(link, info.first + static_cast<SysexAddress>(unit * info.size),
                                  source.bytes.data() + unit * info.size, size, pause,
                                  within(progress, base, total));
            // A run that fails or is cancelled midway marks none of its slots and adds nothing to
            // unitsSent, though some of its messages may have gone out.
            if (report.end == ExchangeEnd::Done) {
                std::fill(written[area].begin() + unit, written[area].begin() + last + 1, true);
                report.unitsSent += last - unit + 1;
            }
            base += size;
            unit = last + 1;
        }
    }
    // Starts only when every area has been written without failure or cancel, so each entry of
    // written has its full size here.
    for (int area = 0; area < BackupAreaCount && report.end == ExchangeEnd::Done; ++area) {
        const BackupAreaInfo& info = BackupAreaTable[area];
        if (std::find(written[area].begin(), written[area].end(), true) == written[area].end())
            continue;
        const int size = backupAreaBytes(info);
        std::vector<std::uint8_t> back(static_cast<std::size_t>(size));
        // Read without progress: this covers the whole area, while total counts only the slots
        // sent. Progress is told once per area below, so a cancel takes effect between areas.
        report.end = readRun(link, info.first, size, back.data(), nullptr);
        if (report.end != ExchangeEnd::Done) break;
        const BackupAreaImage& source = image.areas[static_cast<std::size_t>(area)];
        for (int unit = 0; unit < info.units; ++unit) {
            // Slots that were not sent hold whatever the instrument had, so comparing them would
            // report false differences.
            if (!written[area][static_cast<std::size_t>(unit)]) continue;
            const auto from = static_cast<long>(unit) * info.size;
            // A difference is only listed; report.end stays Done, so callers must look at
            // mismatched as well.
            if (!std::equal(back.begin() + from, back.begin() + from + info.size,
                            source.bytes.begin() + from))
                report.mismatched.push_back(backupSlotName(area, unit));
            base += info.size;
        }
        if (progress && !progress(std::min(base, total), total)) {
            report.end = ExchangeEnd::Cancelled;
        }
    }
    closeLink(link);
    return report;
}

// Always with a reset: it lets the interface hand on the last bytes it holds.
ExchangeEnd readEditBuffer(const Link& link, BulkKind buffer, std::vector<std::uint8_t>& bytes,
                           MidiBytes* raw, const ExchangeProgress& progress) {
    const BulkAreaInfo& info = bulkAreaInfo(buffer);
    // Sized before the read because readRun writes through the bare pointer. After a failure the
    // bytes that never came are zero, not the caller's old ones.
    bytes.assign(static_cast<std::size_t>(info.size), 0);
    if (!openLink(link)) return ExchangeEnd::Failed;
    const ExchangeEnd end = readRun(link, info.first, info.size, bytes.data(), raw, progress);
    // Called directly instead of through closeLink, so closeWithReset has no say here; it runs
    // however the read ended.
    mpuReset();
    return end;
}

ExchangeEnd writeEditBuffer(const Link& link, BulkKind buffer,
                            const std::vector<std::uint8_t>& edit, int settleMs,
                            std::vector<std::uint8_t>& back, const ExchangeProgress& progress) {
    const BulkAreaInfo& info = bulkAreaInfo(buffer);
    // writeRun takes info.size bytes from the pointer unchecked, so another length is refused
    // before the link is opened. No error is reported for it here.
    if (static_cast<int>(edit.size()) != info.size) return ExchangeEnd::Failed;
    back.assign(edit.size(), 0);
    if (!openLink(link)) return ExchangeEnd::Failed;
    const auto pause = [settleMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    };
    ExchangeEnd end = writeRun(link, info.first, edit.data(), info.size, pause, progress);
    // Read back only after a complete write; otherwise back stays all zeros. The comparison with
    // edit is left to the caller, and progress covers the sending alone.
    if (end == ExchangeEnd::Done) end = readRun(link, info.first, info.size, back.data(), nullptr);
    mpuReset();
    return end;
}
