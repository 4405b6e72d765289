// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/collection_search.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Both ranges are inclusive when number checks them. Cards start at 0, the internal one, but tones
// start at 1, so tone:0 is refused while card:0 is a real filter.
constexpr int MaxCard = 15;
constexpr int MaxTone = 128;

// The index is the number stored in entries.kind (timbre 0, patch 1, rhythm 2), so reordering the
// words would make kind: select another kind.
const char* const KindWords[] = {"timbre", "patch", "rhythm"};

// wholeRow and entryFrom read these columns by position, 0 to 11, so a column added or moved here
// must be changed there too. Sources and tags come from scalar subqueries rather than joins, so an
// entry seen in three places still gives one row.
const char EntryColumns[] =
    "SELECT e.id, e.kind, e.form, e.data, e.name, e.card, e.tone, e.favourite, e.comment,"
    " e.first_seen, (SELECT count(*) FROM sources s WHERE s.entry_id = e.id),"
    " (SELECT coalesce(group_concat(t.tag, ' '), '') FROM tags t WHERE t.entry_id = e.id)"
    " FROM entries e";

// The length limit comes before atoi, so the value is at most 9999 and cannot overflow. Signs and
// blanks fail the digit test, while leading zeros pass: "007" gives 7. out is written even when
// the value is then found out of range.
bool number(const std::string& text, int low, int high, int& out) {
    if (text.empty() || text.size() > 4) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = std::atoi(text.c_str());
    return out >= low && out <= high;
}

