// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/collection_add.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "model/timbre_block.h"

namespace {

// Adds sounds to the collection, a sound becoming a new entry or one more place for an entry
// already there. addPaths expands folders into a sorted file list, scans each file and hands its
// sounds to addSounds, which works in one write transaction and calls addOne per sound. entryOf
// finds or makes the entry, and addOne then records the place. A file the scanner refuses is
// counted and passed over, while a failing collection stops the run; files committed before that
// stay added.
constexpr int ToneCardByte = 0;   // of a timbre's values (block byte 24)
constexpr int ToneNumberByte = 1; // block byte 25, shown from 1

// Prepared once per addSounds call and reused from sound to sound, so a statement is reset before
// it is bound again. The fingerprint narrows the search and sound = ? compares the full values, so
// two sounds whose hashes collide stay two entries. The '+' before kind keeps SQLite from using an
// index on that column.
struct AddStatements {
    SqlStatement forget, find, insert, place;
    explicit AddStatements(SqlDatabase& db)
        : forget(db, "DELETE FROM sources WHERE file = ?"),
          find(db,
               "SELECT id, data FROM entries WHERE fingerprint = ? AND +kind = ? AND sound = ?"),
          insert(db, "INSERT INTO entries(kind, form, data, name, fingerprint, sound, card, tone,"
                     " first_seen) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          place(db, "INSERT INTO sources(entry_id, file, device, slot, seen, name, data)"
                    " VALUES (?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO UPDATE SET seen = excluded.seen,"
                    " name = excluded.name, data = excluded.data") {}
    bool ok() const { return forget.ok() && find.ok() && insert.ok() && place.ok(); }
};

std::string nameOf(const Sound& sound) {
    std::string name = sound.name.empty() ? soundOwnName(sound) : sound.name;
    // Padding is cut off, so "BASS  " and "BASS" count as one name.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0'))
        name.pop_back();
    return name;
}

// The entry's id, found or made; -1 when SQLite failed.
std::int64_t entryOf(AddStatements& s, SqlDatabase& db, const Sound& sound, std::int64_t time,
                     bool& isNew, bool& sameBits) {
    const SoundKind kind = soundKind(sound.form);
    const std::vector<std::uint8_t> values = soundValues(sound);
    const std::string fingerprint = soundFingerprint(kind, values);
    s.find.reset();
    s.find.bind(1, fingerprint).bind(2, static_cast<std::int64_t>(kind)).bind(3, values);
    if (s.find.step()) {
        isNew = false;
        // The match is on the values without the name, so the bytes can still differ from those
        // stored.
        sameBits = s.find.blob(1) == sound.data;
        return s.find.integer(0);
    }
    // step gives false both at the end of the rows and on an error; only the first means the sound
    // is new.
    if (!s.find.done()) return -1;
    isNew = true;
    sameBits = true;
    s.insert.reset();
    s.insert.bind(1, static_cast<std::int64_t>(kind))
        .bind(2, static_cast<std::int64_t>(sound.form))
        .bind(3, sound.data)
        .bind(4, nameOf(sound))
        .bind(5, fingerprint)
        .bind(6, values)
        .bind(9, time);
    if (kind == SoundKind::Timbre) {
        s.insert.bind(7, std::int64_t{values[ToneCardByte]});
        s.insert.bind(8, std::int64_t{values[ToneNumberByte]} + 1);
    }
    if (!s.insert.run()) return -1;
    return db.lastInsertId();
}

bool addOne(AddStatements& s, SqlDatabase& db, const Sound& sound, const SoundOrigin& origin,
            std::int64_t time, AddCounts& counts) {
    // Not a failure: true lets addSounds go on with the next sound, where false would roll back
    // the whole batch.
    if (soundValues(sound).empty()) {
        ++counts.skipped;
        return true;
    }
    bool isNew = false, sameBits = true;
    const std::int64_t entry = entryOf(s, db, sound, time, isNew, sameBits);
    if (entry < 0) return false;
    ++(isNew ? counts.added : counts.known);
    s.place.reset();
    s.place.bind(1, entry).bind(4, std::int64_t{sound.place}).bind(5, time).bind(6, nameOf(sound));
    if (origin.file.empty())
        s.place.bind(3, std::int64_t{origin.device});
    else
        s.place.bind(2, origin.file);
    // Bound just when the bytes differ from the entry's, so a variant is not lost and equal bytes
    // are not stored twice.
    if (!sameBits) s.place.bind(7, sound.data);
    return s.place.run();
}

void listFiles(const std::string& path, std::vector<std::string>& files, AddReport& report) {
    std::error_code failure;
    const auto status = std::filesystem::status(path, failure);
    if (failure) {
        ++report.filesSkipped;
        report.problems.push_back(path + ": " + failure.message());
        return;
    }
    // A path named directly is taken even when it is no regular file, while the walk below keeps
    // regular files alone.
    if (!std::filesystem::is_directory(status)) {
        files.push_back(path);
        return;
    }
    std::filesystem::recursive_directory_iterator walk(
        path, std::filesystem::directory_options::skip_permission_denied, failure);
    for (const std::filesystem::recursive_directory_iterator end; !failure && walk != end;
         walk.increment(failure)) {
        if (walk->is_regular_file(failure)) files.push_back(walk->path().string());
    }
    if (failure) report.problems.push_back(path + ": " + failure.message());
}

} // namespace

