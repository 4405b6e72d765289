// SPDX-License-Identifier: GPL-3.0-or-later
// .syx files: exclusive messages as other librarians and sysex tools keep them. Reading
// takes every timbre found in any of the three areas (a part's timbre, a part's packed
// working timbre, the memory timbres), however the messages cut the data; writing makes
// the part DT1 that Midi Send sends, or one packed DT1 per memory timbre.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/library_records.h"
#include "files/whole_file.h"
#include "model/instrument_map.h"
#include "model/roland_message.h"

struct SyxTimbre {
    AreaKind kind; // where the file put it
    int unit;      // 0-based part or memory slot
    TimbreBlock block;
};

struct SyxContents {
    std::vector<SyxTimbre> timbres;   // memory timbres in slot order, then the parts' timbres
    int messages = 0;                 // exclusive messages in the file
    int otherModels = 0;              // another maker's or model's: skipped
    int badChecksums = 0;             // skipped
    int otherMessages = 0;            // our model's, but no timbre data (requests, other areas)
    int unfinished = 0;               // cut off by another status byte or the end of the file
    int incomplete = 0;               // timbres only part of whose bytes the file held
    std::vector<std::string> refused; // timbres whose bytes fit no field of the packed form, why
    std::vector<SlotTimbre> packedMemory; // every complete memory timbre as held, every bit
};

// Real-time bytes and bytes outside exclusive messages are skipped wherever they come;
// messages of any device ID are taken.
SyxContents readSyx(const std::vector<std::uint8_t>& bytes, std::uint8_t modelId);

// What was found and skipped, in a few lines, for a box or a terminal.
std::string describeSyx(const SyxContents& contents);

// Both IDs below 128: otherwise a status byte would stand inside every message.
bool syxIdsFit(std::uint8_t device, std::uint8_t model);

// One DT1 of the block to the part's (1..6) address: what Midi Send sends.
MidiBytes partTimbreSyx(const TimbreBlock& block, int part, std::uint8_t device,
                        std::uint8_t model);

// The first 128 entries as packed memory-timbre DT1 messages, one per timbre, slot i
// for entry i. False (nothing made) when an entry cannot be packed, with which in error,
// or when an ID does not fit.
bool librarySyx(const std::vector<LibraryEntry>& entries, std::uint8_t device, std::uint8_t model,
                MidiBytes& out, std::string& error);

// The timbres of a file as library entries, named by their own names.
std::vector<LibraryEntry> syxLibraryEntries(const SyxContents& contents);
