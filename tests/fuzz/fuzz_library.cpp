// SPDX-License-Identifier: GPL-3.0-or-later
// The timbre library readers over any file: the index, every record, and the sort with
// its backup. The first input byte chooses the setting: the library's name (one of them
// is its own backup name, one differs in case from its old backup), whether an old
// backup and a user's own file.tmp lie beside it, and the current record; the rest is
// the file. Whatever the bytes, nothing may be lost: the sort leaves the records it
// found, sorted or as they were, the backup holds the original, and a library named
// like its own backup is refused with one box and nothing changed. Then the sort is
// stopped after every change it makes to the disk in turn, as when the program is
// killed there, and failed at every change alone, as for one I/O error: the library
// and the backup are complete each time, and a failure is reported.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <strings.h>
#include <vector>

#include "files/library_file.h"
#include "fuzz_support.h"
#include "memory_file_system.h"
#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "program/errors.h"

namespace {

// The backup of a library is its name with ".bak" for the last four characters.
struct LibraryName {
    const char* library;
    const char* backup;
};
constexpr LibraryName Names[] = {
    {"FUZZ.TMB", "FUZZ.bak"}, {"OLD.BAK", "OLD.bak"}, {"fuzz.tmb", "FUZZ.BAK"}};
constexpr std::uint8_t OldBackupFlag = 0x04;
constexpr std::uint8_t UsersTemporaryFlag = 0x08;
constexpr int CurrentShift = 4; // the high four bits: the current record, if there is one
constexpr char UsersTemporaryFile[] = "file.tmp";
constexpr int MaxChanges = 64; // more than any sort makes

using Record = std::vector<std::uint8_t>;

struct Setting {
    LibraryName names;
    FileBytes original;
    std::optional<FileBytes> oldBackup;
    bool usersTemporary;
    int current; // NoCurrentRecord, or a record of the library

