// SPDX-License-Identifier: GPL-3.0-or-later
// Filling the collection: sounds from a file or the instrument, each added as a new entry
// or, when its fingerprint is known, as one more place the entry was seen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "collection/collection.h"
#include "model/sound.h"

// Where sounds were seen: a file (its path) or the instrument (its 1-based device ID).
struct SoundOrigin {
    std::string file; // "" for the instrument
    int device = 0;
    std::int64_t time = 0; // seconds since 1970; 0: now
};

struct AddCounts {
    int added = 0;   // new entries
    int known = 0;   // sounds already there: a place added or renewed
    int skipped = 0; // not of their form's size, or otherwise not a sound
};

// Hex of a 64-bit FNV-1a hash of the kind and soundValues.
std::string soundFingerprint(SoundKind kind, const std::vector<std::uint8_t>& values);

// In one transaction: adding a file's sounds first forgets the places recorded for that
// file before, so that what it holds now is what the collection says it holds.
bool addSounds(Collection& collection, const std::vector<Sound>& sounds, const SoundOrigin& origin,
               AddCounts& counts, std::string& error);

// False when the file is none the scanner takes (why in error).
using SoundScanner =
    std::function<bool(const std::string& path, SoundFile& file, std::string& error)>;
// Before each file: false cancels what has not begun.
using AddProgress = std::function<bool(const std::string& path, int done, int total)>;

struct AddReport {
    int files = 0;                     // files whose sounds were added
    int filesSkipped = 0;              // not libraries or .syx files, or unreadable
    AddCounts sounds;                  // over all files, their skipped things included
    std::vector<std::string> problems; // the unreadable files, each with why
    bool cancelled = false;
};

// Files and folders (searched recursively, links to folders not followed), each file in
// a transaction of its own, in path order. False when the collection failed (error).
bool addPaths(Collection& collection, const std::vector<std::string>& paths,
              const SoundScanner& scan, const AddProgress& progress, AddReport& report,
              std::string& error);
