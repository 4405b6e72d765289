// SPDX-License-Identifier: GPL-3.0-or-later
// Library file operations: index, load, create, append, save in place, backup, sort.
#include "files/library_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <strings.h>

#include "files/temporary_file.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "program/errors.h"

namespace {

struct Record {
    std::uint8_t bytes[RecordSize];
};

constexpr char ChangedLibraryText[] =
    "The library has changed: the timbre was saved as a new record.";
constexpr char NoticeCaption[] = "Korva";

// The current record as this program last read or wrote it, so that an in-place save
// can tell its own record from a namesake another program put there. It belongs to
// record index only; a current record set otherwise is told by its name alone.
struct KnownRecord {
    std::int32_t index = NoCurrentRecord;
    Record record;
};
KnownRecord known;

void forgetKnownRecord() {
    known.index = NoCurrentRecord;
}

void rememberRecord(std::int32_t index, const Record& record) {
    known.index = index;
    known.record = record;
}

long recordOffset(std::int32_t record) {
    return static_cast<long>(record) * RecordSize;
}

// Every library operation goes to the file that was opened, wherever the
// chooser has taken the current directory since.
const char* libraryFile() {
    return editState.libraryPath;
}

// A library that does not open for writing: error 16 when it is there to be read
// (a read-only file), error 1 when it is not there at all.
void reportUnwritable(const char* path) {
    reportError(OpenFile(path, OpenMode::Read) ? ErrFileWrite : ErrFileNotFound);
}

// Makes the file at path the open library's; false when its full path is unknown
// or longer than the program keeps.
bool keepLibraryPath(const char* path) {
    const std::string full = fileSystem().fullPath(path);
    if (full.empty() || full.size() >= LibraryPathSize) return false;
    copyText(editState.libraryPath, LibraryPathSize, full.c_str());
    return true;
}

// A trailing piece shorter than a record is not a record.
std::int32_t wholeRecords(OpenFile& file) {
    const long length = file.length();
    return length > 0 ? static_cast<std::int32_t>(length / RecordSize) : 0;
}

std::int16_t indexedCount(std::int32_t records) {
    return static_cast<std::int16_t>(std::min<std::int32_t>(records, LibraryCapacity));
}

// The name's characters, then zero bytes up to the field's end.
void fillRecord(Record& record, const char* name) {
    std::memset(record.bytes, 0, NameFieldSize);
    for (int i = 0; i < NameFieldSize && name[i] != '\0'; ++i)
        record.bytes[i] = static_cast<std::uint8_t>(name[i]);
    std::memcpy(record.bytes + BlockOffset, timbreBlock.bytes, TimbreSize);
}

void setIndexSlot(int slot, const std::uint8_t field[NameFieldSize]) {
    std::memcpy(editState.libraryIndex[slot], field, NameFieldSize);
    editState.libraryIndex[slot][NameFieldSize] = '\0';
}

void blankIndexFrom(int slot) {
    for (int i = slot; i < LibraryCapacity; ++i)
        std::memset(editState.libraryIndex[i], 0, LibraryNameSize);
}

// Short reads are not reported: what was not read stays as it was.
void readIndex(OpenFile& file, std::int32_t records) {
    const int names = indexedCount(records);
    for (int i = 0; i < names; ++i) {
        file.read(editState.libraryIndex[i], NameFieldSize);
        editState.libraryIndex[i][NameFieldSize] = '\0';
        file.seek(TimbreSize, SeekFrom::Current);
    }
    blankIndexFrom(names);
}

bool writeRecord(OpenFile& file, std::int32_t record, const Record& from) {
    return file.seek(recordOffset(record)) && file.write(from.bytes, RecordSize);
}

// Name fields are texts up to their first zero byte; what follows it does not count.
bool sameName(const void* a, const void* b) {
    return std::strncmp(static_cast<const char*>(a), static_cast<const char*>(b), NameFieldSize) ==
           0;
}

bool recordHoldsName(OpenFile& file, std::int32_t record, const Record& expected) {
    char stored[NameFieldSize];
    return file.seek(recordOffset(record)) && file.read(stored, NameFieldSize) == NameFieldSize &&
           sameName(stored, expected.bytes);
}

bool recordIsKnown(OpenFile& file, std::int32_t record) {
    Record stored;
    return file.seek(recordOffset(record)) && file.read(stored.bytes, RecordSize) == RecordSize &&
           std::memcmp(stored.bytes, known.record.bytes, RecordSize) == 0;
}

// The one record that is the known record byte for byte; NoCurrentRecord when there
// is none or more.
std::int16_t onlyKnownRecord(OpenFile& file) {
    std::int16_t found = NoCurrentRecord;
    for (std::int16_t i = 0; i < editState.recordCount; ++i) {
        if (!recordIsKnown(file, i)) continue;
        if (found != NoCurrentRecord) return NoCurrentRecord;
        found = i;
    }
    return found;
}

// The one indexed record of that name; NoCurrentRecord when there is none or more.
std::int16_t onlyRecordNamed(const Record& named) {
    std::int16_t found = NoCurrentRecord;
    for (std::int16_t i = 0; i < editState.recordCount; ++i) {
        if (!sameName(editState.libraryIndex[i], named.bytes)) continue;
        if (found != NoCurrentRecord) return NoCurrentRecord;
        found = i;
    }
    return found;
}

// The whole library in memory: at most 160 records and a trailing piece. False
// (error 1, or 7 for a file of more records than a library holds) otherwise.
bool readLibraryImage(const char* path, FileBytes& image) {
    OpenFile file(path, OpenMode::Read);
    if (!file) {
        reportError(ErrFileNotFound);
        return false;
    }
    if (wholeRecords(file) > LibraryCapacity) {
        reportError(ErrLibraryFull);
        return false;
    }
    image.resize(static_cast<std::size_t>(std::max(0L, file.length())));
    image.resize(
        static_cast<std::size_t>(file.read(image.data(), static_cast<long>(image.size()))));
    return true;
}

void indexFromImage(const FileBytes& image) {
    const int names = indexedCount(static_cast<std::int32_t>(image.size() / RecordSize));
    for (int i = 0; i < names; ++i)
        setIndexSlot(i, image.data() + recordOffset(i));
    blankIndexFrom(names);
}

// The library's name with the last four characters of its file name replaced.
std::string backupNameOf(const std::string& library) {
    const std::string folder = folderOf(library);
    const std::string leaf = library.substr(folder.size());
    const std::string::size_type stem =
        leaf.size() >= ExtensionLength ? leaf.size() - ExtensionLength : leaf.size();
    return folder + leaf.substr(0, stem) + BackupExtension;
}

// A library named like its own backup (OLD.BAK), or one the backup's name already
// reaches, would be written over by its backup.
bool backupIsTheLibrary(const std::string& library, const std::string& backup) {
    return ::strcasecmp(library.c_str() + folderOf(library).size(),
                        backup.c_str() + folderOf(backup).size()) == 0 ||
           fileSystem().sameFile(library.c_str(), backup.c_str());
}

// A file there that does not open for writing (read-only, or not a plain file) is
// not replaced either: the program could not have rewritten it in place.
bool mayReplace(const std::string& path) {
    return fileSystem().fullPath(path.c_str()).empty() ||
           static_cast<bool>(OpenFile(path.c_str(), OpenMode::ReadWrite));
}

// The old backup stays whole until the new one is complete on the disk.
bool writeBackup(const std::string& library, const FileBytes& image) {
    const std::string backup = backupNameOf(library);
    if (backupIsTheLibrary(library, backup)) {
        reportError(ErrBackupIsLibrary);
        return false;
    }
    if (!mayReplace(backup) || replaceFileWhole(backup, image) != Replacement::Made) {
        reportError(ErrFileWrite);
        return false;
    }
    return true;
}

// The key is the record read as a zero-terminated string, so a 12-character name
// runs on into the block.
int keyLength(const std::uint8_t* record) {
    const void* zero = std::memchr(record, 0, RecordSize);
    return zero ? static_cast<int>(static_cast<const std::uint8_t*>(zero) - record) : RecordSize;
}

int compareKeys(const std::uint8_t* a, const std::uint8_t* b) {
    const int lengthA = keyLength(a);
    const int lengthB = keyLength(b);
    const int common = std::memcmp(a, b, static_cast<size_t>(std::min(lengthA, lengthB)));
    if (common != 0) return common;
    return lengthA - lengthB;
}

// The records sorted in a copy of the library, which replaces the file only
// when it is complete.
struct SortWork {
    std::uint8_t* records;
    std::int32_t current; // follows the current timbre's record through the exchanges
};

std::uint8_t* recordAt(SortWork& work, std::int32_t record) {
    return work.records + recordOffset(record);
}

void exchangeRecords(SortWork& work, std::int32_t a, std::int32_t b) {
    std::swap_ranges(recordAt(work, a), recordAt(work, a) + RecordSize, recordAt(work, b));
    if (work.current == a)
        work.current = b;
    else if (work.current == b)
        work.current = a;
}

void sortRange(SortWork& work, std::int32_t lo, std::int32_t hi) {
    std::int32_t i = lo;
    std::int32_t j = hi;
    Record pivot;
    std::memcpy(pivot.bytes, recordAt(work, (lo + hi) / 2), RecordSize);
    do {
        while (i < hi && compareKeys(recordAt(work, i), pivot.bytes) < 0)
            ++i;
        while (j > lo && compareKeys(recordAt(work, j), pivot.bytes) > 0)
            --j;
        if (i <= j) {
            exchangeRecords(work, i, j);
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j) sortRange(work, lo, j);
    if (i < hi) sortRange(work, i, hi);
}

// The stored name no longer matches: the timbre goes to the end as a new record,
// so that the record now there, another timbre's, is not written over.
bool appendMovedTimbre(const char* name) {
    editState.currentIndex = NoCurrentRecord;
    if (!appendTimbreRecord(name)) return false;
    MessageBox(editState.mainWindow, ChangedLibraryText, NoticeCaption, MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace

bool readLibraryIndex(const char* path) {
    OpenFile file(path, OpenMode::Read);
    if (!file || !keepLibraryPath(path)) {
        reportError(ErrFileNotFound);
        return false;
    }
    const std::int32_t records = wholeRecords(file);
    editState.recordCount = indexedCount(records);
    readIndex(file, records);
    editState.currentIndex = NoCurrentRecord;
    forgetKnownRecord();
    return true;
}

bool readTimbreRecord(int index, char name[LibraryNameSize]) {
    if (index < 0 || index >= editState.recordCount) return false;
    OpenFile file(libraryFile(), OpenMode::Read);
    if (!file) {
        reportError(ErrFileNotFound);
        return false;
    }
    file.seek(recordOffset(index) + BlockOffset);
    file.read(timbreBlock.bytes, TimbreSize);
    copyText(name, LibraryNameSize, editState.libraryIndex[index]);
    Record record;
    forgetKnownRecord();
    if (file.seek(recordOffset(index)) && file.read(record.bytes, RecordSize) == RecordSize)
        rememberRecord(index, record);
    return true;
}

bool createLibraryFile(const char* baseName, char fileName[TextBufferSize]) {
    char name[TextBufferSize];
    copyText(name, BaseNameLength + 1, baseName);
    std::strcat(name, LibraryExtension);
    if (!isBareFileName(baseName) || !isBareFileName(name)) {
        reportError(ErrFileExists);
        return false;
    }
    OpenFile file(fileSystem().createNew(name));
    if (!file) {
        reportError(ErrFileExists);
        return false;
    }
    fileSystem().clearReadOnly(name);
    file.close(); // nothing was written, so a failed close loses nothing
    if (!keepLibraryPath(name)) {
        fileSystem().remove(name); // just made, and empty
        reportError(ErrFileExists);
        return false;
    }
    std::memset(editState.libraryIndex, 0, sizeof editState.libraryIndex);
    editState.recordCount = 0;
    editState.currentIndex = NoCurrentRecord;
    forgetKnownRecord();
    copyText(fileName, TextBufferSize, name);
    return true;
}

bool appendTimbreRecord(const char* name) {
    OpenFile file(libraryFile(), OpenMode::ReadAppend);
    if (!file) {
        reportUnwritable(libraryFile());
        return false;
    }
    const std::int32_t records = wholeRecords(file);
    editState.recordCount = indexedCount(records);
    if (records >= LibraryCapacity) {
        reportError(ErrLibraryFull);
        return false;
    }
    Record record;
    fillRecord(record, name);
    // At the record boundary, over any trailing piece, not at the end of the file.
    const bool written = writeRecord(file, records, record);
    if (!file.close() || !written) {
        reportError(ErrFileWrite);
        return false;
    }
    setIndexSlot(records, record.bytes);
    editState.recordCount = static_cast<std::int16_t>(records + 1);
    editState.currentIndex = static_cast<std::int16_t>(records);
    rememberRecord(records, record);
    return true;
}

bool writeTimbreRecord(const char* name) {
    if (!hasCurrentRecord()) return false;
    OpenFile file(libraryFile(), OpenMode::ReadWrite);
    if (!file) {
        reportUnwritable(libraryFile());
        return false;
    }
    Record record;
    fillRecord(record, name);
    const bool knownHere = known.index == editState.currentIndex;
    if (knownHere ? !recordIsKnown(file, editState.currentIndex)
                  : !recordHoldsName(file, editState.currentIndex, record)) {
        // Another program has changed the library since: look for the timbre's record.
        const std::int32_t records = wholeRecords(file);
        editState.recordCount = indexedCount(records);
        file.seek(0);
        readIndex(file, records);
        const std::int16_t found = knownHere ? onlyKnownRecord(file) : onlyRecordNamed(record);
        if (found == NoCurrentRecord) {
            file.close();
            return appendMovedTimbre(name);
        }
        editState.currentIndex = found;
    }
    const bool written = writeRecord(file, editState.currentIndex, record);
    if (!file.close() || !written) {
        forgetKnownRecord(); // what the record holds now is not known
        reportError(ErrFileWrite);
        return false;
    }
    rememberRecord(editState.currentIndex, record);
    return true;
}

void sortLibrary() {
    if (editState.libraryName[0] == '\0') {
        reportError(ErrNoLibrary);
        return;
    }
    const std::string library = libraryFile();
    FileBytes image;
    if (!readLibraryImage(library.c_str(), image)) return;
    if (!mayReplace(library)) {
        reportUnwritable(library.c_str());
        return;
    }
    if (!writeBackup(library, image)) return;
    const auto records = static_cast<std::int32_t>(image.size() / RecordSize);
    SortWork work{image.data(), editState.currentIndex};
    if (records >= 1) sortRange(work, 0, records - 1);
    const Replacement replaced = replaceFileWhole(library, image);
    if (replaced == Replacement::NotMade) {
        reportError(ErrFileWrite); // the library, its index and the current record as before
        return;
    }
    indexFromImage(image);
    if (known.index == editState.currentIndex) known.index = work.current;
    editState.currentIndex = static_cast<std::int16_t>(work.current);
    if (replaced == Replacement::Unflushed) reportError(ErrFileWrite);
}
