// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/faulty_file_system.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// Stands between the program and the host's file services: once constructed it takes their place,
// and calls are either refused by a fault the test armed or passed on. Writes, flushes, creations,
// renames and removals first ask change() for a share of one budget, so a refused one never
// reaches the host. Files opened for change are tracked by identity in files_, and handles_ leads
// from an open handle to that entry. A write marks the entry changed, a flush takes a new
// snapshot, and cutPower puts the last snapshot back.
FaultyFileSystem::FaultyFileSystem() : host_(hostFileSystem()) {
    setFileSystem(this);
}

FaultyFileSystem::~FaultyFileSystem() {
    setFileSystem(nullptr);
    // These are the duplicates track() made; the program's own closes do not release them.
    for (const auto& [id, file] : files_)
        ::close(file.descriptor);
}

namespace {

using FileBytes = std::vector<std::uint8_t>;

// The host's handles are POSIX descriptors. Read through a descriptor of our own, as
// the program's may be open for writing only.
FileBytes bytesOfPath(const std::string& path) {
    FileBytes bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); // a FIFO never waits
    struct stat info;
    if (fd < 0) return bytes;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return bytes;
    }
    std::uint8_t chunk[4096];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + got);
    ::close(fd);
    return bytes;
}

// Opening the /proc entry gives a separate file offset, so the read starts at byte 0 and leaves
// the program's position alone.
FileBytes bytesOf(int descriptor) {
    return bytesOfPath("/proc/self/fd/" + std::to_string(descriptor));
}

// A bare name stands for that name in every folder, so a test can name the
// library as the user sees it while the program opens it by its full path.
bool listed(const std::set<std::string>& names, const char* name) {
    const char* slash = std::strrchr(name, '/');
    // Listing "a.lib" matches "/x/a.lib", but listing "/x/a.lib" does not match a bare "a.lib".
    return names.count(name) || (slash && names.count(slash + 1));
}

} // namespace

FileHandle FaultyFileSystem::open(const char* name, OpenMode mode) {
    if (listed(unopenable_, name)) return NoFile;
    if (mode != OpenMode::Read && listed(readOnly_, name)) return NoFile;
    if (failCreate_ && mode == OpenMode::WriteTruncate) return NoFile;
    const bool changes = mode == OpenMode::WriteTruncate || mode == OpenMode::ReadAppend;
    if (changes && !change()) return NoFile;
    if (mode == OpenMode::Read) return host_.open(name, mode);
    // What the disk holds before the truncation (nothing when the file is new).
    const FileBytes before = bytesOfPath(host_.fullPath(name));
    const FileHandle file = host_.open(name, mode);
    if (file != NoFile) track(file, before, mode == OpenMode::WriteTruncate);
    return file;
}

FileHandle FaultyFileSystem::createNew(const char* name) {
    if (failCreate_ || !change()) return NoFile;
    const FileHandle file = host_.createNew(name);
    const FileBytes nothing;
    if (file != NoFile) track(file, nothing, false);
    return file;
}

// A file first seen here is taken as on the disk as it stood before this call.
void FaultyFileSystem::track(FileHandle file, const FileBytes& durable, bool changed) {
    struct stat info;
    if (::fstat(file, &info) != 0) return;
    const FileId id{info.st_dev, info.st_ino};
    handles_[file] = id;
    // A file seen before keeps its older snapshot: flushed as "abc" and then reopened with
    // truncation, it still has "abc" to go back to.
    const auto known = files_.find(id);
    if (known != files_.end()) {
        known->second.changed = known->second.changed || changed;
        return;
    }
    // The duplicate outlives the program's close, and while it is open the inode number cannot
    // pass to another file, so the key stays unique.
    files_[id] = {::fcntl(file, F_DUPFD_CLOEXEC, 0), durable, changed};
}

void FaultyFileSystem::cutPower() {
    for (auto& [id, file] : files_) {
        if (!file.changed) continue;
        const auto size = static_cast<ssize_t>(file.durable.size());
        // Emptying first drops bytes beyond the snapshot. It also makes the end of the file offset
        // 0, which is where Linux puts a pwrite on an appending descriptor, whatever offset is
        // given.
        if (::ftruncate(file.descriptor, 0) != 0 ||
            ::pwrite(file.descriptor, file.durable.data(), file.durable.size(), 0) != size)
            ADD_FAILURE() << "the power cut could not put a file back";
        file.changed = false;
    }
    changes_.stopAfter(0);
}

long FaultyFileSystem::read(FileHandle file, void* buffer, long count) {
    return host_.read(file, buffer, count);
}

bool FaultyFileSystem::write(FileHandle file, const void* buffer, long count) {
    ++writes_;
    // Refused writes are counted too: after 5 writes, failWritesFrom(1) sets 6, and the next write
    // fails.
    if (failFromWrite_ != 0 && writes_ >= failFromWrite_) return false;
    if (!change()) return false;
    const auto handle = handles_.find(file);
    // Marked before the host writes, since a write that fails may still have altered part of the
    // file.
    if (handle != handles_.end()) files_[handle->second].changed = true;
    return host_.write(file, buffer, count);
}

bool FaultyFileSystem::seek(FileHandle file, long offset, SeekFrom from) {
    return host_.seek(file, offset, from);
}

long FaultyFileSystem::length(FileHandle file) {
    return host_.length(file);
}

// The entry in files_ stays, because closing is no flush: a later power cut still takes unflushed
// bytes.
bool FaultyFileSystem::close(FileHandle file) {
    handles_.erase(file); // the number is given out again
    // The host's close comes first in the condition; the other way round, an armed failure would
    // leave the descriptor open.
    return host_.close(file) && !failClose_;
}

bool FaultyFileSystem::clearReadOnly(const char* name) {
    return host_.clearReadOnly(name);
}

bool FaultyFileSystem::renameNoReplace(const char* from, const char* to) {
    return change() && host_.renameNoReplace(from, to);
}

bool FaultyFileSystem::flush(FileHandle file) {
    // A refused or failed flush keeps the old snapshot and the changed mark, so the data still
    // counts as lost in a power cut.
    if (!change() || !host_.flush(file)) return false;
    const auto handle = handles_.find(file);
    if (handle != handles_.end()) {
        Tracked& tracked = files_[handle->second];
        tracked.durable = bytesOf(tracked.descriptor);
        tracked.changed = false;
    }
    return true;
}

bool FaultyFileSystem::replace(const char* from, const char* to) {
    return change() && host_.replace(from, to);
}

bool FaultyFileSystem::flushFolderOf(const char* name) {
    return change() && host_.flushFolderOf(name);
}

bool FaultyFileSystem::remove(const char* name) {
    return change() && host_.remove(name);
}

bool FaultyFileSystem::removeStale(const char* name) {
    return change() && host_.removeStale(name);
}

std::vector<std::string> FaultyFileSystem::namesIn(const std::string& folder) {
    return host_.namesIn(folder);
}

std::string FaultyFileSystem::fullPath(const char* name) {
    return host_.fullPath(name);
}

bool FaultyFileSystem::sameFile(const char* a, const char* b) {
    return host_.sameFile(a, b);
}

std::string FaultyFileSystem::currentDirectory() {
    return host_.currentDirectory();
}

bool FaultyFileSystem::changeDirectory(const char* path) {
    return host_.changeDirectory(path);
}
