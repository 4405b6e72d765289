#include "files/backup_file.h"

#include "model/midi_status.h"

namespace {

constexpr std::size_t AtModel = 3;

void takeMessage(const MidiBytes& message, std::uint8_t modelId, BackupContents& contents) {
    ++contents.messages;
    if (message.size() <= AtModel + 1 || message[1] != RolandManufacturerId ||
        message[AtModel] != modelId) {
        ++contents.otherModels;
        return;
    }
    DataSet set;
    switch (parseExclusive(message, set)) {
    case ExclusiveKind::BadChecksum: ++contents.badChecksums; return;
    case ExclusiveKind::OtherMessage: ++contents.otherMessages; return;
    case ExclusiveKind::DataSet:
        if (!takeBackupData(contents.image, set)) ++contents.otherMessages;
        return;
    }
}

void countSlots(BackupContents& contents) {
    for (int area = 0; area < BackupAreaCount; ++area) {
        const BackupAreaInfo& info = BackupAreaTable[area];
        const std::vector<bool>& held = contents.image.areas[static_cast<std::size_t>(area)].held;
        for (int unit = 0; unit < info.units; ++unit) {
            int count = 0;
            for (int i = 0; i < info.size; ++i)
                count += held[static_cast<std::size_t>(unit * info.size + i)] ? 1 : 0;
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
    MidiBytes message;
    bool inMessage = false;
    for (const std::uint8_t byte : bytes) {
        if (byte >= FirstRealTime) continue;
        if (byte == StartOfExclusive) {
            if (inMessage) ++contents.unfinished;
            message.assign(1, byte);
            inMessage = true;
        } else if (!inMessage) {
            continue;
        } else if (byte == EndOfExclusive) {
            message.push_back(byte);
            takeMessage(message, modelId, contents);
            inMessage = false;
        } else if (byte >= FirstStatus) {
            ++contents.unfinished;
            inMessage = false;
        } else {
            message.push_back(byte);
        }
    }
    if (inMessage) ++contents.unfinished;
    countSlots(contents);
    return contents;
}

std::string describeBackup(const BackupContents& contents) {
    std::string text = std::to_string(contents.messages) + " messages:";
    for (int area = 0; area < BackupAreaCount; ++area) {
        const BackupAreaInfo& info = BackupAreaTable[area];
        text += (area == 0 ? " " : ", ") + std::to_string(contents.wholeSlots[area]) + " of " +
                std::to_string(info.units) + " " + (info.units > 1 ? info.plural : info.name);
    }
    text += " found.";
    const struct {
        int count;
        const char* what;
    } skipped[] = {
        {contents.otherModels, "messages of other makers or models"},
        {contents.badChecksums, "messages with a bad checksum"},
        {contents.otherMessages, "messages without backup data"},
        {contents.unfinished, "messages cut off"},
    };
    for (const auto& row : skipped)
        if (row.count > 0) text += "\nSkipped " + std::to_string(row.count) + " " + row.what + ".";
    for (int area = 0; area < BackupAreaCount; ++area)
        if (contents.partSlots[area] > 0)
            text += "\nSkipped " + std::to_string(contents.partSlots[area]) + " incomplete " +
                    (contents.partSlots[area] > 1 ? BackupAreaTable[area].plural
                                                  : BackupAreaTable[area].name) +
                    ".";
    return text;
}
