// SPDX-License-Identifier: GPL-3.0-or-later
// A thin owner of SQLite's connection and statements: each closes what it opened, every
// value reaches SQL as a bound parameter, and a failure keeps SQLite's own message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SqlDatabase {
  public:
    SqlDatabase() = default;
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;
    ~SqlDatabase() { close(); }

    // readOnly opens without ever writing; otherwise the file is made when missing.
    bool open(const std::string& path, bool readOnly, std::string& error);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // Statements without parameters or results, one after another.
    bool exec(const char* sql, std::string& error);
    std::string lastError() const;
    std::int64_t lastInsertId() const;
    int changes() const;
    sqlite3* handle() const { return db_; }

  private:
    sqlite3* db_ = nullptr;
};

class SqlStatement {
  public:
    SqlStatement(SqlDatabase& db, const char* sql);
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;
    ~SqlStatement();

    bool ok() const { return statement_ != nullptr; }
    // Parameters count from 1, as SQLite's do.
    SqlStatement& bind(int index, std::int64_t value);
    SqlStatement& bind(int index, const std::string& text);
    SqlStatement& bind(int index, const std::vector<std::uint8_t>& blob);
    SqlStatement& bindNull(int index);
    // True while a row is there; done() tells the end from a failure.
    bool step();
    bool done() const { return done_; }
    bool run(); // steps to the end: true when nothing failed
    void reset();

    std::int64_t integer(int column) const;
    std::string text(int column) const;
    std::vector<std::uint8_t> blob(int column) const;
    int size(int column) const; // of a blob or text, in bytes
    bool isNull(int column) const;

  private:
    sqlite3_stmt* statement_ = nullptr;
    bool done_ = false;
};
