// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/midi_file.h"

#include <algorithm>
#include <cstring>

#include "model/instrument_areas.h"
#include "model/midi_status.h"
#include "model/roland_message.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// As arrays these ids carry a closing zero, so comparing and writing take exactly 4 characters.
constexpr char HeaderId[] = "MThd";
constexpr char TrackId[] = "MTrk";
// Four characters of id and a four-byte length, which does not count these 8 bytes.
constexpr std::size_t ChunkHead = 8;
constexpr std::uint8_t MetaEvent = 0xFF;
constexpr std::uint8_t EscapeEvent = 0xF7; // also a continuation packet
constexpr std::uint8_t EndOfTrack = 0x2F;
constexpr std::uint8_t SetTempo = 0x51;
constexpr int TicksPerQuarter = 1000;
constexpr std::uint32_t MicrosecondsPerQuarter = 1000000; // so one tick is 1 ms
constexpr long CableByteMicroseconds = 320;               // 10 bits at 31,250 baud

// Makes no bounds test: the caller must know that count bytes follow at.
std::uint32_t bigEndian(const Bytes& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

// One track's bytes read event by event; false at its end or at damage.
class TrackReader {
  public:
    // Keeps a reference, so the bytes must outlive the reader; end must not lie past them.
    TrackReader(const Bytes& bytes, std::size_t begin, std::size_t end)
        : bytes_(bytes), at_(begin), end_(end) {}

    // Seven bits a byte, highest group first, the top bit set on all but the last: 81 48 gives 1 *
    // 128 + 72 = 200.
    bool number(std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at_ >= end_) return false;
            const std::uint8_t byte = bytes_[at_++];
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) return true;
        }
        return false; // more than four bytes: no number of the format
    }
    bool byte(std::uint8_t& value) {
        if (at_ >= end_) return false;
        value = bytes_[at_++];
        return true;
    }
    bool run(std::uint32_t count, const std::uint8_t*& data) {
        // Compares with what is left instead of adding to at_, so a huge count from a damaged file
        // cannot overflow. The data handed out points into the file's bytes and is not a copy.
        if (count > end_ - at_) return false;
        data = bytes_.data() + at_;
        at_ += count;
        return true;
    }
    bool atEnd() const { return at_ >= end_; }
    // Valid only after a byte has been read; readTrack uses it to give back a data byte it took
    // for a status.
    void back() { --at_; }

  private:
    const Bytes& bytes_;
    std::size_t at_;
    std::size_t end_;
};

struct TimedMessage {
    std::uint64_t time; // ticks from the track's start
    std::size_t order;  // of the file, for messages of one time
    Bytes bytes;
};

