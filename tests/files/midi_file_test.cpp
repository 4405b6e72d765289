// SPDX-License-Identifier: GPL-3.0-or-later
// MIDI files as a store of exclusive messages: files made here by the format's own
// rules read as the .syx they came from, in every form a sequencer writes them; a file
// we write plays each message at its pace and reads back, also by a generic library.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/backup_file.h"
#include "files/midi_file.h"
#include "files/whole_file.h"
#include "support/factory_dump.h"
#include "support/roland_bytes.h"
#include "support/temp_directory.h"

namespace {

// ---- a MIDI file written by the format's rules, by hand

void number(Bytes& out, std::uint32_t value) {
    Bytes groups = {static_cast<std::uint8_t>(value & 0x7F)};
    while ((value >>= 7) != 0)
        groups.insert(groups.begin(), static_cast<std::uint8_t>(0x80 | (value & 0x7F)));
    out.insert(out.end(), groups.begin(), groups.end());
}

void word(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

struct Track {
    Bytes bytes;
    Track& event(std::uint32_t delta, const Bytes& body) {
        number(bytes, delta);
        bytes.insert(bytes.end(), body.begin(), body.end());
        return *this;
    }
    // F0 or F7, its length, its bytes.
    Track& packet(std::uint32_t delta, std::uint8_t kind, const Bytes& data) {
        Bytes body = {kind};
        number(body, static_cast<std::uint32_t>(data.size()));
        body.insert(body.end(), data.begin(), data.end());
        return event(delta, body);
    }
    Track& tempo(std::uint32_t delta, std::uint32_t microseconds) {
        Bytes body = {0xFF, 0x51, 0x03};
        word(body, microseconds, 3);
        return event(delta, body);
    }
};

Bytes midiFile(int format, const std::vector<Track>& tracks, bool endOfTrack = true) {
    Bytes file = {'M', 'T', 'h', 'd'};
    word(file, 6, 4);
    word(file, static_cast<std::uint32_t>(format), 2);
    word(file, static_cast<std::uint32_t>(tracks.size()), 2);
    word(file, 480, 2);
    for (const Track& track : tracks) {
        Bytes body = track.bytes;
        if (endOfTrack) body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        word(file, static_cast<std::uint32_t>(body.size()), 4);
        file.insert(file.end(), body.begin(), body.end());
    }
    return file;
}

Bytes tail(const Bytes& message) { // a message without its F0, as an F0 event holds it
    return Bytes(message.begin() + 1, message.end());
}

// Three messages of a backup: the set-up area, a memory DT1 and a rhythm DT1.
std::vector<Bytes> sample() {
    return {dataSets({0x00, 0x00, 0x00}, Bytes(16, 0x05)),
            dataSets({0x02, 0x00, 0x00}, Bytes(128, 0x0A)),
            dataSets({0x05, 0x00, 0x00}, Bytes(128, 0x03))};
}

Bytes joined(const std::vector<Bytes>& messages) {
    Bytes bytes;
    for (const Bytes& message : messages)
        bytes.insert(bytes.end(), message.begin(), message.end());
    return bytes;
}

struct ReadCase {
    const char* name;
    Bytes (*file)();
    Bytes (*syx)();
};

Bytes syxOfSample() {
    return joined(sample());
}

// Format 0: F0 events with notes in running status between them, a tempo change.
Bytes formatZero() {
    const std::vector<Bytes> m = sample();
    Track track;
    track.tempo(0, 500000).packet(0, 0xF0, tail(m[0]));
    track.event(10, {0x90, 0x3C, 0x40}).event(5, {0x3E, 0x40}).event(5, {0x3C, 0x00});
    track.packet(3, 0xF0, tail(m[1])).tempo(0, 250000).packet(96, 0xF0, tail(m[2]));
    return midiFile(0, {track});
}

// Format 1: the messages spread over three tracks, in the order of their times.
Bytes formatOne() {
    const std::vector<Bytes> m = sample();
    Track tempo, first, second;
    tempo.tempo(0, 400000).tempo(200, 600000);
    first.packet(0, 0xF0, tail(m[0])).packet(500, 0xF0, tail(m[2]));
    second.event(0, {0xC0, 0x05}).event(100, {0x05}).packet(150, 0xF0, tail(m[1]));
    return midiFile(1, {tempo, first, second});
}

// A message in F7 continuation packets: F0 with its start, F7s with the rest.
Bytes continuationPackets() {
    const std::vector<Bytes> m = sample();
    const Bytes& long1 = m[1];
    Track track;
    track.packet(0, 0xF0, tail(m[0]));
    track.packet(0, 0xF0, Bytes(long1.begin() + 1, long1.begin() + 40));
    track.packet(2, 0xF7, Bytes(long1.begin() + 40, long1.begin() + 100));
    track.event(1, {0xB0, 0x07, 0x64}); // a controller between the packets
    track.packet(2, 0xF7, Bytes(long1.begin() + 100, long1.end()));
    track.packet(0, 0xF0, tail(m[2]));
    return midiFile(0, {track});
}

// Escapes: F7 events whose bytes are a whole message, and one split over two.
Bytes escapes() {
    const std::vector<Bytes> m = sample();
    Track track;
    track.packet(0, 0xF7, m[0]);
    track.packet(1, 0xF7, Bytes(m[1].begin(), m[1].begin() + 70));
    track.packet(1, 0xF7, Bytes(m[1].begin() + 70, m[1].end()));
    track.packet(0, 0xF7, {0xF8}); // a real-time byte sent as it is
    track.packet(0, 0xF0, tail(m[2]));
    return midiFile(0, {track});
}

// A track without its end, cut in the middle of the last message: what came stays.
Bytes cutOff() {
    const std::vector<Bytes> m = sample();
    Track track;
    track.packet(0, 0xF0, tail(m[0])).packet(0, 0xF0, tail(m[1]));
    Bytes file = midiFile(0, {track}, false);
    Bytes last = {0x00, 0xF0};
    number(last, static_cast<std::uint32_t>(m[2].size() - 1));
    last.insert(last.end(), m[2].begin() + 1, m[2].begin() + 50);
    file.insert(file.end(), last.begin(), last.end()); // beyond the chunk's stated length
    return file;
}
Bytes syxOfCutOff() {
    const std::vector<Bytes> m = sample();
    return joined({m[0], m[1]});
}

const ReadCase ReadCases[] = {
    {"format0", formatZero, syxOfSample},
    {"format1", formatOne, syxOfSample},
    {"continuationPackets", continuationPackets, syxOfSample},
    {"escapes", escapes,
     [] {
         const std::vector<Bytes> m = sample();
         return joined({m[0], m[1], m[2]});
     }},
    {"cutOff", cutOff, syxOfCutOff},
};

class MidiFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(MidiFileRead, GivesTheMessagesOfTheSyxItCameFrom) {
    const Bytes file = GetParam().file();
    ASSERT_TRUE(isStandardMidiFile(file));
    EXPECT_EQ(GetParam().syx(), exclusiveStreamOfMidiFile(file));
    // Wherever a .syx is read: the backup reader takes the same slots from both.
    const BackupContents fromMid = readBackup(file, 0x2B);
    const BackupContents fromSyx = readBackup(GetParam().syx(), 0x2B);
    EXPECT_EQ(fromSyx.messages, fromMid.messages);
    for (int area = 0; area < BackupAreaCount; ++area)
        EXPECT_EQ(fromSyx.image.areas[static_cast<std::size_t>(area)].bytes,
                  fromMid.image.areas[static_cast<std::size_t>(area)].bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, MidiFileRead, ::testing::ValuesIn(ReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& row) {
                             return std::string(row.param.name);
                         });

TEST(MidiFile, DamageEndsATrackAndAnythingElseIsNoMidiFile) {
    const std::vector<Bytes> m = sample();
    Track track;
    track.packet(0, 0xF0, tail(m[0]));
    track.event(0, {0x40, 0x40}); // a data byte with no running status
    track.packet(0, 0xF0, tail(m[1]));
    EXPECT_EQ(m[0], exclusiveStreamOfMidiFile(midiFile(0, {track})));
    EXPECT_FALSE(isStandardMidiFile(m[0]));
    EXPECT_TRUE(exclusiveStreamOfMidiFile(Bytes{'M', 'T', 'h', 'd', 0, 0}).empty());
    EXPECT_TRUE(isMidiFileName("BACKUP.MID"));
    EXPECT_TRUE(isMidiFileName("a.mid"));
    EXPECT_FALSE(isMidiFileName("a.midi.syx"));
}

// Written: each message starts once the one before has gone over the cable (320 us a
// byte) and the gap; a rhythm set-up message is followed by its settle time too.
TEST(MidiFile, AWrittenFilePlaysEachMessageAtItsPaceAndReadsBack) {
    const std::vector<Bytes> m = sample();
    const Bytes stream = joined({m[0], m[1], m[2], m[1]});
    const Bytes file = midiFileOfExclusives(stream, 20);
    EXPECT_EQ(stream, exclusiveStreamOfMidiFile(file));
    // Header: format 0, one track, 1000 ticks a quarter, at 1,000,000 us a quarter.
    EXPECT_EQ((Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x03, 0xE8}),
              Bytes(file.begin(), file.begin() + 14));
    std::vector<std::uint32_t> times; // the F0 events' deltas, in ticks of 1 ms
    for (std::size_t at = 22; at < file.size();) {
        std::uint32_t delta = 0;
        while (file[at] & 0x80)
            delta = (delta << 7) | (file[at++] & 0x7F);
        delta = (delta << 7) | file[at++];
        const std::uint8_t kind = file[at++];
        if (kind == 0xFF) {
            at += 2 + file[at + 1];
            continue;
        }
        times.push_back(delta);
        std::uint32_t length = 0;
        while (file[at] & 0x80)
            length = (length << 7) | (file[at++] & 0x7F);
        length = (length << 7) | file[at++];
        at += length;
    }
    // 26 bytes: 8.32 ms + 20; 138 bytes: 44.16 + 20; the rhythm message: + 160.
    EXPECT_EQ((std::vector<std::uint32_t>{0, 29, 65, 225}), times);
}

// mido, a generic MIDI library, reads the file we write as the same messages.
TEST(MidiFile, AGenericMidiLibraryReadsOurFileAsTheSameMessages) {
    TempDirectory directory;
    VirtualInstrument factory;
    fillFactoryLike(factory, 37);
    const Bytes dump = instrumentDump(factory);
    std::string error;
    ASSERT_TRUE(writeBinaryFile("dump.mid", dump, error)) << error;
    const std::string script =
        "import mido\n"
        "for m in mido.MidiFile('dump.mid'):\n"
        "    if m.type == 'sysex': print(' '.join('%02X' % b for b in [0xF0, *m.data, 0xF7]))\n";
    writeFileBytes("read.py", Bytes(script.begin(), script.end()));
    std::FILE* output = popen(KORVA_SYSTEM_PYTHON " read.py 2>&1", "r");
    ASSERT_NE(nullptr, output);
    std::string lines;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, output)) > 0;)
        lines.append(buffer, got);
    ASSERT_EQ(0, pclose(output)) << lines;
    std::string expected;
    for (const Bytes& message : messagesIn(dump)) {
        for (std::size_t i = 0; i < message.size(); ++i) {
            char byte[4];
            std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", message[i]);
            expected += byte;
        }
        expected += "\n";
    }
    EXPECT_EQ(expected, lines);
}

} // namespace
