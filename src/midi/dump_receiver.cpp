// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/dump_receiver.h"

#include <algorithm>
#include <chrono>

#include "midi/exclusive_io.h"
#include "midi/mpu_port.h"
#include "model/midi_status.h"

namespace {

constexpr std::size_t AtModel = 3;
// A tenth of a full byte wait: the window counts and sees Done that often while idle.
constexpr int IdleWaitPolls = MpuPollLimit / 10;

int slotsInAll() {
    int slots = 0;
    for (const BackupAreaInfo& area : BackupAreaTable)
        slots += area.units;
    return slots;
}

int wholeSlots(const BackupImage& image) {
    int whole = 0;
    for (int area = 0; area < BackupAreaCount; ++area)
        for (int unit = 0; unit < BackupAreaTable[area].units; ++unit)
            whole += backupUnitWhole(image, area, unit) ? 1 : 0;
    return whole;
}

// What has come so far: the bytes as they came and the slots they fill, of modelId's.
struct Arrived {
    explicit Arrived(std::uint8_t model) : modelId(model) {}
    std::uint8_t modelId;
    MidiBytes bytes;
    MidiBytes message; // the exclusive message coming in
    BackupImage image = emptyBackupImage();
    DumpCount count{0, 0, slotsInAll()};

    // A message ended by its F7, or cut off by another status byte or by the silence.
    void endMessage() {
        bytes.insert(bytes.end(), message.begin(), message.end());
        ++count.messages;
        DataSet set;
        if (message.size() > AtModel && message[1] == RolandManufacturerId &&
            message[AtModel] == modelId && parseExclusive(message, set) == ExclusiveKind::DataSet &&
            takeBackupData(image, set))
            count.wholeSlots = wholeSlots(image);
        message.clear();
    }

    // True when a message ended with this byte.
    bool take(std::uint8_t byte) {
        if (byte >= FirstRealTime) return false;
        if (byte == StartOfExclusive) {
            const bool cut = !message.empty();
            if (cut) endMessage();
            message.assign(1, byte);
            return cut;
        }
        if (message.empty()) return false; // channel messages between the exclusives
        if (byte < FirstStatus || byte == EndOfExclusive) message.push_back(byte);
        if (byte < FirstStatus) return false;
        endMessage();
        return true;
    }
};

} // namespace

ExchangeEnd receiveDump(const Link& link, MidiBytes& dump, const DumpProgress& progress,
                        int quietMs) {
    using Clock = std::chrono::steady_clock;
    dump.clear();
    if (!openLink(link)) return ExchangeEnd::Failed;
    Arrived arrived(link.modelId);
    bool started = false;
    bool going = true;
    Clock::time_point lastByte = Clock::now();
    const auto quiet = [&] {
        return started && Clock::now() - lastByte >= std::chrono::milliseconds(quietMs);
    };
    while (going && !quiet()) {
        const std::int16_t byte = mpuReceiveWithin(IdleWaitPolls);
        if (byte == MpuNoByte || byte >= FirstRealTime) {
            going = !progress || progress(arrived.count);
            continue;
        }
        started = true;
        lastByte = Clock::now();
        if (arrived.take(static_cast<std::uint8_t>(byte)) && progress)
            going = progress(arrived.count);
    }
    if (!arrived.message.empty()) arrived.endMessage(); // cut off by the silence or Done
    // Ended by Done while the dump goes on: the rest is let go by, so that none of it
    // meets the next exchange.
    if (!going)
        while (mpuReceive() != MpuNoByte) {}
    closeLink(link);
    dump = std::move(arrived.bytes);
    return ExchangeEnd::Done;
}