std::string lower(std::string text) {
    // The cast matters: tolower and its kin are undefined for a negative char, which bytes from
    // 0x80 up are where char is signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Words, a double-quoted phrase being one.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (char c : text) {
        // A quote only switches the mode and is dropped, wherever it stands: tag:"a b" becomes the
        // one word tag:a b. An unclosed quote runs to the end of the text.
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

bool hasToken(const std::string& word) {
    // Bytes from 0x80 up belong to UTF-8 characters beyond ASCII; they count as word characters
    // without being decoded.
    for (char c : word)
        if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

// A row another program changed into no sound of ours (an unknown kind or form, data of
// another size) is passed over rather than read beyond its data.
bool wholeRow(const SqlStatement& row) {
    const std::int64_t kind = row.integer(1), form = row.integer(2);
    if (kind < 0 || kind > 2 || form < 0 || form >= SoundFormCount) return false;
    // Cast only after the range check, so soundKind and soundFormSize are asked about a known
    // form. The form must then agree with both the stored kind and the length of the data.
    const auto soundForm = static_cast<SoundForm>(form);
    return soundKind(soundForm) == static_cast<SoundKind>(kind) &&
           row.size(3) == soundFormSize(soundForm);
}

CollectionEntry entryFrom(const SqlStatement& row) {
    CollectionEntry entry;
    entry.id = row.integer(0);
    entry.kind = static_cast<SoundKind>(row.integer(1));
    entry.form = static_cast<SoundForm>(row.integer(2));
    entry.data = row.blob(3);
    entry.name = row.text(4);
    // NULL needs its own test: integer would read it as 0, and card 0 is the internal card.
    entry.card = row.isNull(5) ? -1 : static_cast<int>(row.integer(5));
    entry.tone = row.isNull(6) ? -1 : static_cast<int>(row.integer(6));
    entry.favourite = row.integer(7) != 0;
    entry.comment = row.text(8);
    entry.firstSeen = row.integer(9);
    entry.sources = static_cast<int>(row.integer(10));
    entry.tags = row.text(11);
    return entry;
}

} // namespace

bool parseCollectionQuery(const std::string& text, CollectionQuery& query, std::string& error) {
    // Starting from a fresh query keeps filters of an earlier parse out of this one. After a
    // failure it holds whatever was parsed before the bad word.
    query = CollectionQuery{};
    for (const std::string& word : split(text)) {
        const std::string::size_type colon = word.find(':');
        // The key ignores case and the value stays as typed. "Card:3 fav brass" gives card 3,
        // favourite and the word brass. A bare "card" also has the key card, so it fails on its
        // empty value.
        const std::string key =
            colon == std::string::npos ? lower(word) : lower(word.substr(0, colon));
        const std::string value = colon == std::string::npos ? "" : word.substr(colon + 1);
        if (colon == std::string::npos && key == "fav") {
            query.favourite = true;
        } else if (key == "card") {
            if (!number(value, 0, MaxCard, query.card)) {
                error = "card: takes a tone card number, 0 (internal) to 15";
                return false;
            }
        } else if (key == "tone") {
            if (!number(value, 1, MaxTone, query.tone)) {
                error = "tone: takes a tone number, 1 to 128";
                return false;
            }
        } else if (key == "kind") {
            // Cleared first so that a bad word is noticed even after a good one: in "kind:patch
            // kind:x" the old value would otherwise hide the error. Of repeated kind, card or tone
            // filters the last one wins, while tags add up.
            query.kind = -1;
            for (int k = 0; k < 3; ++k)
                if (lower(value) == KindWords[k]) query.kind = k;
            if (query.kind < 0) {
                error = "kind: takes timbre, patch or rhythm";
                return false;
            }
        } else if (key == "tag") {
            if (value.empty()) {
                error = "tag: takes a tag";
                return false;
            }
            query.tags.push_back(value);
        } else {
            // An unknown key is no error: "foo:bar" is searched for whole, colon included.
            query.words.push_back(word);
        }
    }
    return true;
}

std::string collectionMatchText(const CollectionQuery& query) {
    // Each word a quoted phrase, matched as a prefix: no word can be FTS5 syntax.
    std::string match;
    // The words brass and 12" become "brass"* AND "12"""*, an inner quote being doubled. With no
    // searchable word the result is empty, which tells collectionSearchSql and searchCollection to
    // leave MATCH out.
    for (const std::string& word : query.words) {
        if (!hasToken(word)) continue; // punctuation alone is no word to the index
        std::string phrase;
        for (char c : word)
            phrase += c == '"' ? std::string("\"\"") : std::string(1, c);
        if (!match.empty()) match += " AND ";
        match += "\"" + phrase + "\"*";
    }
    return match;
}

std::string collectionSearchSql(const CollectionQuery& query) {
    std::string sql = EntryColumns;
    // The constant condition lets each filter below start with AND. The placeholders come in the
    // order match, kind, card, tone, tags, limit, and searchCollection must bind them in that
    // order under the same conditions.
    sql += " WHERE 1";
    if (!collectionMatchText(query).empty())
        sql += " AND e.id IN (SELECT rowid FROM entry_text WHERE entry_text MATCH ?)";
    if (query.kind >= 0) sql += " AND e.kind = ?";
    // The kind is a literal here, so this line adds no placeholder to bind.
    if (query.kind < 0 && (query.card >= 0 || query.tone >= 0)) sql += " AND e.kind = 0"; // timbres
    if (query.card >= 0) sql += " AND e.card = ?";
    if (query.tone >= 0) sql += " AND e.tone = ?";
    if (query.favourite) sql += " AND e.favourite = 1";
    // One EXISTS for each tag, so an entry must carry all of them; a single IN list would accept
    // any one.
    for (std::size_t i = 0; i < query.tags.size(); ++i)
        sql += " AND EXISTS (SELECT 1 FROM tags t WHERE t.entry_id = e.id AND t.tag = ?)";
    sql += " ORDER BY e.name COLLATE NOCASE, e.id LIMIT ?";
    return sql;
}

bool searchCollection(Collection& collection, const CollectionQuery& query, int limit,
                      std::vector<CollectionEntry>& entries, std::string& error) {
    entries.clear();
    const std::string sql = collectionSearchSql(query);
    SqlStatement search(collection.db, sql.c_str());
    // n moves on only for placeholders the SQL really has: "brass card:3" binds the match as 1,
    // the card as 2 and the limit as 3.
    int n = 0;
    const std::string match = collectionMatchText(query);
    if (!match.empty()) search.bind(++n, match);
    if (query.kind >= 0) search.bind(++n, std::int64_t{query.kind});
    if (query.card >= 0) search.bind(++n, std::int64_t{query.card});
    if (query.tone >= 0) search.bind(++n, std::int64_t{query.tone});
    for (const std::string& tag : query.tags)
        search.bind(++n, tag);
    search.bind(++n, std::int64_t{limit});
    // SQLite applies the limit before wholeRow looks at the rows, so a row passed over still
    // counts towards it.
    while (search.step())
        if (wholeRow(search)) entries.push_back(entryFrom(search));
    // step gives false both at the end and on a failure, and only done tells them apart. After a
    // failure entries may hold the rows read so far.
    if (search.done()) return true;
    error = collectionProblem(collection, collection.db.lastError());
    return false;
}

bool searchCollection(Collection& collection, const std::string& text, int limit,
                      std::vector<CollectionEntry>& entries, std::string& error) {
    CollectionQuery query;
    // Text that does not parse stops here, before the other overload clears entries, so the
    // caller's list stays as it was.
    return parseCollectionQuery(text, query, error) &&
           searchCollection(collection, query, limit, entries, error);
}

bool findEntry(Collection& collection, std::int64_t id, CollectionEntry& entry,
               std::string& error) {
    const std::string sql = std::string(EntryColumns) + " WHERE e.id = ?";
    SqlStatement find(collection.db, sql.c_str());
    if (find.bind(1, id).step()) {
        // Asked for by its id, a row that is not whole is reported instead of passed over as in a
        // search.
        if (!wholeRow(find)) {
            error = "entry " + std::to_string(id) + " of the collection is damaged";
            return false;
        }
        entry = entryFrom(find);
        return true;
    }
    error = find.done() ? "no entry " + std::to_string(id) + " in the collection"
                        : collectionProblem(collection, collection.db.lastError());
    return false;
}
