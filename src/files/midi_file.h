// SPDX-License-Identifier: GPL-3.0-or-later
// Standard MIDI Files as a store of exclusive messages: a sequencer's dump, a song that
// sets up the instrument. Read: the exclusive messages of every track (formats 0, 1 and
// 2; F0 events, F7 continuation packets and F7 escapes, a message split over several
// events, running status among the channel messages), in the order of their time;
// everything else of the file is passed over. Written: one track that plays the
// messages at the pace of a MIDI cable with the gap between them.
//
// A reader of our own: Debian's MIDI file libraries (portsmf, tse3) model notes and
// songs and would have to be taught F7 continuation packets; this needs only the events'
// framing, which the format fixes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The file begins with an MThd chunk.
bool isStandardMidiFile(const std::vector<std::uint8_t>& bytes);

// The exclusive messages of the file end to end, F0 to F7, as a .syx file holds them; a
// message the file leaves unfinished stays so (no F7). A damaged track ends where its
// damage begins.
std::vector<std::uint8_t> exclusiveStreamOfMidiFile(const std::vector<std::uint8_t>& bytes);

// A name that ends in .mid (any case): such files are written as MIDI files.
bool isMidiFileName(const std::string& path);

// Pacing of a written file: each message starts when the one before it has gone over the
// cable (320 us a byte) and the gap has passed, and the rhythm set-up messages, which
// units take slowly, are followed by their settle time as well.
constexpr int MidiFileGapMs = 20;

// The exclusive messages of stream (a .syx file's bytes) as a format 0 file, 1 ms a tick.
std::vector<std::uint8_t> midiFileOfExclusives(const std::vector<std::uint8_t>& stream,
                                               int gapMs = MidiFileGapMs);