    bool backupIsLibrary() const { return strcasecmp(names.library, names.backup) == 0; }
    std::size_t files() const { return 1 + (oldBackup ? 1 : 0) + (usersTemporary ? 1 : 0); }
};

std::vector<Record> recordsOf(const FileBytes& file) {
    std::vector<Record> records;
    for (std::size_t at = 0; at + RecordSize <= file.size(); at += RecordSize)
        records.emplace_back(file.begin() + static_cast<long>(at),
                             file.begin() + static_cast<long>(at + RecordSize));
    return records;
}

Record recordAt(const FileBytes& file, int index) {
    return recordsOf(file).at(static_cast<std::size_t>(index));
}

// The record read as a zero-terminated string.
std::string keyOf(const Record& record) {
    const auto zero = std::find(record.begin(), record.end(), 0);
    return std::string(record.begin(), zero);
}

bool sortedByKey(const std::vector<Record>& records) {
    return std::is_sorted(records.begin(), records.end(), [](const Record& a, const Record& b) {
        const std::string ka = keyOf(a), kb = keyOf(b);
        return std::lexicographical_compare(
            ka.begin(), ka.end(), kb.begin(), kb.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
    });
}

// The original's records, sorted by key, and its trailing piece as it was.
bool isSortedOriginal(const FileBytes& after, const FileBytes& original) {
    std::vector<Record> before = recordsOf(original);
    std::vector<Record> now = recordsOf(after);
    if (after.size() != original.size() || !sortedByKey(now)) return false;
    if (!std::equal(after.begin() + static_cast<long>(now.size() * RecordSize), after.end(),
                    original.begin() + static_cast<long>(before.size() * RecordSize)))
        return false;
    std::sort(before.begin(), before.end());
    std::sort(now.begin(), now.end());
    return before == now;
}

void checkIndex(const FileBytes& file) {
    const std::size_t records = std::min<std::size_t>(file.size() / RecordSize, LibraryCapacity);
    FUZZ_CHECK(editState.recordCount == static_cast<std::int16_t>(records));
    for (std::size_t i = 0; i < LibraryCapacity; ++i) {
        const char* slot = editState.libraryIndex[i];
        FUZZ_CHECK(std::memchr(slot, 0, LibraryNameSize) != nullptr);
        if (i >= records) {
            FUZZ_CHECK(slot[0] == '\0');
            continue;
        }
        const std::uint8_t* name = file.data() + i * RecordSize;
        const std::size_t length = strnlen(reinterpret_cast<const char*>(name), NameFieldSize);
        FUZZ_CHECK(std::strlen(slot) == length && std::memcmp(slot, name, length) == 0);
    }
}

void putFiles(MemoryFileSystem& files, const Setting& setting) {
    files.put(setting.names.library, setting.original);
    if (setting.oldBackup) files.put(setting.names.backup, *setting.oldBackup);
    if (setting.usersTemporary) files.put(UsersTemporaryFile, setting.original);
}

// The library opened as the program opens it, its current record chosen.
void openLibrary(const Setting& setting) {
    resetEditState();
    copyText(editState.libraryName, TextBufferSize, setting.names.library);
    FUZZ_CHECK(readLibraryIndex(setting.names.library));
    if (setting.current != NoCurrentRecord)
        editState.currentIndex = static_cast<std::int16_t>(setting.current);
}

// What holds after any sort, finished or not: no file lost or left open, the library
// complete, the backup the old one or the library as it was, the user's file as it
// was, the index the library's, and the current record still the current timbre's.
void checkAfterSort(MemoryFileSystem& files, const Setting& setting) {
    FUZZ_CHECK(files.openFiles() == 0);
    FUZZ_CHECK(files.has(setting.names.library));
    const FileBytes& library = files.bytes(setting.names.library);
    FUZZ_CHECK(library == setting.original || isSortedOriginal(library, setting.original));
    if (!setting.backupIsLibrary() && files.has(setting.names.backup)) {
        const FileBytes& backup = files.bytes(setting.names.backup);
        FUZZ_CHECK(backup == setting.original || backup == setting.oldBackup);
    } else {
        FUZZ_CHECK(!setting.oldBackup);
    }
    if (setting.usersTemporary)
        FUZZ_CHECK(files.has(UsersTemporaryFile) &&
                   files.bytes(UsersTemporaryFile) == setting.original);
    FUZZ_CHECK(files.unflushedReplaces() == 0);
    checkIndex(library);
    if (setting.current != NoCurrentRecord) {
        FUZZ_CHECK(editState.currentIndex != NoCurrentRecord);
        FUZZ_CHECK(recordAt(library, editState.currentIndex) ==
                   recordAt(setting.original, setting.current));
    }
}

void checkSort(const Setting& setting) {
    MemoryFileSystem files;
    putFiles(files, setting);
    openLibrary(setting);
    takeBoxCount();
    sortLibrary();
    const int boxes = takeBoxCount();
    checkAfterSort(files, setting);
    if (setting.backupIsLibrary()) {
        FUZZ_CHECK(boxes == 1);
        char refusal[ErrorMessageSize];
        formatErrorMessage(ErrBackupIsLibrary, refusal);
        FUZZ_CHECK(lastBoxText() == refusal);
        FUZZ_CHECK(files.changes().changes() == 0);
        FUZZ_CHECK(files.bytes(setting.names.library) == setting.original);
        FUZZ_CHECK(files.fileCount() == setting.files());
        return;
    }
    // Nothing fails here, so the sort is done: the backup made, no file left over.
    FUZZ_CHECK(boxes == 0);
    FUZZ_CHECK(isSortedOriginal(files.bytes(setting.names.library), setting.original));
    FUZZ_CHECK(files.bytes(setting.names.backup) == setting.original);
    FUZZ_CHECK(files.fileCount() == setting.files() + (setting.oldBackup ? 0 : 1));
}

enum class Fault { StopAfter, FailOnly };

// The sort stopped after, or failed at, each of its changes in turn, until one runs
// through untouched.
void checkFaultedSorts(const Setting& setting, Fault fault) {
    for (int n = fault == Fault::StopAfter ? 0 : 1;; ++n) {
        MemoryFileSystem files;
        putFiles(files, setting);
        openLibrary(setting);
        takeBoxCount();
        if (fault == Fault::StopAfter)
            files.changes().stopAfter(n);
        else
            files.changes().failOnly(n);
        sortLibrary();
        const int boxes = takeBoxCount();
        checkAfterSort(files, setting);
        if (files.changes().refused() == 0) return;
        FUZZ_CHECK(n < MaxChanges); // a sort that never ends its changes
        // Never a failure shown as success (a name found taken is just passed over).
        if (boxes == 0)
            FUZZ_CHECK(isSortedOriginal(files.bytes(setting.names.library), setting.original) &&
                       files.has(setting.names.backup) &&
                       files.bytes(setting.names.backup) == setting.original);
        // One failure alone: whatever the sort made for itself is gone again, but for a
        // file whose removal failed.
        if (fault == Fault::FailOnly)
            FUZZ_CHECK(files.fileCount() <= setting.files() + (setting.oldBackup ? 0u : 1u) +
                                                static_cast<unsigned>(files.refusedRemovals()));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    countBoxes();
    Setting setting{Names[data[0] % std::size(Names)], FileBytes(data + 1, data + size),
                    std::nullopt, (data[0] & UsersTemporaryFlag) != 0, data[0] >> CurrentShift};
    if ((data[0] & OldBackupFlag) && !setting.backupIsLibrary())
        setting.oldBackup = FileBytes{'o', 'l', 'd'};
    if (setting.current >= static_cast<int>(setting.original.size() / RecordSize))
        setting.current = NoCurrentRecord;

    {
        MemoryFileSystem files;
        putFiles(files, setting);
        openLibrary(setting);
        checkIndex(setting.original);
        for (int i = 0; i < editState.recordCount; ++i) {
            char name[LibraryNameSize];
            std::memset(timbreBlock.bytes, 0xA5, TimbreSize);
            FUZZ_CHECK(readTimbreRecord(i, name));
            FUZZ_CHECK(std::memcmp(timbreBlock.bytes,
                                   setting.original.data() +
                                       static_cast<std::size_t>(i) * RecordSize + BlockOffset,
                                   TimbreSize) == 0);
        }
        FUZZ_CHECK(files.openFiles() == 0);
        takeBoxCount();
    }
    checkSort(setting);
    checkFaultedSorts(setting, Fault::StopAfter);
    checkFaultedSorts(setting, Fault::FailOnly);
    return 0;
}
