#include "support/faulty_file_system.h"

FaultyFileSystem::FaultyFileSystem() : host_(hostFileSystem()) {
    setFileSystem(this);
}

FaultyFileSystem::~FaultyFileSystem() {
    setFileSystem(nullptr);
}

FileHandle FaultyFileSystem::open(const char* name, OpenMode mode) {
    if (unopenable_.count(name)) return NoFile;
    if (mode != OpenMode::Read && readOnly_.count(name)) return NoFile;
    if (failCreate_ && mode == OpenMode::WriteTruncate) return NoFile;
    return host_.open(name, mode);
}

FileHandle FaultyFileSystem::createNew(const char* name) {
    return failCreate_ ? NoFile : host_.createNew(name);
}

long FaultyFileSystem::read(FileHandle file, void* buffer, long count) {
    return host_.read(file, buffer, count);
}

bool FaultyFileSystem::write(FileHandle file, const void* buffer, long count) {
    ++writes_;
    if (failFromWrite_ != 0 && writes_ >= failFromWrite_) return false;
    return host_.write(file, buffer, count);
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
    return host_.renameNoReplace(from, to);
}

std::string FaultyFileSystem::currentDirectory() {
    return host_.currentDirectory();
}

bool FaultyFileSystem::changeDirectory(const char* path) {
    return host_.changeDirectory(path);
}
