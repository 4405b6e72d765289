// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/collection_edit.h"

#include <sqlite3.h>

#include <cctype>
#include <ctime>
#include <filesystem>

namespace {

// Changes entries already in the collection (tags, favourite marks, comments, removal and its
// undoing) and lists the places an entry was seen. The changes run through inWrite, so a call is
// applied whole or not at all. removeEntries first copies a row with its places and tags into
// RemovedEntries, and restoreEntries later puts them back from that copy. The copying uses raw
// SQLite calls with columnBytes and bindBytes, a matched pair that carries a column's type along
// with its value.
constexpr std::size_t MaxTagLength = 32;
// Must match the table and the placeholders of the INSERT in restoreRow; snapshot reads with
// SELECT *, so the column order counts too.
constexpr int EntryColumnCount = 12; // of the entries table, in order
constexpr int SourceColumnCount = 8;

// Runs work inside one write transaction.
template <typename Work> bool inWrite(Collection& collection, std::string& error, Work work) {
    if (!beginWrite(collection, error)) return false;
    if (!work()) {
        // The message is taken before the rollback, which could replace SQLite's last error.
        error = collectionProblem(collection, collection.db.lastError());
        rollbackWrite(collection);
        return false;
    }
    return commitWrite(collection, error);
}

// A column as its bytes, its type kept in the first byte (so NULL, numbers and text come
// back as they were).
std::vector<std::uint8_t> columnBytes(sqlite3_stmt* row, int column) {
    // Asked before the value is read, as SQLite leaves the type undefined once a read has
    // converted the value.
    const int type = sqlite3_column_type(row, column);
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(type)};
    if (type == SQLITE_INTEGER) {
        // Integers travel as decimal text, so 300 becomes the type byte and then "300", which
        // bindBytes parses back.
        const std::string text = std::to_string(sqlite3_column_int64(row, column));
        bytes.insert(bytes.end(), text.begin(), text.end());
    } else if (type != SQLITE_NULL) {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(row, column));
        if (data) bytes.insert(bytes.end(), data, data + sqlite3_column_bytes(row, column));
    }
    return bytes;
}

