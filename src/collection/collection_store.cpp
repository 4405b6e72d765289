// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/collection.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Step n brings a file of version n - 1 to version n; a new file takes them all.
const char* const MigrationSteps[CollectionSchemaVersion] = {
    // 1: entries, where they were seen, and their tags.
    "CREATE TABLE entries ("
    " id INTEGER PRIMARY KEY,"
    " kind INTEGER NOT NULL," // timbre 0, patch 1, rhythm set-up 2
    " form INTEGER NOT NULL," // how data is laid out (model/sound.h)
    " data BLOB NOT NULL,"    // exactly as first seen
    " name TEXT NOT NULL,"
    " fingerprint TEXT NOT NULL,"   // hash of values
    " sound BLOB NOT NULL,"         // the values the fingerprint is made of
    " card INTEGER, tone INTEGER,"  // timbres: tone card and tone number (1-based)
    " first_seen INTEGER NOT NULL," // seconds since 1970
    " favourite INTEGER NOT NULL DEFAULT 0,"
    " comment TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX entries_fingerprint ON entries(fingerprint);"
    "CREATE INDEX entries_name ON entries(name COLLATE NOCASE, id);"
    "CREATE INDEX entries_kind ON entries(kind, card, tone);"
    "CREATE INDEX entries_tone ON entries(tone);"
    "CREATE TABLE sources ("
    " id INTEGER PRIMARY KEY,"
    " entry_id INTEGER NOT NULL REFERENCES entries(id) ON DELETE CASCADE,"
    " file TEXT,"             // the file's path, or NULL for the instrument
    " device INTEGER,"        // the instrument's device ID (1-based), or NULL
    " slot INTEGER NOT NULL," // record or slot, 0-based; -1 an edit buffer
    " seen INTEGER NOT NULL,"
    " name TEXT NOT NULL," // the name it had there
    " data BLOB);"         // its bits there, when not the entry's
    "CREATE INDEX sources_entry ON sources(entry_id);"
    "CREATE INDEX sources_file ON sources(file);"
    "CREATE UNIQUE INDEX sources_place ON sources(entry_id, coalesce(file, ''),"
    " coalesce(device, 0), slot);"
    "CREATE TABLE tags ("
    " entry_id INTEGER NOT NULL REFERENCES entries(id) ON DELETE CASCADE,"
    " tag TEXT NOT NULL COLLATE NOCASE,"
    " PRIMARY KEY (entry_id, tag)) WITHOUT ROWID;"
    "CREATE INDEX tags_tag ON tags(tag);",

    // 2: full-text search over the names (the entry's and its sources'), tags and
    // comment, kept up by triggers whatever writes the tables.
    "CREATE VIRTUAL TABLE entry_text USING fts5(names, tags, comment);"
    "CREATE TRIGGER entries_added AFTER INSERT ON entries BEGIN"
    " INSERT INTO entry_text(rowid, names, tags, comment) VALUES (new.id, new.name, '',"
    " new.comment); END;"
    "CREATE TRIGGER entries_removed AFTER DELETE ON entries BEGIN"
    " DELETE FROM entry_text WHERE rowid = old.id; END;"
    "CREATE TRIGGER entries_changed AFTER UPDATE OF name, comment ON entries BEGIN"
    " UPDATE entry_text SET comment = new.comment, names = (SELECT new.name || ' ' ||"
    " coalesce(group_concat(DISTINCT s.name), '') FROM sources s WHERE s.entry_id = new.id)"
    " WHERE rowid = new.id; END;"
    "CREATE TRIGGER sources_added AFTER INSERT ON sources BEGIN"
    " UPDATE entry_text SET names = (SELECT e.name || ' ' || coalesce((SELECT"
    " group_concat(DISTINCT s.name) FROM sources s WHERE s.entry_id = e.id), '')"
    " FROM entries e WHERE e.id = new.entry_id) WHERE rowid = new.entry_id; END;"
    "CREATE TRIGGER sources_removed AFTER DELETE ON sources BEGIN"
    " UPDATE entry_text SET names = (SELECT e.name || ' ' || coalesce((SELECT"
    " group_concat(DISTINCT s.name) FROM sources s WHERE s.entry_id = e.id), '')"
    " FROM entries e WHERE e.id = old.entry_id) WHERE rowid = old.entry_id; END;"
    "CREATE TRIGGER sources_renamed AFTER UPDATE OF name ON sources BEGIN"
    " UPDATE entry_text SET names = (SELECT e.name || ' ' || coalesce((SELECT"
    " group_concat(DISTINCT s.name) FROM sources s WHERE s.entry_id = e.id), '')"
    " FROM entries e WHERE e.id = new.entry_id) WHERE rowid = new.entry_id; END;"
    "CREATE TRIGGER tags_added AFTER INSERT ON tags BEGIN"
    " UPDATE entry_text SET tags = (SELECT group_concat(tag, ' ') FROM tags"
    " WHERE entry_id = new.entry_id) WHERE rowid = new.entry_id; END;"
    "CREATE TRIGGER tags_removed AFTER DELETE ON tags BEGIN"
    " UPDATE entry_text SET tags = coalesce((SELECT group_concat(tag, ' ') FROM tags"
    " WHERE entry_id = old.entry_id), '') WHERE rowid = old.entry_id; END;"
    "INSERT INTO entry_text(rowid, names, tags, comment) SELECT e.id, e.name || ' ' ||"
    " coalesce((SELECT group_concat(DISTINCT s.name) FROM sources s WHERE s.entry_id = e.id),"
    " ''), coalesce((SELECT group_concat(t.tag, ' ') FROM tags t WHERE t.entry_id = e.id), ''),"
    " e.comment FROM entries e;",
};

