// Library file operations: index, load, create, append, save in place, backup, sort.
#include "files/library_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/file_system.h"
#include "program/errors.h"

namespace {

struct Record {
    std::uint8_t bytes[RecordSize];
};

constexpr int CopyChunkSize = 1024;

long recordOffset(std::int32_t record) {
    return static_cast<long>(record) * RecordSize;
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

// Short reads are not reported: what was not read stays as it was.
void readIndex(OpenFile& file, std::int32_t records) {
    const int names = indexedCount(records);
    for (int i = 0; i < names; ++i) {
        file.read(editState.libraryIndex[i], NameFieldSize);
        editState.libraryIndex[i][NameFieldSize] = '\0';
        file.seek(TimbreSize, SeekFrom::Current);
    }
    for (int i = names; i < LibraryCapacity; ++i)
        std::memset(editState.libraryIndex[i], 0, LibraryNameSize);
}

void readRecord(OpenFile& file, std::int32_t record, Record& into) {
    file.seek(recordOffset(record));
    file.read(into.bytes, RecordSize);
}

bool writeRecord(OpenFile& file, std::int32_t record, const Record& from) {
    return file.seek(recordOffset(record)) && file.write(from.bytes, RecordSize);
}

// The key is the record read as a zero-terminated string, so a 12-character name
// runs on into the block.
int keyLength(const Record& record) {
    const void* zero = std::memchr(record.bytes, 0, RecordSize);
    return zero ? static_cast<int>(static_cast<const std::uint8_t*>(zero) - record.bytes)
                : RecordSize;
}

int compareKeys(const Record& a, const Record& b) {
    const int lengthA = keyLength(a);
    const int lengthB = keyLength(b);
    const int common =
        std::memcmp(a.bytes, b.bytes, static_cast<size_t>(std::min(lengthA, lengthB)));
    if (common != 0) return common;
    return lengthA - lengthB;
}

// The sort holds one shared record buffer for comparisons, a pivot per range and
// the two records of an exchange; every comparison reads its record afresh.
struct SortWork {
    OpenFile& file;
    Record shared;
    Record first;
    Record second;
    std::int32_t current; // follows the current timbre's record through the exchanges
};

int compareWithPivot(SortWork& work, std::int32_t record, const Record& pivot) {
    readRecord(work.file, record, work.shared);
    return compareKeys(work.shared, pivot);
}

bool exchangeRecords(SortWork& work, std::int32_t a, std::int32_t b) {
    readRecord(work.file, a, work.first);
    readRecord(work.file, b, work.second);
    if (!writeRecord(work.file, b, work.first) || !writeRecord(work.file, a, work.second))
        return false;
    if (work.current == a)
        work.current = b;
    else if (work.current == b)
        work.current = a;
    return true;
}

// False as soon as a write fails; the ranges not yet sorted are left as they are.
bool sortRange(SortWork& work, std::int32_t lo, std::int32_t hi) {
    std::int32_t i = lo;
    std::int32_t j = hi;
    readRecord(work.file, (lo + hi) / 2, work.shared);
    const Record pivot = work.shared;
    do {
        while (i < hi && compareWithPivot(work, i, pivot) < 0)
            ++i;
        while (j > lo && compareWithPivot(work, j, pivot) > 0)
            --j;
        if (i <= j) {
            if (!exchangeRecords(work, i, j)) return false;
            ++i;
            --j;
        }
    } while (i <= j);
    if (lo < j && !sortRange(work, lo, j)) return false;
    if (i < hi && !sortRange(work, i, hi)) return false;
    return true;
}

} // namespace

bool readLibraryIndex(const char* path) {
    OpenFile file(path, OpenMode::Read);
    if (!file) {
        reportError(ErrFileNotFound);
        return false;
    }
    const std::int32_t records = wholeRecords(file);
    editState.recordCount = indexedCount(records);
    readIndex(file, records);
    editState.currentIndex = NoCurrentRecord;
    return true;
}

bool readTimbreRecord(int index, char name[LibraryNameSize]) {
    if (index < 0 || index >= editState.recordCount) return false;
    OpenFile file(editState.libraryName, OpenMode::Read);
    if (!file) {
        reportError(ErrFileNotFound);
        return false;
    }
    file.seek(recordOffset(index) + BlockOffset);
    file.read(timbreBlock.bytes, TimbreSize);
    copyText(name, LibraryNameSize, editState.libraryIndex[index]);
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
    std::memset(editState.libraryIndex, 0, sizeof editState.libraryIndex);
    editState.recordCount = 0;
    editState.currentIndex = NoCurrentRecord;
    copyText(fileName, TextBufferSize, name);
    return true;
}

bool appendTimbreRecord(const char* name) {
    OpenFile file(editState.libraryName, OpenMode::ReadAppend);
    if (!file) {
        reportError(ErrFileNotFound);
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
    return true;
}

bool writeTimbreRecord(const char* name) {
    if (!hasCurrentRecord()) return false;
    OpenFile file(editState.libraryName, OpenMode::ReadWrite);
    if (!file) {
        reportError(ErrFileNotFound);
        return false;
    }
    Record record;
    fillRecord(record, name);
    const bool written = writeRecord(file, editState.currentIndex, record);
    if (!file.close() || !written) {
        reportError(ErrFileWrite);
        return false;
    }
    return true;
}

bool backupLibrary(const char* libraryName) {
    const std::string library = libraryName;
    const std::string::size_type stem =
        library.size() >= ExtensionLength ? library.size() - ExtensionLength : library.size();
    const std::string backupName = library.substr(0, stem) + BackupExtension;

    OpenFile source(libraryName, OpenMode::Read);
    if (!source) {
        reportError(ErrFileNotFound);
        return false;
    }
    OpenFile backup(backupName.c_str(), OpenMode::WriteTruncate);
    bool written = static_cast<bool>(backup);
    std::uint8_t chunk[CopyChunkSize];
    for (long got; written && (got = source.read(chunk, CopyChunkSize)) > 0;)
        written = backup.write(chunk, got);
    if (!backup.close() || !written) {
        reportError(ErrFileWrite);
        return false;
    }
    return true;
}

void sortLibrary() {
    if (editState.libraryName[0] == '\0') {
        reportError(ErrNoLibrary);
        return;
    }
    if (!backupLibrary(editState.libraryName)) return;
    OpenFile file(editState.libraryName, OpenMode::ReadWrite);
    if (!file) {
        reportError(ErrFileNotFound);
        return;
    }
    const std::int32_t records = wholeRecords(file);
    SortWork work{file, {}, {}, {}, editState.currentIndex};
    const bool sorted = records < 1 || sortRange(work, 0, records - 1);
    // After a failed write the index shows the file as it now is.
    file.seek(0);
    readIndex(file, records);
    const bool closed = file.close();
    if (!sorted || (records >= 1 && !closed)) {
        reportError(ErrFileWrite);
        // Where the current timbre now lies is unknown: a later Save must not
        // overwrite another timbre.
        editState.currentIndex = NoCurrentRecord;
        return;
    }
    editState.currentIndex = static_cast<std::int16_t>(work.current);
}
