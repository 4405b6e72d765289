// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/slot_save.h"

#include <algorithm>

#include "files/midi_file.h"
#include "files/whole_file.h"
#include "model/instrument_areas.h"
#include "model/midi_status.h"
#include "platform/file_system.h"

namespace {

// Puts a slot's new bytes into the exclusive messages that already hold them, and adds messages
// for the rest. eachPlacedExclusive cuts the file into messages and notes the offset of each byte.
// Through these offsets withSlotSaved overwrites data and checksums in a copy of the file, marks
// what it has placed, then appends what is left. Overwriting keeps the length, so the offsets hold
// throughout. saveSlotToLibrary wraps this between reading the file and writing it.
constexpr std::size_t AtAddress = 5; // after F0 41 device model 12
constexpr std::size_t HeadBytes = 8; // and the three address bytes

// Where each byte of an exclusive message lies in the file: real-time bytes between them
// stay where they are.
struct PlacedMessage {
    MidiBytes bytes;
    std::vector<std::size_t> at;
};

// take gets complete messages only. Another status byte before EndOfExclusive drops the message
// begun, and a new StartOfExclusive begins afresh.
template <typename Take>
void eachPlacedExclusive(const std::vector<std::uint8_t>& file, Take take) {
    PlacedMessage message;
    bool inMessage = false;
    for (std::size_t i = 0; i < file.size(); ++i) {
        const std::uint8_t byte = file[i];
        // Tested before the other status bytes, since a real-time byte may stand inside a message
        // without ending it.
        if (byte >= FirstRealTime) continue;
        if (byte == StartOfExclusive) {
            message = {{byte}, {i}};
            inMessage = true;
        } else if (!inMessage) {
            continue;
        } else if (byte >= FirstStatus && byte != EndOfExclusive) {
            inMessage = false;
        } else {
            message.bytes.push_back(byte);
            message.at.push_back(i);
            if (byte == EndOfExclusive) {
                take(message);
                inMessage = false;
            }
        }
    }
}

} // namespace

MidiBytes withSlotSaved(const std::vector<std::uint8_t>& file, std::uint8_t model, int area,
                        int slot, const std::vector<std::uint8_t>& bytes, std::uint8_t device) {
    const BackupAreaInfo& info = BackupAreaTable[area];
    const long first = static_cast<long>(info.first) + static_cast<long>(slot) * info.size;
    // With fewer bytes than the slot's size only its first bytes change; any surplus is left out,
    // so the next slot is not touched.
    const long size = std::min(static_cast<long>(bytes.size()), static_cast<long>(info.size));
    MidiBytes out = file;
    std::vector<bool> placed(static_cast<std::size_t>(size), false);
    eachPlacedExclusive(file, [&](const PlacedMessage& message) {
        DataSet set;
        if (message.bytes.size() <= 3 || message.bytes[3] != model ||
            parseExclusive(message.bytes, set) != ExclusiveKind::DataSet)
            return;
        // from is the slot's start counted in the message's data, negative when the message starts
        // inside the slot. For a slot of 256 bytes at 256 and 128 data bytes at 320, from is -64,
        // begin 0 and end 128: the message takes bytes 64 to 191 of the slot.
        const long from = first - static_cast<long>(set.address);
        const long begin = std::max(0L, from);
        const long end = std::min(static_cast<long>(set.data.size()), from + size);
        if (begin >= end) return;
        unsigned sum = 0;
        // The sum covers the address and all the data, bytes of other slots included, with the new
        // values in place of the old. i + 2 stops it before the checksum and the end byte.
        for (std::size_t i = AtAddress; i + 2 < message.bytes.size(); ++i) {
            std::uint8_t value = message.bytes[i];
            const long data = static_cast<long>(i) - static_cast<long>(HeadBytes);
            if (data >= begin && data < end) {
                value = bytes[static_cast<std::size_t>(data - from)];
                out[message.at[i]] = value;
                placed[static_cast<std::size_t>(data - from)] = true;
            }
            sum += value;
        }
        out[message.at[message.bytes.size() - 2]] = rolandChecksum(sum);
    });
    for (long at = 0; at < size;) {
        if (placed[static_cast<std::size_t>(at)]) {
            ++at;
            continue;
        }
        long last = at;
        // A run ends at a byte already placed or at MaxDumpDataBytes. If that is 128, a slot of
        // 300 bytes with none placed goes out as 128, 128 and 44.
        while (last + 1 < size && !placed[static_cast<std::size_t>(last + 1)] &&
               last + 1 - at < MaxDumpDataBytes)
            ++last;
        const MidiBytes message = dt1Message(device, model, static_cast<SysexAddress>(first + at),
                                             bytes.data() + at, static_cast<int>(last - at + 1));
        out.insert(out.end(), message.begin(), message.end());
        at = last + 1;
    }
    return out;
}

bool saveSlotToLibrary(const std::string& path, int area, int slot,
                       const std::vector<std::uint8_t>& bytes, std::uint8_t device,
                       std::uint8_t model, std::string& error) {
    std::vector<std::uint8_t> file;
    // Where there is no file yet, file stays empty and the whole slot is appended, which makes the
    // new library. A file that is there but cannot be read ends here, before anything is written.
    if (!fileSystem().fullPath(path.c_str()).empty() && !readBinaryFile(path, file, error))
        return false;
    // A MIDI file's messages lie inside its tracks: saving into it in place would rewrite
    // the whole file, so it is refused and kept as it is.
    if (isStandardMidiFile(file)) {
        error = "cannot save into " + path + ": it is a MIDI file, not a .syx library";
        return false;
    }
    return writeBinaryFile(path, withSlotSaved(file, model, area, slot, bytes, device), error);
}
