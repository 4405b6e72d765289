// SPDX-License-Identifier: GPL-3.0-or-later
// What the user changes in the collection: tags, the favourite mark, the comment, and
// removing entries, which gives back all that is needed to put them back as they were.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "collection/collection.h"

// A tag is one word of at most 32 characters; false with why otherwise.
bool validTag(const std::string& tag, std::string& error);

// Each in one transaction over all the ids.
bool tagEntries(Collection& collection, const std::vector<std::int64_t>& ids,
                const std::string& tag, bool add, std::string& error);
bool setFavourite(Collection& collection, std::int64_t id, bool favourite, std::string& error);
bool setComment(Collection& collection, std::int64_t id, const std::string& comment,
                std::string& error);

// The rows of removed entries, their places and tags, as they were.
struct RemovedEntries {
    struct Row {
        std::int64_t id;
        std::vector<std::vector<std::uint8_t>> entry; // the entries row, column by column
        std::vector<std::vector<std::vector<std::uint8_t>>> sources;
        std::vector<std::string> tags;
    };
    std::vector<Row> rows;
};
bool removeEntries(Collection& collection, const std::vector<std::int64_t>& ids,
                   RemovedEntries& removed, std::string& error);
// Puts them back under their ids; one seen again since under a new id takes the old one's
// places and tags.
bool restoreEntries(Collection& collection, const RemovedEntries& removed, std::string& error);

struct EntrySource {
    std::string file; // "" for the instrument
    int device = 0;
    int slot = 0; // 0-based; -1 an edit buffer
    std::int64_t seen = 0;
    std::string name;
    bool ownBits = false; // its bits there differ from the entry's
};
bool entrySources(Collection& collection, std::int64_t id, std::vector<EntrySource>& sources,
                  std::string& error);
// "/lib/STRINGS.TMB #3 "BRASS"", "instrument device 17, slot 12, 2027-01-01 21:30 "BRASS"",
// in a line.
std::string describeSource(const EntrySource& source);
