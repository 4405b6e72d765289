// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/library_check.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "files/library_file.h"
#include "model/packed_timbre.h"
#include "platform/file_system.h"

namespace {

// Only a byte that fits no field of the packed form marks another kind of file: the
// instrument's own timbres hold values beyond the editor's ranges.
bool blockFits(const std::uint8_t bytes[TimbreSize]) {
    TimbreBlock block;
    std::copy_n(bytes, TimbreSize, block.bytes);
    std::string ignored;
    return blockFitsFields(block, ignored);
}

} // namespace

bool libraryLooksValid(const char* path) {
    OpenFile file(path, OpenMode::Read);
    if (!file) return true;
    const long records = std::min<long>(std::max(file.length(), 0L) / RecordSize, LibraryCapacity);
    std::uint8_t record[RecordSize];
    for (long k = 0; k < records; ++k) {
        if (file.read(record, RecordSize) != RecordSize) break;
        if (!blockFits(record + BlockOffset)) return false;
    }
    return true;
}
