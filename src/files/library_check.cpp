#include "files/library_check.h"

#include <algorithm>
#include <cstdint>

#include "files/library_file.h"
#include "model/timbre_block.h"
#include "platform/file_system.h"

namespace {

// A cleared timbre is all zeros, and Save writes it as it is, edits and all: 0 is
// a byte the program itself stores below some ranges.
bool blockInRange(const std::uint8_t block[TimbreSize]) {
    for (int offset = 0; offset < TimbreSize; ++offset) {
        const std::uint8_t byte = block[offset];
        const ParameterInfo& parameter = ParameterTable[offset];
        if (byte != 0 && (byte < parameter.min || byte > parameter.max)) return false;
    }
    return true;
}

} // namespace

bool libraryLooksValid(const char* path) {
    OpenFile file(path, OpenMode::Read);
    if (!file) return true;
    const long records = std::min<long>(std::max(file.length(), 0L) / RecordSize, LibraryCapacity);
    std::uint8_t record[RecordSize];
    for (long k = 0; k < records; ++k) {
        if (file.read(record, RecordSize) != RecordSize) break;
        if (!blockInRange(record + BlockOffset)) return false;
    }
    return true;
}
