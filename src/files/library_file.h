// SPDX-License-Identifier: GPL-3.0-or-later
// Timbre library files: 62-byte records of a 12-byte name and a 50-byte TimbreBlock,
// at most 160, no header. Every operation opens the file, works and closes it again;
// failures are reported through reportError by the operation that met them.
#pragma once

#include "model/timbre_block.h"
#include "program/edit_state.h"

constexpr int NameFieldSize = 12;                      // name characters, zero-filled when shorter
constexpr int BlockOffset = NameFieldSize;             // the TimbreBlock follows the name
constexpr int RecordSize = NameFieldSize + TimbreSize; // 62
constexpr int BaseNameLength = 8;                      // characters taken of a new library's name
constexpr char LibraryExtension[] = ".TMB";
constexpr char BackupExtension[] = ".bak";
constexpr int ExtensionLength = 4; // every library name ends in one, replaced for the backup

// Rebuilds libraryIndex and recordCount from the file at path and keeps its full
// path for every later library operation; the current timbre then has no record
// in it. False (error 1) when the file cannot be opened.
bool readLibraryIndex(const char* path);

// Reads record index of the open library into timbreBlock and gives its name from the
// index. False (error 1) when the library cannot be opened; false without a report
// for an index outside 0 .. recordCount - 1.
bool readTimbreRecord(int index, char name[LibraryNameSize]);

// Creates the empty library baseName + ".TMB" (at most 8 characters of baseName are
// taken) in the current directory, keeps its full path and clears the index;
// fileName receives the new file's name. False (error 4)
// when the name is empty, leaves the current directory, or the file cannot be created.
bool createLibraryFile(const char* baseName, char fileName[TextBufferSize]);

// Adds name and timbreBlock as a new record after the library's whole records and
// makes it the current record. False on error 1 (not there), 7 (library full) or
// 16 (read-only, or the write failed).
bool appendTimbreRecord(const char* name);

// Rewrites record currentIndex with name and timbreBlock. When that record is no
// longer the one this program last read or wrote there, name and block (another
// program sorted the library, or put a namesake there), the index is read again and
// the one record still so is written instead; with none or several, the timbre is
// appended and a box says so. A current record set by other means is told by its
// name alone. False without writing when there is no current
// record; otherwise false on error 1 (not there), 16 (read-only or write failed) or
// the errors of the append.
bool writeTimbreRecord(const char* name);

// Backs up the open library, then sorts its records by name in a copy that replaces
// the file whole, and rebuilds the index; currentIndex follows the current record.
// Whenever the program or the machine stops, the library holds all its records,
// sorted or as before, and the backup is the old one or the new one, complete.
// Reports error 2 (no library), 1 (cannot open), 7 (more records than a library
// holds), 18 (the backup would be the library itself) or 16 (read-only, or the
// backup or the sorted copy could not be written: the library stays as it was).
void sortLibrary();
