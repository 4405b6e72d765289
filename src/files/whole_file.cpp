// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/whole_file.h"

#include <algorithm>
#include <cerrno>

#include "files/temporary_file.h"
#include "platform/file_system.h"

namespace {

std::string failure(const char* verb, const std::string& path, int error) {
    return std::string("cannot ") + verb + " " + path + ": " + fileErrorText(error);
}

} // namespace

bool readBinaryFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error,
                    long limit) {
    OpenFile file(path.c_str(), OpenMode::Read);
    if (!file) {
        error = failure("read", path, errno);
        return false;
    }
    const long length = file.length();
    if (length > limit) {
        error = failure("read", path, EFBIG);
        return false;
    }
    // One byte more than the length tells a file that grew meanwhile.
    bytes.resize(static_cast<std::size_t>(std::max(0L, length)) + 1);
    const long got = file.read(bytes.data(), static_cast<long>(bytes.size()));
    if (got > length) {
        error = "cannot read " + path + ": it grew while it was read";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(got));
    return true;
}

bool writeBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     std::string& error) {
    // A folder or a device there is not replaced by a file, nor a file that could not
    // be written where it is (read-only).
    if (!fileSystem().fullPath(path.c_str()).empty() &&
        !OpenFile(path.c_str(), OpenMode::ReadWrite)) {
        error = failure("write", path, errno);
        return false;
    }
    const Replacement replaced = replaceFileWhole(path, bytes);
    if (replaced != Replacement::Made) {
        error = replaced == Replacement::NotMade
                    ? failure("write", path, errno)
                    : "cannot write " + path + ": it may not have reached the disk";
        return false;
    }
    return true;
}
