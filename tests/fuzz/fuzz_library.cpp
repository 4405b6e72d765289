// The timbre library readers over any file: the index, every record, and the sort with
// its backup. The first input byte chooses the library's name (one of them is its own
// backup name), the rest is the file. Whatever the bytes, nothing may be lost: the sort
// leaves the records it found, sorted or as they were, and a backup holds the original.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/library_file.h"
#include "fuzz_support.h"
#include "memory_file_system.h"
#include "model/timbre_block.h"
#include "program/edit_state.h"

namespace {

// The backup of a library is its name with ".bak" for the last four characters.
struct LibraryName {
    const char* library;
    const char* backup;
};
#ifdef KORVA_FUZZ_OPEN_FAULTS
constexpr LibraryName Names[] = {{"FUZZ.TMB", "FUZZ.bak"}, {"OLD.BAK", "OLD.bak"}};
#else
constexpr LibraryName Names[] = {{"FUZZ.TMB", "FUZZ.bak"}};
#endif

using Record = std::vector<std::uint8_t>;

std::vector<Record> recordsOf(const FileBytes& file) {
    std::vector<Record> records;
    for (std::size_t at = 0; at + RecordSize <= file.size(); at += RecordSize)
        records.emplace_back(file.begin() + static_cast<long>(at),
                             file.begin() + static_cast<long>(at + RecordSize));
    return records;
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    countBoxes();
    const LibraryName& names = Names[data[0] % std::size(Names)];
    const FileBytes original(data + 1, data + size);
    MemoryFileSystem files;
    files.put(names.library, original);
    resetEditState();
    copyText(editState.libraryName, TextBufferSize, names.library);

    FUZZ_CHECK(readLibraryIndex(names.library));
    checkIndex(original);
    for (int i = 0; i < editState.recordCount; ++i) {
        char name[LibraryNameSize];
        std::memset(timbreBlock.bytes, 0xA5, TimbreSize);
        FUZZ_CHECK(readTimbreRecord(i, name));
        FUZZ_CHECK(
            std::memcmp(timbreBlock.bytes,
                        original.data() + static_cast<std::size_t>(i) * RecordSize + BlockOffset,
                        TimbreSize) == 0);
    }
    takeBoxCount();

    sortLibrary();
    FUZZ_CHECK(files.openFiles() == 0);
    FUZZ_CHECK(files.has(names.library));
    const FileBytes& after = files.bytes(names.library);
    std::vector<Record> before = recordsOf(original);
    std::vector<Record> now = recordsOf(after);
    FUZZ_CHECK(after.size() == original.size());
    FUZZ_CHECK(std::equal(after.begin() + static_cast<long>(now.size() * RecordSize), after.end(),
                          original.begin() + static_cast<long>(before.size() * RecordSize)));
    FUZZ_CHECK(sortedByKey(now) || after == original);
    std::sort(before.begin(), before.end());
    std::sort(now.begin(), now.end());
    FUZZ_CHECK(before == now);
    // A backup that is a file of its own holds the library as it was.
    if (files.fileCount() > 1) FUZZ_CHECK(files.bytes(names.backup) == original);
    checkIndex(after);
    return 0;
}