int readVersion(SqlDatabase& db) {
    SqlStatement version(db, "PRAGMA user_version");
    return version.step() ? static_cast<int>(version.integer(0)) : -1;
}

// SQLite reads nothing until asked: this makes a file that is no database, or one
// damaged in its schema, fail here rather than in the middle of an add.
bool readable(SqlDatabase& db, std::string& error) {
    SqlStatement schema(db, "SELECT count(*) FROM sqlite_schema");
    if (schema.step()) return true;
    error = db.lastError();
    return false;
}

// The old file beside the new one, whole (VACUUM INTO writes a consistent copy), under a
// name not yet taken.
bool copyBeforeMigration(Collection& collection, int version, std::string& error) {
    const std::filesystem::path path(collection.path);
    for (int n = 1; n < 100; ++n) {
        std::string name = path.stem().string() + "-v" + std::to_string(version);
        if (n > 1) name += "-" + std::to_string(n);
        const std::filesystem::path copy = path.parent_path() / (name + path.extension().string());
        std::error_code ignored;
        if (std::filesystem::exists(copy, ignored)) continue;
        SqlStatement vacuum(collection.db, "VACUUM INTO ?");
        if (vacuum.bind(1, copy.string()).run()) return true;
        error = "cannot copy it to " + copy.string() + ": " + collection.db.lastError();
        return false;
    }
    error = "too many older copies beside it";
    return false;
}

bool migrate(Collection& collection, int from, int to, std::string& error) {
    if (from > 0 && !copyBeforeMigration(collection, from, error)) return false;
    if (!beginWrite(collection, error)) return false;
    // Another instance may have brought it up to date while this one waited.
    const int now = readVersion(collection.db);
    for (int step = now; step < to; ++step) {
        if (!collection.db.exec(MigrationSteps[step], error)) {
            rollbackWrite(collection);
            return false;
        }
    }
    const std::string setVersion = "PRAGMA user_version = " + std::to_string(std::max(now, to));
    if (!collection.db.exec(setVersion.c_str(), error)) {
        rollbackWrite(collection);
        return false;
    }
    return commitWrite(collection, error);
}

bool walJournal(SqlDatabase& db) {
    SqlStatement journal(db, "PRAGMA journal_mode = WAL");
    return journal.step() && journal.text(0) == "wal";
}

bool fail(Collection& collection, std::string& error, const std::string& why) {
    error = "The collection " + collection.path + " cannot be used: " + why;
    closeCollection(collection);
    return false;
}

} // namespace

std::string defaultCollectionPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data == '/') return std::string(data) + "/korva/collection.db"; // XDG: absolute
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/korva/collection.db";
    return {};
}

bool openCollection(Collection& collection, const std::string& path, std::string& error,
                    int upToVersion) {
    closeCollection(collection);
    collection.path = path;
    std::error_code failure;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, failure);
    const bool exists = std::filesystem::exists(path, failure);
    // Marked read-only (no write bit) counts as read-only even for a user who could write it.
    const auto permissions = std::filesystem::status(path, failure).permissions();
    const auto writeBits = std::filesystem::perms::owner_write |
                           std::filesystem::perms::group_write |
                           std::filesystem::perms::others_write;
    collection.readOnly = exists && (access(path.c_str(), W_OK) != 0 ||
                                     (permissions & writeBits) == std::filesystem::perms::none);
    std::string why;
    if (!collection.db.open(path, collection.readOnly, why)) return fail(collection, error, why);
    sqlite3_busy_timeout(collection.db.handle(), collection.busyMs);
    if (!readable(collection.db, why)) return fail(collection, error, why);
    const int version = readVersion(collection.db);
    if (version > CollectionSchemaVersion)
        return fail(collection, error, "a newer version of KORVA made it");
    if (collection.readOnly) {
        if (version < upToVersion)
            return fail(collection, error, "it is read-only and of an older version");
        return true;
    }
    if (!walJournal(collection.db)) return fail(collection, error, collection.db.lastError());
    if (!collection.db.exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL", why))
        return fail(collection, error, why);
    if (version < upToVersion && !migrate(collection, version, upToVersion, why))
        return fail(collection, error, why);
    return true;
}

void closeCollection(Collection& collection) {
    collection.db.close();
}

int collectionVersion(Collection& collection) {
    return readVersion(collection.db);
}

bool beginWrite(Collection& collection, std::string& error) {
    if (collection.readOnly) {
        error = "The collection " + collection.path + " is read-only.";
        return false;
    }
    if (collection.db.exec("BEGIN IMMEDIATE", error)) return true;
    error = collectionProblem(collection, error);
    return false;
}

bool commitWrite(Collection& collection, std::string& error) {
    if (collection.db.exec("COMMIT", error)) return true;
    error = collectionProblem(collection, error);
    rollbackWrite(collection);
    return false;
}

void rollbackWrite(Collection& collection) {
    std::string ignored;
    collection.db.exec("ROLLBACK", ignored);
}

std::string collectionProblem(const Collection& collection, const std::string& what) {
    const int code = collection.db.handle() ? sqlite3_errcode(collection.db.handle()) : 0;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return "The collection " + collection.path +
               " is busy: another program is writing it. Try again later.";
    return "The collection " + collection.path + ": " + what;
}
