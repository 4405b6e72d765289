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

// Rebuilds libraryIndex and recordCount from the file at path; the current timbre then
// has no record in it. False (error 1) when the file cannot be opened.
bool readLibraryIndex(const char* path);

// Reads record index of libraryName into timbreBlock and gives its name from the
// index. False (error 1) when the library cannot be opened; false without a report
// for an index outside 0 .. recordCount - 1.
bool readTimbreRecord(int index, char name[LibraryNameSize]);

// Creates the empty library baseName + ".TMB" (at most 8 characters of baseName are
// taken) and clears the index; fileName receives the new file's name. False (error 4)
// when the name is empty, leaves the current directory, or the file cannot be created.
bool createLibraryFile(const char* baseName, char fileName[TextBufferSize]);

// Adds name and timbreBlock as a new record after the library's whole records and
// makes it the current record. False on error 1 (cannot open), 7 (library full) or
// 16 (write failed).
bool appendTimbreRecord(const char* name);

// Rewrites record currentIndex with name and timbreBlock. False without writing when
// there is no current record; otherwise false on error 1 (cannot open) or 16.
bool writeTimbreRecord(const char* name);

// Backs up the open library, then sorts its records by name in the file and rebuilds
// the index; currentIndex follows the current record. Reports error 2 (no library),
// 1 (cannot open) or 16 (backup or exchange failed: the sort stops there).
void sortLibrary();

// Copies the library byte for byte to its name with ".bak" for the extension.
// False on error 1 (library unreadable) or 16 (backup not created or written).
bool backupLibrary(const char* libraryName);