std::string soundFingerprint(SoundKind kind, const std::vector<std::uint8_t>& values) {
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    // The kind goes in first, so equal values of two kinds hash differently as a rule.
    mix(static_cast<std::uint8_t>(kind));
    for (std::uint8_t value : values)
        mix(value);
    static const char Hex[] = "0123456789abcdef";
    std::string text(16, '0');
    // Filled from the last digit back, which keeps leading zeros: a hash of 0x2f gives fourteen
    // zeros and "2f".
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = Hex[hash & 15];
    return text;
}

bool addSounds(Collection& collection, const std::vector<Sound>& sounds, const SoundOrigin& origin,
               AddCounts& counts, std::string& error) {
    if (!beginWrite(collection, error)) return false;
    AddStatements s(collection.db);
    const std::int64_t time =
        origin.time ? origin.time : static_cast<std::int64_t>(std::time(nullptr));
    bool ok = s.ok();
    // Forgetting comes first: afterwards it would delete the places just recorded.
    if (ok && !origin.file.empty()) ok = s.forget.bind(1, origin.file).run();
    // Counted apart and added to counts after the commit, so a batch rolled back leaves the
    // caller's totals alone.
    AddCounts these;
    for (std::size_t i = 0; ok && i < sounds.size(); ++i)
        ok = addOne(s, collection.db, sounds[i], origin, time, these);
    if (!ok) {
        // Read before the rollback, which runs on the same connection and could replace the
        // message.
        error = collectionProblem(collection, collection.db.lastError());
        rollbackWrite(collection);
        return false;
    }
    if (!commitWrite(collection, error)) return false;
    counts.added += these.added;
    counts.known += these.known;
    counts.skipped += these.skipped;
    return true;
}

bool addPaths(Collection& collection, const std::vector<std::string>& paths,
              const SoundScanner& scan, const AddProgress& progress, AddReport& report,
              std::string& error) {
    std::vector<std::string> files;
    for (const std::string& path : paths)
        listFiles(path, files, report);
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    const int total = static_cast<int>(files.size());
    for (int i = 0; i < total; ++i) {
        if (progress && !progress(files[static_cast<std::size_t>(i)], i, total)) {
            // Cancelling is no error: files already added stay, and the report says it happened.
            report.cancelled = true;
            return true;
        }
        std::error_code failure;
        // The path is the key under which a file's places are forgotten and renewed, so spellings
        // such as "/a/b/../c.syx" and "/a/c.syx" must end up the same.
        const std::string path =
            std::filesystem::absolute(files[static_cast<std::size_t>(i)], failure)
                .lexically_normal()
                .string();
        SoundFile file;
        std::string why;
        if (!scan(path, file, why)) {
            ++report.filesSkipped;
            if (!why.empty()) report.problems.push_back(why);
            continue;
        }
        SoundOrigin origin;
        origin.file = path;
        if (!addSounds(collection, file.sounds, origin, report.sounds, error)) return false;
        report.sounds.skipped += file.skipped;
        ++report.files;
    }
    if (progress) progress("", total, total);
    return true;
}
