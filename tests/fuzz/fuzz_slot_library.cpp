// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of backups and of patch and rhythm set-up libraries over any .syx bytes,
// as properties: a slot reported whole has every byte a right DT1 of the file gave it,
// and the last such byte; read, written as a library and read again, each area's slots
// come back the same; a slot saved into the file reads back as saved while every other
// byte of every area stays, and saving a slot's own bytes again changes nothing.
#include <algorithm>
#include <vector>

#include "files/backup_file.h"
#include "files/exclusive_stream.h"
#include "files/midi_file.h"
#include "files/slot_library.h"
#include "files/slot_save.h"
#include "fuzz_support.h"

namespace {

constexpr std::uint8_t Model = 0x2B;

// Each area's bytes as the file's right DT1s of the model give them, the last one winning.
BackupImage givenBytes(const std::vector<std::uint8_t>& file) {
    BackupImage image = emptyBackupImage();
    eachExclusive(file, [&](const MidiBytes& message) {
        DataSet set;
        if (message.size() < 4 || message[1] != 0x41 || message[3] != Model ||
            parseExclusive(message, set) != ExclusiveKind::DataSet)
            return;
        for (int area = 0; area < BackupAreaCount; ++area) {
            const BackupAreaInfo& info = BackupAreaTable[area];
            BackupAreaImage& target = image.areas[static_cast<std::size_t>(area)];
            for (std::size_t i = 0; i < set.data.size(); ++i) {
                const long at = static_cast<long>(set.address + i) - static_cast<long>(info.first);
                if (at < 0 || at >= backupAreaBytes(info)) continue;
                target.bytes[static_cast<std::size_t>(at)] = set.data[i];
                target.held[static_cast<std::size_t>(at)] = true;
            }
        }
    });
    return image;
}

void checkWholeSlots(const BackupContents& contents, const BackupImage& given) {
    for (int area = 0; area < BackupAreaCount; ++area) {
        const BackupAreaInfo& info = BackupAreaTable[area];
        const BackupAreaImage& truth = given.areas[static_cast<std::size_t>(area)];
        const BackupAreaImage& read = contents.image.areas[static_cast<std::size_t>(area)];
        int whole = 0;
        for (int unit = 0; unit < info.units; ++unit) {
            if (!backupUnitWhole(contents.image, area, unit)) continue;
            ++whole;
            for (int i = 0; i < info.size; ++i) {
                const auto at = static_cast<std::size_t>(unit * info.size + i);
                FUZZ_CHECK(truth.held[at] && read.bytes[at] == truth.bytes[at]);
            }
        }
        FUZZ_CHECK(whole == contents.wholeSlots[area]);
    }
    for (const int area : {PatchArea, RhythmArea}) {
        const std::vector<SlotEntry> entries = slotEntries(contents, area);
        FUZZ_CHECK(static_cast<int>(entries.size()) == contents.wholeSlots[area]);
        const BackupAreaImage& truth = given.areas[static_cast<std::size_t>(area)];
        const int size = BackupAreaTable[area].size;
        for (const SlotEntry& entry : entries)
            FUZZ_CHECK(std::equal(entry.bytes.begin(), entry.bytes.end(),
                                  truth.bytes.begin() + entry.slot * size));
    }
}

void checkRoundTrip(const BackupContents& contents) {
    for (const int area : {PatchArea, RhythmArea}) {
        const std::vector<SlotEntry> entries = slotEntries(contents, area);
        const MidiBytes library = slotLibrarySyx(area, entries, 0x10, Model);
        const std::vector<SlotEntry> back = slotEntries(readBackup(library, Model), area);
        FUZZ_CHECK(back.size() == entries.size());
        for (std::size_t i = 0; i < back.size(); ++i)
            FUZZ_CHECK(back[i].slot == entries[i].slot && back[i].bytes == entries[i].bytes);
    }
}

void checkSave(const std::vector<std::uint8_t>& file, const BackupContents& contents,
               std::uint8_t choice) {
    const int area = choice & 1 ? RhythmArea : PatchArea;
    const BackupAreaInfo& info = BackupAreaTable[area];
    const int slot = (choice >> 1) % info.units;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.size));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i + choice) & 0x0F);
    const MidiBytes saved = withSlotSaved(file, Model, area, slot, bytes, 0x10);
    const BackupContents now = readBackup(saved, Model);
    for (int other = 0; other < BackupAreaCount; ++other) {
        const BackupAreaImage& was = contents.image.areas[static_cast<std::size_t>(other)];
        const BackupAreaImage& got = now.image.areas[static_cast<std::size_t>(other)];
        for (std::size_t at = 0; at < got.bytes.size(); ++at) {
            if (other == area && static_cast<int>(at) / info.size == slot) {
                FUZZ_CHECK(got.held[at] && got.bytes[at] == bytes[at % bytes.size()]);
                continue;
            }
            FUZZ_CHECK(got.held[at] == was.held[at]);
            if (was.held[at]) FUZZ_CHECK(got.bytes[at] == was.bytes[at]);
        }
    }
    // The slot's own bytes saved again: the file as it was.
    FUZZ_CHECK(withSlotSaved(saved, Model, area, slot, bytes, 0x10) == saved);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::vector<std::uint8_t> file(data + 1, data + size);
    const BackupContents contents = readBackup(file, Model);
    checkWholeSlots(contents, givenBytes(file));
    checkRoundTrip(contents);
    if (!isStandardMidiFile(file)) checkSave(file, contents, data[0]); // a MIDI file is refused
    return 0;
}
