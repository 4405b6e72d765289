// SPDX-License-Identifier: GPL-3.0-or-later
// The collection at 100,000 entries: a search through our code against the same SQL run
// bare on the same database; adding 10,000 library records against the database's own
// inserts of the same rows; the size on disk of an entry.
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench.h"
#include "collection/collection_add.h"
#include "collection/collection_search.h"
#include "model/timbre_block.h"

namespace {

// fill() adds in batches of 1000, so this must stay a multiple of 1000. The report labels spell
// out 100,000 and 10,000 as text and have to change along with these constants.
constexpr int Entries = 100000;
constexpr int AddedRecords = 10000;
constexpr int Shown = 1000; // rows a search gives, as many as a list shows
const char* const Words[] = {"Brass", "Strings", "Pad",  "Bass",  "Piano",
                             "Organ", "Lead",    "Bell", "Choir", "Synth"};

// Builds a sound from n alone, so the same n gives the same sound on each call. The bytes before 2
// * TimbreNameLength stay 0; the name is carried in sound.name instead.
Sound record(int n) {
    Sound sound;
    sound.form = SoundForm::TimbreBlock;
    sound.data.assign(TimbreSize, 0);
    for (int i = 2 * TimbreNameLength; i < TimbreSize; ++i) {
        const ParameterInfo& info = ParameterTable[i];
        const int range = info.max - info.min + 1;
        // Distinct values for each n: the first bytes count n in their ranges' digits.
        int digit = n;
        // Dividing by the ranges of the earlier parameters leaves this parameter's digit, the
        // lowest digit first. If the first two ranges were 4 and 128, n = 9 would give 9 % 4 = 1
        // and then 9 / 4 % 128 = 2.
        for (int j = 2 * TimbreNameLength; j < i; ++j)
            digit /= ParameterTable[j].max - ParameterTable[j].min + 1;
        sound.data[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(info.min + digit % range);
    }
    // The last digit of n picks the word: n = 99999 takes Words[9] and becomes "Synth 99999", the
    // last entry fill() adds and one that searchRows() looks for.
    sound.name = std::string(Words[n % 10]) + " " + std::to_string(n);
    sound.place = n % 160;
    return sound;
}

std::vector<Sound> records(int first, int count) {
    std::vector<Sound> sounds;
    for (int n = first; n < first + count; ++n)
        sounds.push_back(record(n));
    return sounds;
}

// Adds the records in batches of 1000, each under a file name of its own: "/bench/0.TMB",
// "/bench/1000.TMB" and so on. A batch that adds fewer than 1000 is a failure, because the later
// figures count on exactly Entries distinct entries.
void fill(Collection& collection, int count) {
    std::string error;
    for (int first = 0; first < count; first += 1000) {
        AddCounts counts;
        if (!addSounds(collection, records(first, 1000),
                       {"/bench/" + std::to_string(first) + ".TMB", 0, 0}, counts, error) ||
            counts.added != 1000)
            benchFailed("collection fill", error.c_str());
    }
}

// The SQL searchCollection runs, prepared, bound and stepped bare, every column read.
int bareSearch(SqlDatabase& db, const CollectionQuery& query) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db.handle(), collectionSearchSql(query).c_str(), -1, &statement, nullptr);
    // The parameters are numbered as they are bound, in the order text, kind, card, tone, limit,
    // and a filter that is not set takes no number. With only card and tone set they are 1 and 2,
    // and the limit is 3. This order has to agree with the SQL from collectionSearchSql().
    int n = 0;
    const std::string match = collectionMatchText(query);
    // SQLITE_STATIC makes SQLite keep the pointer without a copy, so match must live until the
    // statement is finalized.
    if (!match.empty()) sqlite3_bind_text(statement, ++n, match.c_str(), -1, SQLITE_STATIC);
    if (query.kind >= 0) sqlite3_bind_int(statement, ++n, query.kind);
    if (query.card >= 0) sqlite3_bind_int(statement, ++n, query.card);
    if (query.tone >= 0) sqlite3_bind_int(statement, ++n, query.tone);
    sqlite3_bind_int(statement, ++n, Shown);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Reading the columns puts the cost of fetching their values into the bare time, as a
        // search that returns entries has to pay it too.
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            sqlite3_column_blob(statement, c);
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

// Times each query twice, bare and through searchCollection(), and hands the bare result to the
// second report() as its floor. The bare side gets a query parsed beforehand, while
// searchCollection() starts from the text.
void searchRows(Collection& collection) {
    for (const char* text : {"brass 7", "card:3 tone:41", "kind:timbre org", "synth 99999", ""}) {
        CollectionQuery query;
        std::string error;
        if (!parseCollectionQuery(text, query, error)) benchFailed(text, error.c_str());
        int bareRows = 0, ourRows = 0;
        const double floor = report((std::string("  bare SQL: ") + text).c_str(), 20,
                                    [&] { bareRows = bareSearch(collection.db, query); });
        std::vector<CollectionEntry> found;
        report((std::string("search over 100,000 entries: ") + text).c_str(), 20,
               [&] {
                   if (!searchCollection(collection, text, Shown, found, error))
                       benchFailed(text, error.c_str());
                   ourRows = static_cast<int>(found.size());
               },
               floor);
        // Both sides are held to the same number of rows, at most Shown. No rows at all is a
        // failure too, since timing a search that finds nothing would say little.
        if (ourRows != bareRows || ourRows == 0)
            benchFailed(text, "the two searches found other rows");
    }
}

// The same rows as addSounds makes, by the database's own prepared inserts.
void bareInsert(Collection& collection, const std::vector<Sound>& sounds) {
    sqlite3* db = collection.db.handle();
    // One transaction around all the rows; without it SQLite would commit each insert by itself,
    // and the floor would mostly measure commits.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* entry = nullptr;
    sqlite3_stmt* source = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO entries(kind, form, data, name, fingerprint, sound, card, tone,"
                       " first_seen) VALUES (0, 0, ?, ?, ?, ?, ?, ?, 1)",
                       -1, &entry, nullptr);
    sqlite3_prepare_v2(
        db, "INSERT INTO sources(entry_id, file, slot, seen, name) VALUES (?, ?, ?, 1, ?)", -1,
        &source, nullptr);
    for (const Sound& sound : sounds) {
        // The values and the fingerprint are worked out inside the timed part, so the floor
        // includes their cost.
        const std::vector<std::uint8_t> values = soundValues(sound);
        const std::string fingerprint = soundFingerprint(SoundKind::Timbre, values);
        // These bindings point into sound, values and fingerprint without a copy. The last two end
        // with this pass of the loop, which holds only because each parameter is bound anew before
        // the next step.
        sqlite3_bind_blob(entry, 1, sound.data.data(), TimbreSize, SQLITE_STATIC);
        sqlite3_bind_text(entry, 2, sound.name.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(entry, 3, fingerprint.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_blob(entry, 4, values.data(), static_cast<int>(values.size()), SQLITE_STATIC);
        sqlite3_bind_int(entry, 5, values[0]);
        // The tone column holds the value plus one: a value of 40 is stored as 41. The card above
        // is stored as it is.
        sqlite3_bind_int(entry, 6, values[1] + 1);
        if (sqlite3_step(entry) != SQLITE_DONE) benchFailed("bare insert", sqlite3_errmsg(db));
        sqlite3_reset(entry);
        // The row ID must be read before the source row is inserted, because that insert replaces
        // it with its own.
        sqlite3_bind_int64(source, 1, sqlite3_last_insert_rowid(db));
        sqlite3_bind_text(source, 2, "/bench/ADD.TMB", -1, SQLITE_STATIC);
        sqlite3_bind_int(source, 3, sound.place);
        sqlite3_bind_text(source, 4, sound.name.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(source) != SQLITE_DONE) benchFailed("bare insert", sqlite3_errmsg(db));
        sqlite3_reset(source);
    }
    sqlite3_finalize(entry);
    sqlite3_finalize(source);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// Compares both ways of adding on the same sounds, made once outside the timing. Their numbers run
// from 100000 to 109999.
void addRows(const std::filesystem::path& folder) {
    const std::vector<Sound> sounds = records(Entries, AddedRecords);
    // Removes a database left under this name and opens a new one, so that each pass adds to an
    // empty collection. In a database already filled, the same sounds would not count as added
    // again.
    const auto fresh = [&folder](Collection& collection, const char* name) {
        std::string error;
        std::filesystem::remove(folder / name);
        if (!openCollection(collection, (folder / name).string(), error))
            benchFailed("collection", error.c_str());
    };
    // Counts on through both reports, so each pass gets a file name of its own. Opening the
    // database is inside the timed work on both sides.
    int run = 0;
    const double floor = report("  bare inserts of 10,000 rows", 5, [&] {
        Collection collection;
        fresh(collection, ("bare" + std::to_string(run++) + ".db").c_str());
        bareInsert(collection, sounds);
    });
    report(
        "add 10,000 library records to the collection", 5,
        [&] {
            Collection collection;
            fresh(collection, ("ours" + std::to_string(run++) + ".db").c_str());
            AddCounts counts;
            std::string error;
            if (!addSounds(collection, sounds, {"/bench/ADD.TMB", 0, 0}, counts, error) ||
                counts.added != AddedRecords)
                benchFailed("collection add", error.c_str());
        },
        floor);
}

} // namespace

void benchCollection() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "korva-bench-collection";
    // The folder has a fixed name, so what an interrupted run left there is cleared first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Collection collection;
    std::string error;
    const std::string path = (folder / "collection.db").string();
    if (!openCollection(collection, path, error)) {
        benchFailed("collection", error.c_str());
        return;
    }
    fill(collection, Entries);
    // In WAL mode, pages written last can still be in the separate log file. The checkpoint moves
    // them into the main file, the only one file_size() measures below.
    collection.db.exec("PRAGMA wal_checkpoint(TRUNCATE)", error);
    // The whole file is divided by the entries, so indexes and source rows count in: 50,000,000
    // bytes would print as 500.
    std::printf("%-48s %10.0f bytes (100,000 entries, one place each)\n", "size on disk per entry",
                static_cast<double>(std::filesystem::file_size(path)) / Entries);
    searchRows(collection);
    closeCollection(collection);
    addRows(folder);
    std::filesystem::remove_all(folder);
}
