// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/backup_file.h"

#include <algorithm>

#include "files/exclusive_stream.h"
#include "model/count_text.h"

namespace {

// Bytes the file gave before with another value: the slot has two different copies.
void noteDiffering(const DataSet& set, BackupContents& contents) {
    // Each area is checked because one message may run across the border between two.
    for (int area = 0; area < BackupAreaCount; ++area) {
        const BackupAreaInfo& info = BackupAreaTable[area];
        const BackupAreaImage& image = contents.image.areas[static_cast<std::size_t>(area)];
        // Where the message starts within the area, negative when it starts before it; hence the
        // signed arithmetic. With an area at 100 and 20 bytes sent to 90, from is -10, at runs
        // from 0 to 9, and the data index at - from runs from 10 to 19. Without an overlap end is
        // not above begin and the loop does nothing.
        const long from = static_cast<long>(set.address) - static_cast<long>(info.first);
        const long begin = std::max(0L, from);
        const long end =
            std::min<long>(backupAreaBytes(info), from + static_cast<long>(set.data.size()));
        for (long at = begin; at < end; ++at) {
            const auto i = static_cast<std::size_t>(at);
            if (!image.held[i] || image.bytes[i] == set.data[static_cast<std::size_t>(at - from)])
                continue;
            // Offset 130 in an area of 64-byte units falls in slot 2. A slot is listed once,
            // however many of its bytes differ.
            const std::pair<int, int> slot{area, static_cast<int>(at / info.size)};
            if (std::find(contents.differing.begin(), contents.differing.end(), slot) ==
                contents.differing.end())
                contents.differing.push_back(slot);
        }
    }
}

void takeMessage(const MidiBytes& message, std::uint8_t modelId, BackupContents& contents) {
    DataSet set;
    if (!modelDataSet(message, modelId, contents, set)) return;
    // This must come before takeBackupData: once the new bytes are in the image, there is no
    // earlier value left to compare with.
    noteDiffering(set, contents);
    if (!takeBackupData(contents.image, set)) ++contents.otherMessages;
}

void countSlots(BackupContents& contents) {
    for (int area = 0; area < BackupAreaCount; ++area) {
        const BackupAreaInfo& info = BackupAreaTable[area];
        const std::vector<bool>& held = contents.image.areas[static_cast<std::size_t>(area)].held;
        for (int unit = 0; unit < info.units; ++unit) {
            int count = 0;
            for (int i = 0; i < info.size; ++i)
                count += held[static_cast<std::size_t>(unit * info.size + i)] ? 1 : 0;
            // A slot is whole only when each of its bytes was given, and one with no bytes at all
            // counts as neither whole nor part.
            if (count == info.size)
                ++contents.wholeSlots[area];
            else if (count > 0)
                ++contents.partSlots[area];
        }
    }
}

} // namespace

BackupContents readBackup(const std::vector<std::uint8_t>& bytes, std::uint8_t modelId) {
    BackupContents contents;
    contents.unfinished = eachExclusive(
        bytes, [&](const MidiBytes& message) { takeMessage(message, modelId, contents); });
    // Counted only after the last message, since a slot's bytes may arrive in several.
    countSlots(contents);
    // Slots were added in the order the file gave them; sorting the pairs puts them by area, then
    // by slot.
    std::sort(contents.differing.begin(), contents.differing.end());
    return contents;
}

bool editBufferFromSyx(const std::vector<std::uint8_t>& bytes, std::uint8_t modelId,
                       BulkKind buffer, std::vector<std::uint8_t>& out) {
    const BulkAreaInfo& edit = bulkAreaInfo(buffer);
    std::vector<std::uint8_t> image(static_cast<std::size_t>(edit.size));
    std::vector<bool> held(image.size(), false);
    // modelDataSet wants an object with these counters; nothing here reads them afterwards.
    struct {
        int messages, otherModels, badChecksums, otherMessages;
    } skipped{};
    eachExclusive(bytes, [&](const MidiBytes& message) {
        DataSet set;
        if (!modelDataSet(message, modelId, skipped, set)) return;
        for (std::size_t i = 0; i < set.data.size(); ++i) {
            // The offset is signed so that bytes below the buffer come out negative and are
            // dropped like those beyond its end. Where messages overlap, the later one wins.
            const long at = static_cast<long>(set.address + i) - static_cast<long>(edit.first);
            if (at < 0 || at >= edit.size) continue;
            image[static_cast<std::size_t>(at)] = set.data[i];
            held[static_cast<std::size_t>(at)] = true;
        }
    });
    // A single byte never given makes the whole buffer fail, and out is written only after this
    // test, so a failure leaves it alone.
    if (std::find(held.begin(), held.end(), false) != held.end()) return false;
    out = std::move(image);
    return true;
}

std::string describeBackup(const BackupContents& contents) {
    std::string text = counted(contents.messages, "message", "messages") + ":";
    // The first line names each area even when nothing was found for it; the lines after it appear
    // only for counts above zero.
    for (int area = 0; area < BackupAreaCount; ++area) {
        const BackupAreaInfo& info = BackupAreaTable[area];
        // The noun follows the size of the area, not the number found, so 1 of 64 still takes the
        // plural.
        text += (area == 0 ? " " : ", ") + std::to_string(contents.wholeSlots[area]) + " of " +
                std::to_string(info.units) + " " + (info.units > 1 ? info.plural : info.name);
    }
    text += " found.";
    const struct {
        int count;
        const char* what;
    } skipped[] = {
        {contents.otherModels, "of other makers or models"},
        {contents.badChecksums, "with a bad checksum"},
        {contents.otherMessages, "without backup data"},
        {contents.unfinished, "cut off"},
    };
    for (const auto& row : skipped)
        if (row.count > 0)
            text += "\nSkipped " + counted(row.count, "message", "messages") + " " + row.what + ".";
    // Incomplete slots get a line for each area, as they are left out of the whole-slot counts
    // above.
    for (int area = 0; area < BackupAreaCount; ++area)
        if (contents.partSlots[area] > 0)
            text += "\nSkipped " +
                    counted(contents.partSlots[area],
                            std::string("incomplete ") + BackupAreaTable[area].name,
                            std::string("incomplete ") + BackupAreaTable[area].plural) +
                    ".";
    return text;
}
