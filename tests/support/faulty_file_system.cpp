#include "support/faulty_file_system.h"

#include <cstring>

FaultyFileSystem::FaultyFileSystem() : host_(hostFileSystem()) {
    setFileSystem(this);
}

FaultyFileSystem::~FaultyFileSystem() {
    setFileSystem(nullptr);
}

namespace {

// A bare name stands for that name in every folder, so a test can name the
// library as the user sees it while the program opens it by its full path.
bool listed(const std::set<std::string>& names, const char* name) {
    const char* slash = std::strrchr(name, '/');
    return names.count(name) || (slash && names.count(slash + 1));
}

} // namespace

FileHandle FaultyFileSystem::open(const char* name, OpenMode mode) {
    if (listed(unopenable_, name)) return NoFile;
    if (mode != OpenMode::Read && listed(readOnly_, name)) return NoFile;
    if (failCreate_ && mode == OpenMode::WriteTruncate) return NoFile;
    const bool changes = mode == OpenMode::WriteTruncate || mode == OpenMode::ReadAppend;
    if (changes && !change()) return NoFile;
    return host_.open(name, mode);
}

FileHandle FaultyFileSystem::createNew(const char* name) {
    return failCreate_ || !change() ? NoFile : host_.createNew(name);
}

long FaultyFileSystem::read(FileHandle file, void* buffer, long count) {
    return host_.read(file, buffer, count);
}

bool FaultyFileSystem::write(FileHandle file, const void* buffer, long count) {
    ++writes_;
    if (failFromWrite_ != 0 && writes_ >= failFromWrite_) return false;
    return change() && host_.write(file, buffer, count);
}

bool FaultyFileSystem::seek(FileHandle file, long offset, SeekFrom from) {
    return host_.seek(file, offset, from);
}

long FaultyFileSystem::length(FileHandle file) {
    return host_.length(file);
}

bool FaultyFileSystem::close(FileHandle file) {
    return host_.close(file) && !failClose_;
}

bool FaultyFileSystem::clearReadOnly(const char* name) {
    return host_.clearReadOnly(name);
}

bool FaultyFileSystem::renameNoReplace(const char* from, const char* to) {
    return change() && host_.renameNoReplace(from, to);
}

bool FaultyFileSystem::flush(FileHandle file) {
    return change() && host_.flush(file);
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
