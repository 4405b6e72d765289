// SPDX-License-Identifier: GPL-3.0-or-later
// The user's collection of sounds: one SQLite file, each entry one sound (its kind, its
// data exactly as first seen, its name, a fingerprint of what it is with the name left
// out), with every place it was seen, tags, a favourite mark and a comment. Never needed:
// a collection that cannot be opened says why once and stays closed.
#pragma once

#include <cstdint>
#include <string>

#include "collection/sqlite.h"

constexpr int CollectionSchemaVersion = 2;
constexpr int CollectionBusyMs = 3000; // how long a writer waits for another instance

struct Collection {
    SqlDatabase db;
    std::string path;
    bool readOnly = false; // found not writable: searched, never changed
    int busyMs = CollectionBusyMs;
};

// $XDG_DATA_HOME/korva/collection.db, else ~/.local/share/korva/collection.db; "" when
// neither variable is set.
std::string defaultCollectionPath();

// Opens the file at path, making it (and its folder) when missing, and brings an older
// schema up to date after copying the old file beside it (collection-vN.db). A file that
// is not a collection, is damaged, or comes from a newer program is left untouched, and
// false says why in error. upToVersion is for the tests that make older files.
bool openCollection(Collection& collection, const std::string& path, std::string& error,
                    int upToVersion = CollectionSchemaVersion);
void closeCollection(Collection& collection);

// The file's schema version (0 for a new, empty file).
int collectionVersion(Collection& collection);

// One write transaction: BEGIN IMMEDIATE waits up to the busy time for another writer.
bool beginWrite(Collection& collection, std::string& error);
bool commitWrite(Collection& collection, std::string& error);
void rollbackWrite(Collection& collection);

// The message a failure gives, with what the user can do.
std::string collectionProblem(const Collection& collection, const std::string& what);