void bindBytes(sqlite3_stmt* statement, int index, const std::vector<std::uint8_t>& bytes) {
    const int type = bytes.at(0);
    // The pointer past the type byte is not null even with no data left, so an empty blob stays a
    // blob rather than turning into NULL. SQLITE_TRANSIENT below makes SQLite copy the bytes, so
    // they need not outlive the call.
    const char* data = reinterpret_cast<const char*>(bytes.data() + 1);
    const int size = static_cast<int>(bytes.size() - 1);
    if (type == SQLITE_INTEGER)
        sqlite3_bind_int64(statement, index, std::stoll(std::string(data, size)));
    else if (type == SQLITE_TEXT)
        sqlite3_bind_text(statement, index, data, size, SQLITE_TRANSIENT);
    else if (type == SQLITE_BLOB)
        sqlite3_bind_blob(statement, index, data, size, SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(statement, index);
}

bool snapshot(Collection& collection, std::int64_t id, RemovedEntries::Row& row) {
    row.id = id;
    sqlite3* db = collection.db.handle();
    sqlite3_stmt* entry = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM entries WHERE id = ?", -1, &entry, nullptr);
    sqlite3_bind_int64(entry, 1, id);
    const bool found = sqlite3_step(entry) == SQLITE_ROW;
    for (int c = 0; found && c < EntryColumnCount; ++c)
        row.entry.push_back(columnBytes(entry, c));
    sqlite3_finalize(entry);
    if (!found) return false;
    sqlite3_stmt* sources = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM sources WHERE entry_id = ?", -1, &sources, nullptr);
    sqlite3_bind_int64(sources, 1, id);
    while (sqlite3_step(sources) == SQLITE_ROW) {
        row.sources.emplace_back();
        for (int c = 1; c < SourceColumnCount; ++c) // the source's own id is not kept
            row.sources.back().push_back(columnBytes(sources, c));
    }
    sqlite3_finalize(sources);
    SqlStatement tags(collection.db, "SELECT tag FROM tags WHERE entry_id = ?");
    tags.bind(1, id);
    while (tags.step())
        row.tags.push_back(tags.text(0));
    return tags.done();
}

bool restoreRow(Collection& collection, const RemovedEntries::Row& row) {
    sqlite3* db = collection.db.handle();
    // Seen again since: the new entry of the same sound takes the places and tags.
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(
        db, "SELECT id FROM entries WHERE fingerprint = ?2 AND +kind = ?1 AND sound = ?3", -1,
        &find, nullptr);
    // Indices into the entries columns: 1 is the kind, 5 the fingerprint and 6 the sound's values.
    bindBytes(find, 1, row.entry[1]);
    bindBytes(find, 2, row.entry[5]);
    bindBytes(find, 3, row.entry[6]);
    std::int64_t id = row.id;
    const int found = sqlite3_step(find);
    // The newer entry keeps its own name, comment and favourite mark; the places and tags below go
    // to its id.
    if (found == SQLITE_ROW) id = sqlite3_column_int64(find, 0);
    sqlite3_finalize(find);
    if (found != SQLITE_ROW && found != SQLITE_DONE) return false;
    // No such sound now, so the old row goes back with its original id, which is column 0.
    if (found == SQLITE_DONE) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO entries VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        for (int c = 0; c < EntryColumnCount; ++c)
            bindBytes(insert, c + 1, row.entry[c]);
        const bool inserted = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_finalize(insert);
        if (!inserted) return false;
    }
    for (const auto& source : row.sources) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT OR IGNORE INTO sources(entry_id, file, device, slot, seen, name,"
                           " data) VALUES (?, ?, ?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        sqlite3_bind_int64(insert, 1, id);
        // Begins at 1 because source[0] is the old entry_id, which id replaces. source[1], the
        // file, goes to parameter 2, and source[6], the data, to parameter 7. A place that
        // conflicts with one recorded since is left out by OR IGNORE.
        for (int c = 1; c < SourceColumnCount - 1; ++c)
            bindBytes(insert, c + 1, source[c]);
        const bool inserted = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_finalize(insert);
        if (!inserted) return false;
    }
    SqlStatement tag(collection.db, "INSERT OR IGNORE INTO tags(entry_id, tag) VALUES (?, ?)");
    for (const std::string& text : row.tags) {
        tag.reset();
        if (!tag.bind(1, id).bind(2, text).run()) return false;
    }
    return true;
}