// Program change and channel pressure carry one data byte, the other channel messages two. Meant
// for 80 to EF only; readTrack sorts out the rest first.
int channelDataBytes(std::uint8_t status) {
    const std::uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// The track's exclusive messages: an F0 event opens one; F7 events go on with it until
// one ends in F7; an F7 event outside any message is bytes as they are (an escape),
// which may themselves carry an exclusive message or a part of one.
void readTrack(const Bytes& file, std::size_t begin, std::size_t end,
               std::vector<TimedMessage>& out, std::size_t& order) {
    TrackReader track(file, begin, end);
    std::uint64_t time = 0;
    // The last channel status, or 0 when none is in force.
    std::uint8_t running = 0;
    Bytes open; // an exclusive message going on over packets
    // True while open was begun by an F0 event. Bytes gathered from escapes also lie in open but
    // leave this false, which decides how the next F7 event is read.
    bool inPackets = false;
    // A message is sorted by the time it began, even if its last packet comes much later.
    std::uint64_t openedAt = 0;
    const auto finish = [&] {
        out.push_back({openedAt, order++, open});
        open.clear();
        inPackets = false;
    };
    while (!track.atEnd()) {
        std::uint32_t delta = 0;
        std::uint8_t status = 0;
        // Leaves the loop instead of the function, so a message still open is handed out below.
        if (!track.number(delta) || !track.byte(status)) break;
        time += delta;
        if (status == StartOfExclusive || status == EscapeEvent) {
            std::uint32_t length = 0;
            const std::uint8_t* data = nullptr;
            if (!track.number(length) || !track.run(length, data)) break;
            // Exclusive and meta events end running status; a data byte straight after one has no
            // status to go with.
            running = 0;
            if (status == StartOfExclusive) {
                if (inPackets) finish(); // left unfinished
                // The F0 is the event's status and not part of its data, so it is put back in
                // front.
                open.assign(1, StartOfExclusive);
                openedAt = time;
                inPackets = true;
            } else if (!inPackets) {
                // An escape: its bytes as they are, split into what it carries.
                for (std::uint32_t i = 0; i < length; ++i) {
                    const std::uint8_t byte = data[i];
                    if (byte == StartOfExclusive) {
                        if (!open.empty()) out.push_back({time, order++, open});
                        open.assign(1, byte);
                        openedAt = time;
                    } else if (!open.empty()) {
                        // Bytes of an escape before any F0 are dropped, since open is then empty.
                        // A message without its F7 stays in open, so the next escape can go on
                        // with it.
                        open.push_back(byte);
                        if (byte == EndOfExclusive) {
                            out.push_back({openedAt, order++, open});
                            open.clear();
                        }
                    }
                }
                continue;
            }
            // Reached by an F0 event and by its continuations: F0 with 41 10, then F7 with 42 F7,
            // gives the one message F0 41 10 42 F7. Only the last byte of an event is tested for
            // the end.
            open.insert(open.end(), data, data + length);
            if (!open.empty() && open.back() == EndOfExclusive) finish();
            continue;
        }
        if (status == MetaEvent) {
            std::uint8_t type = 0;
            std::uint32_t length = 0;
            const std::uint8_t* data = nullptr;
            if (!track.byte(type) || !track.number(length) || !track.run(length, data)) break;
            running = 0;
            // The track is over here even if its chunk has bytes left.
            if (type == EndOfTrack) break;
            continue;
        }
        if (status < FirstStatus) { // running status: the byte is the first data byte
            if (running == 0) break;
            // Hands the byte back so that the loop below counts it among the data bytes.
            track.back();
            status = running;
        }
        if (status >= 0xF0) break; // a system message has no place in a file
        running = status;
        for (int i = 0; i < channelDataBytes(status); ++i) {
            std::uint8_t data = 0;
            if (!track.byte(data) || data >= FirstStatus) return;
        }
    }
    if (!open.empty()) out.push_back({openedAt, order++, open}); // unfinished
}

// Collects groups of seven bits from the low end, then writes them from the high end: 200 gives 48
// and 01, written as 81 48. The loop runs at least once, so 0 becomes one byte 00. Ten groups hold
// 70 bits, enough for any 64-bit value.
void putNumber(Bytes& out, std::uint64_t value) {
    std::uint8_t groups[10];
    int count = 0;
    do {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

// Writes the lowest count bytes and drops higher ones: 1000000 in 3 bytes is 0F 42 40.
void putBigEndian(Bytes& out, std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The settle time after a message to a slow area (the rhythm set-ups').
int settleAfter(const Bytes& message) {
    DataSet set;
    if (parseExclusive(message, set) != ExclusiveKind::DataSet) return 0;
    for (const BackupAreaInfo& area : BackupAreaTable) {
        // One past the area's last byte: the start of its last unit plus the size of a unit.
        const SysexAddress last =
            backupUnitAddress(area, area.units - 1) + static_cast<SysexAddress>(area.size);
        // Only the message's start address counts, and the first area that holds it decides.
        if (set.address >= area.first && set.address < last) return area.settleMs;
    }
    return 0;
}

} // namespace

bool isStandardMidiFile(const std::vector<std::uint8_t>& bytes) {
    // The size test comes first, so memcmp and the later read of the header length stay inside the
    // bytes.
    return bytes.size() >= ChunkHead && std::memcmp(bytes.data(), HeaderId, 4) == 0;
}

std::vector<std::uint8_t> exclusiveStreamOfMidiFile(const std::vector<std::uint8_t>& bytes) {
    Bytes stream;
    if (!isStandardMidiFile(bytes)) return stream;
    const std::uint32_t headerLength = bigEndian(bytes, 4, 4);
    // A header too short to hold a format counts as format 0, whose track times all start at 0.
    const std::uint32_t format =
        headerLength >= 2 && bytes.size() >= ChunkHead + 2 ? bigEndian(bytes, ChunkHead, 2) : 0;
    std::vector<TimedMessage> messages;
    // Runs on through all tracks, so messages of one time keep the order of the file.
    std::size_t order = 0;
    std::uint64_t trackStart = 0; // format 2: the tracks one after another
    // The header may be longer than the fields read here, so its stated length is followed, but
    // held to the file's size. That keeps at from passing the end, where the subtraction in the
    // loop test would wrap.
    std::size_t at = ChunkHead + std::min<std::size_t>(headerLength, bytes.size() - ChunkHead);
    while (bytes.size() - at >= ChunkHead) {
        const std::size_t length = bigEndian(bytes, at + 4, 4);
        const std::size_t begin = at + ChunkHead;
        // A chunk that claims more than the file has is read as far as it goes.
        const std::size_t end = begin + std::min(length, bytes.size() - begin);
        // Chunks of any other type are stepped over by their length.
        if (std::memcmp(bytes.data() + at, TrackId, 4) == 0) {
            std::vector<TimedMessage> track;
            readTrack(bytes, begin, end, track, order);
            std::uint64_t last = trackStart;
            for (TimedMessage& message : track) {
                message.time += trackStart;
                last = std::max(last, message.time);
            }
            // If the last message of a format 2 track is at 480, the next track starts at 481, so
            // its messages sort after it. In the other formats the start stays 0 and the tracks
            // are merged.
            if (format == 2) trackStart = last + 1;
            messages.insert(messages.end(), track.begin(), track.end());
        }
        at = end;
    }
    std::stable_sort(messages.begin(), messages.end(),
                     [](const TimedMessage& a, const TimedMessage& b) {
                         return a.time != b.time ? a.time < b.time : a.order < b.order;
                     });
    for (const TimedMessage& message : messages)
        stream.insert(stream.end(), message.bytes.begin(), message.bytes.end());
    return stream;
}

bool isMidiFileName(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    // Changes only A to Z, so the result does not depend on the locale.
    for (char& c : end)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".mid";
}

std::vector<std::uint8_t> midiFileOfExclusives(const std::vector<std::uint8_t>& stream, int gapMs) {
    Bytes track;
    // A tempo event at time 0 makes the tick 1 ms; without it a player would use the format's
    // default tempo and the gaps would shrink.
    putNumber(track, 0);
    track.insert(track.end(), {MetaEvent, SetTempo, 3});
    putBigEndian(track, MicrosecondsPerQuarter, 3);
    std::uint64_t dueUs = 0;    // when the next message may start
    std::uint64_t lastTick = 0; // of the event before
    std::vector<Bytes> messages;
    for (std::size_t at = 0; at < stream.size();) {
        const auto begin =
            std::find(stream.begin() + static_cast<long>(at), stream.end(), StartOfExclusive);
        if (begin == stream.end()) break;
        // A message runs to the next status byte and takes it in only if it is F7. Another F0
        // therefore starts the next message, and the unfinished one stays without F7. Bytes
        // between messages are left out.
        auto end = std::find_if(begin + 1, stream.end(),
                                [](std::uint8_t byte) { return byte >= FirstStatus; });
        if (end != stream.end() && *end == EndOfExclusive) ++end;
        messages.emplace_back(begin, end);
        at = static_cast<std::size_t>(end - stream.begin());
    }
    for (const Bytes& message : messages) {
        // Rounded up, so a message never starts early: 11 bytes take 3520 us, with a gap of 20 ms
        // 23520 us, and the next one starts at tick 24.
        const std::uint64_t tick = (dueUs + 999) / 1000;
        putNumber(track, tick - lastTick);
        lastTick = tick;
        track.push_back(StartOfExclusive);
        // The F0 has gone out as the event's status, so the length counts only the bytes after it,
        // F7 included.
        putNumber(track, message.size() - 1);
        track.insert(track.end(), message.begin() + 1, message.end());
        // Counts from the rounded tick and not from the old dueUs, so rounding cannot eat into the
        // gap. The gap and settle time together must not be negative, since their sum becomes
        // unsigned.
        dueUs = tick * 1000 + static_cast<std::uint64_t>(message.size()) * CableByteMicroseconds +
                static_cast<std::uint64_t>(gapMs + settleAfter(message)) * 1000;
    }
    // The end of track follows the last message at once; the pause after that message is not
    // written.
    putNumber(track, 0);
    track.insert(track.end(), {MetaEvent, EndOfTrack, 0});

    Bytes file(HeaderId, HeaderId + 4);
    // Six bytes of header: format, number of tracks and ticks per quarter, two bytes each.
    putBigEndian(file, 6, 4);
    putBigEndian(file, 0, 2); // format 0
    putBigEndian(file, 1, 2); // one track
    putBigEndian(file, TicksPerQuarter, 2);
    file.insert(file.end(), TrackId, TrackId + 4);
    // The length stands before the data, which is why the track is built apart and added last.
    putBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}
