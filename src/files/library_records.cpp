// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/library_records.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_system.h"

// Turns library files into lists of entries and back, one fixed-size record per entry: the name
// field at the start, the timbre block at BlockOffset. Reading and writing share no state; each
// opens its own file and reports failure as false with a text in error. A failed open or length
// query leaves entries as it was, but a read that stops midway leaves the records already read.
// timbreOwnName works on a block alone and takes the name from the timbre's own bytes, not from
// the record's name field.
bool readLibraryRecords(const std::string& path, std::vector<LibraryEntry>& entries,
                        std::string& error, long limit) {
    OpenFile file(path.c_str(), OpenMode::Read);
    if (!file) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    const long length = file.length();
    if (length < 0) {
        error = "cannot read " + path + ": its length cannot be read";
        return false;
    }
    // Division drops a partial record at the end: with 62-byte records, 130 bytes give 2.
    const long records = std::min<long>(length > 0 ? length / RecordSize : 0, limit);
    entries.clear();
    std::uint8_t record[RecordSize];
    for (long i = 0; i < records; ++i) {
        if (file.read(record, RecordSize) != RecordSize) {
            error = "cannot read " + path + ": the file ends early";
            return false;
        }
        LibraryEntry entry{};
        std::memcpy(entry.name, record, NameFieldSize);
        std::memcpy(entry.block.bytes, record + BlockOffset, TimbreSize);
        entries.push_back(entry);
    }
    return true;
}

bool writeNewLibrary(const std::string& path, const std::vector<LibraryEntry>& entries,
                     std::string& error) {
    if (entries.size() > static_cast<std::size_t>(LibraryCapacity)) {
        error = "a library holds at most 160 timbres";
        return false;
    }
    if (OpenFile(path.c_str(), OpenMode::Read)) {
        error = "cannot create " + path + ": it exists already";
        return false;
    }
    OpenFile file(fileSystem().createNew(path.c_str()));
    if (!file) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    bool written = true;
    for (const LibraryEntry& entry : entries) {
        // Zeroed for each entry, so the bytes the name leaves free are zero in the file.
        std::uint8_t record[RecordSize] = {};
        for (int i = 0; i < NameFieldSize && entry.name[i] != '\0'; ++i)
            record[i] = static_cast<std::uint8_t>(entry.name[i]);
        std::memcpy(record + BlockOffset, entry.block.bytes, TimbreSize);
        // After one failed write the rest are skipped.
        written = written && file.write(record, RecordSize);
    }
    // close() stands first so that it runs even after a failed write, and the file is closed
    // before it is removed.
    if (!file.close() || !written) {
        std::remove(path.c_str());
        error = "cannot write " + path + ": disk full or not writable";
        return false;
    }
    return true;
}

void timbreOwnName(const TimbreBlock& block, char name[LibraryNameSize]) {
    int length = 0;
    for (int i = 0; i < TimbreNameLength; ++i) {
        // Each character is two bytes, low half first: 1 and 4 give 16 * 4 + 1 = 65, 'A'.
        name[i] = static_cast<char>((16u * block.bytes[2 * i + 1] + block.bytes[2 * i]) % 256);
        if (name[i] == '\0') break;
        // Moves only past a non-blank, so inner blanks stay and a name of blanks becomes empty.
        if (name[i] != ' ') length = i + 1;
    }
    name[length] = '\0';
}
