// SPDX-License-Identifier: GPL-3.0-or-later
// A whole timbre library in memory, for the tools that read or make one at a time
// (the .syx exchange, the memory of the instrument, korva-lib): the same 62-byte records
// as the library file operations, without the open library of EditState.
#pragma once

#include <string>
#include <vector>

#include "files/library_file.h"

struct LibraryEntry {
    char name[LibraryNameSize]; // the record's TimbreName, zero-terminated
    TimbreBlock block;
};

// Every whole record of the file at path, at most limit (the 160 a library holds, or every
// record of a larger file for korva-lib). False with the reason in error.
bool readLibraryRecords(const std::string& path, std::vector<LibraryEntry>& entries,
                        std::string& error, long limit = LibraryCapacity);

// A new library file at path holding the entries (at most 160); an existing file is
// never replaced. A failed write removes what was made, so no half library is left.
bool writeNewLibrary(const std::string& path, const std::vector<LibraryEntry>& entries,
                     std::string& error);

// The timbre's own name (bytes 0-23) with its trailing blanks cut: a record's name.
void timbreOwnName(const TimbreBlock& block, char name[LibraryNameSize]);