// When the instrument gave it, in the user's local time.
std::string seenText(std::int64_t seen) {
    const std::time_t time = static_cast<std::time_t>(seen);
    std::tm local{};
    char text[32] = "";
    if (localtime_r(&time, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

} // namespace

bool validTag(const std::string& tag, std::string& error) {
    // The length is counted in bytes, so a letter that takes several bytes in UTF-8 uses up more
    // than one.
    bool ok = !tag.empty() && tag.size() <= MaxTagLength;
    for (char c : tag)
        ok = ok && !std::isspace(static_cast<unsigned char>(c)) && c != '"' && c != ':';
    if (!ok) error = "A tag is one word of 1 to 32 characters, without quotes or colons.";
    return ok;
}

bool tagEntries(Collection& collection, const std::vector<std::int64_t>& ids,
                const std::string& tag, bool add, std::string& error) {
    if (!validTag(tag, error)) return false;
    return inWrite(collection, error, [&] {
        // Both statements take the tag first and the id second, so one bind serves either.
        // Selecting the id from entries means an id that is gone adds no row, instead of a tag
        // without an entry.
        SqlStatement change(collection.db,
                            add ? "INSERT OR IGNORE INTO tags(entry_id, tag) SELECT id, ? FROM"
                                  " entries WHERE id = ?"
                                : "DELETE FROM tags WHERE tag = ? AND entry_id = ?");
        for (std::int64_t id : ids) {
            change.reset();
            if (!change.bind(1, tag).bind(2, id).run()) return false;
        }
        return true;
    });
}

bool setFavourite(Collection& collection, std::int64_t id, bool favourite, std::string& error) {
    return inWrite(collection, error, [&] {
        SqlStatement change(collection.db, "UPDATE entries SET favourite = ? WHERE id = ?");
        // An id that matches no entry changes no row, which is not an error to SQLite.
        return change.bind(1, std::int64_t{favourite}).bind(2, id).run();
    });
}

bool setComment(Collection& collection, std::int64_t id, const std::string& comment,
                std::string& error) {
    return inWrite(collection, error, [&] {
        SqlStatement change(collection.db, "UPDATE entries SET comment = ? WHERE id = ?");
        return change.bind(1, comment).bind(2, id).run();
    });
}

bool removeEntries(Collection& collection, const std::vector<std::int64_t>& ids,
                   RemovedEntries& removed, std::string& error) {
    // Collected here and moved to removed after the commit, so a failed removal leaves the
    // caller's earlier copy in place.
    RemovedEntries taken;
    const bool ok = inWrite(collection, error, [&] {
        SqlStatement remove(collection.db, "DELETE FROM entries WHERE id = ?");
        for (std::int64_t id : ids) {
            RemovedEntries::Row row;
            // The copy must come before the DELETE, as the row cannot be read afterwards.
            if (!snapshot(collection, id, row)) continue; // gone already
            remove.reset();
            if (!remove.bind(1, id).run()) return false;
            taken.rows.push_back(std::move(row));
        }
        return true;
    });
    if (ok) removed = std::move(taken);
    return ok;
}

bool restoreEntries(Collection& collection, const RemovedEntries& removed, std::string& error) {
    return inWrite(collection, error, [&] {
        // One row that cannot be restored undoes the ones before it, as they share the
        // transaction.
        for (const RemovedEntries::Row& row : removed.rows)
            if (!restoreRow(collection, row)) return false;
        return true;
    });
}

bool entrySources(Collection& collection, std::int64_t id, std::vector<EntrySource>& sources,
                  std::string& error) {
    sources.clear();
    // A place in a file has no device and one in the instrument has no file, so coalesce turns
    // those NULLs into plain values. A data column that is not NULL marks a place whose bytes
    // differed from the entry's.
    SqlStatement list(collection.db,
                      "SELECT coalesce(file, ''), coalesce(device, 0), slot, seen, name,"
                      " data IS NOT NULL FROM sources WHERE entry_id = ? ORDER BY seen, id");
    list.bind(1, id);
    while (list.step()) {
        EntrySource source;
        source.file = list.text(0);
        source.device = static_cast<int>(list.integer(1));
        source.slot = static_cast<int>(list.integer(2));
        source.seen = list.integer(3);
        source.name = list.text(4);
        source.ownBits = list.integer(5) != 0;
        sources.push_back(source);
    }
    if (list.done()) return true;
    error = collectionProblem(collection, collection.db.lastError());
    return false;
}

std::string describeSource(const EntrySource& source) {
    // Slots count from 0 and are shown from 1, and a negative one stands for the edit buffer. Slot
    // 4 of /a/b.syx, named Lead, reads: /a/b.syx #5 "Lead".
    const std::string slot = std::to_string(source.slot + 1);
    std::string text = source.file.empty()
                           ? "instrument device " + std::to_string(source.device) +
                                 (source.slot < 0 ? ", edit buffer" : ", slot " + slot) + ", " +
                                 seenText(source.seen)
                           : source.file + (source.slot < 0 ? ", edit buffer" : " #" + slot);
    return text + " \"" + source.name + "\"" + (source.ownBits ? " (other bits)" : "");
}
