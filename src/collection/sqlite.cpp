// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/sqlite.h"

#include <sqlite3.h>

// Wraps SQLite's C interface in two owners, one for a connection and one for a statement prepared
// on it. A caller opens the connection, prepares a statement, binds its parameters, then steps and
// reads columns, counted from 0, while step gives true. When step gives false, done separates the
// end of the rows from a failure, whose message lastError fetches from the connection. Opening
// closes any earlier connection first, and a failed open leaves none behind.
bool SqlDatabase::open(const std::string& path, bool readOnly, std::string& error) {
    close();
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOFOLLOW, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and it holds the
        // message, so it is read before close. A null one means there was no memory for it.
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    return true;
}

void SqlDatabase::close() {
    // The v2 close lets statements still alive keep the connection until they are finalized, so a
    // SqlStatement may be destroyed after this.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqlDatabase::exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // SQLite allocates the message and the caller must free it. Statements before the failing one
    // have already run; undoing them takes a surrounding transaction.
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

std::string SqlDatabase::lastError() const {
    return db_ ? sqlite3_errmsg(db_) : "not open";
}
std::int64_t SqlDatabase::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}
int SqlDatabase::changes() const {
    return sqlite3_changes(db_);
}

SqlStatement::SqlStatement(SqlDatabase& db, const char* sql) {
    // If preparing fails, statement_ stays null; step then gives false with done false, which
    // callers see as a failure.
    if (db.handle()) sqlite3_prepare_v2(db.handle(), sql, -1, &statement_, nullptr);
}

SqlStatement::~SqlStatement() {
    sqlite3_finalize(statement_);
}

SqlStatement& SqlStatement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
}

SqlStatement& SqlStatement::bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go away before the
    // statement runs.
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
    return *this;
}

SqlStatement& SqlStatement::bind(int index, const std::vector<std::uint8_t>& blob) {
    // An empty blob is still a blob, not NULL.
    static const std::uint8_t nothing = 0;
    // data() of an empty vector may be null, which SQLite would bind as NULL and a NOT NULL column
    // would refuse.
    sqlite3_bind_blob(statement_, index, blob.empty() ? &nothing : blob.data(),
                      static_cast<int>(blob.size()), SQLITE_TRANSIENT);
    return *this;
}

SqlStatement& SqlStatement::bindNull(int index) {
    sqlite3_bind_null(statement_, index);
    return *this;
}

bool SqlStatement::step() {
    done_ = false;
    if (!statement_) return false;
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    done_ = result == SQLITE_DONE;
    return false;
}

bool SqlStatement::run() {
    while (step()) {}
    return done_;
}

void SqlStatement::reset() {
    sqlite3_reset(statement_);
    // sqlite3_reset alone keeps the old bindings; cleared, a parameter not bound again is NULL.
    sqlite3_clear_bindings(statement_);
    done_ = false;
}

std::int64_t SqlStatement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqlStatement::text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    // The length is asked after the text, so it counts the bytes of the UTF-8 form just made. NULL
    // reads as an empty string.
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
}

std::vector<std::uint8_t> SqlStatement::blob(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return data ? std::vector<std::uint8_t>(data, data + size) : std::vector<std::uint8_t>();
}

int SqlStatement::size(int column) const {
    sqlite3_column_blob(statement_, column); // the size is the blob's, not a conversion's
    return sqlite3_column_bytes(statement_, column);
}

bool SqlStatement::isNull(int column) const {
    // Ask this before reading the column as another type: SQLite leaves the type undefined after a
    // conversion.
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}
