// SPDX-License-Identifier: GPL-3.0-or-later
// Finding entries: a query of free words (matched from their start against the names an
// entry was seen under, its tags and its comment) and filters, card:N, tone:N,
// kind:timbre|patch|rhythm, tag:WORD and fav. The query is parsed here and reaches SQL
// only as bound parameters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "collection/collection.h"
#include "model/sound.h"

struct CollectionQuery {
    std::vector<std::string> words;
    std::vector<std::string> tags;
    int kind = -1; // SoundKind, or -1 for any
    int card = -1; // 0 internal, 1-15 a card
    int tone = -1; // 1-128
    bool favourite = false;
};

// False with what is wrong in error ("card: takes 0 to 15", ...).
bool parseCollectionQuery(const std::string& text, CollectionQuery& query, std::string& error);

struct CollectionEntry {
    std::int64_t id = 0;
    SoundKind kind = SoundKind::Timbre;
    SoundForm form = SoundForm::TimbreBlock;
    std::vector<std::uint8_t> data;
    std::string name;
    int card = -1, tone = -1; // timbres only
    int sources = 0;
    bool favourite = false;
    std::string comment;
    std::string tags; // blank-separated
    std::int64_t firstSeen = 0;
};

// Matching entries by name (then id), at most limit; rows that hold no sound of ours
// (changed by another program) are passed over. False when SQLite failed.
bool searchCollection(Collection& collection, const CollectionQuery& query, int limit,
                      std::vector<CollectionEntry>& entries, std::string& error);
bool searchCollection(Collection& collection, const std::string& text, int limit,
                      std::vector<CollectionEntry>& entries, std::string& error);

// The SQL searchCollection runs for the query, and the FTS5 expression it binds first
// (the benchmark runs them bare).
std::string collectionSearchSql(const CollectionQuery& query);
std::string collectionMatchText(const CollectionQuery& query);

bool findEntry(Collection& collection, std::int64_t id, CollectionEntry& entry, std::string& error);
