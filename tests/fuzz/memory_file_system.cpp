#include "memory_file_system.h"

#include <algorithm>
#include <cctype>
#include <cstring>

MemoryFileSystem::MemoryFileSystem() {
    setFileSystem(this);
}

MemoryFileSystem::~MemoryFileSystem() {
    setFileSystem(nullptr);
}

std::string MemoryFileSystem::key(const std::string& name) {
    std::string folded = name;
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

FileHandle MemoryFileSystem::handleFor(const std::string& name, bool writable) {
    const FileHandle handle = next_++;
    open_[handle] = {key(name), 0, writable};
    return handle;
}

FileHandle MemoryFileSystem::open(const char* name, OpenMode mode) {
    const bool exists = has(name);
    switch (mode) {
    case OpenMode::Read: return exists ? handleFor(name, false) : NoFile;
    case OpenMode::ReadWrite: return exists ? handleFor(name, true) : NoFile;
    case OpenMode::ReadAppend:
        if (!exists) put(name, {});
        return handleFor(name, true);
    case OpenMode::WriteTruncate: put(name, {}); return handleFor(name, true);
    }
    return NoFile;
}

FileHandle MemoryFileSystem::createNew(const char* name) {
    if (has(name)) return NoFile;
    put(name, {});
    return handleFor(name, true);
}

long MemoryFileSystem::read(FileHandle file, void* buffer, long count) {
    const auto found = open_.find(file);
    if (found == open_.end() || count <= 0) return 0;
    const FileBytes& bytes = files_.at(found->second.key).bytes;
    const long size = static_cast<long>(bytes.size());
    const long from = std::min(found->second.position, size);
    const long got = std::min(count, size - from);
    if (got > 0) std::memcpy(buffer, bytes.data() + from, static_cast<std::size_t>(got));
    found->second.position = from + got;
    return got;
}

bool MemoryFileSystem::write(FileHandle file, const void* buffer, long count) {
    const auto found = open_.find(file);
    if (found == open_.end() || !found->second.writable || count < 0) return false;
    FileBytes& bytes = files_.at(found->second.key).bytes;
    const auto from = static_cast<std::size_t>(found->second.position);
    if (bytes.size() < from + static_cast<std::size_t>(count))
        bytes.resize(from + static_cast<std::size_t>(count));
    std::memcpy(bytes.data() + from, buffer, static_cast<std::size_t>(count));
    found->second.position += count;
    return true;
}

bool MemoryFileSystem::seek(FileHandle file, long offset, SeekFrom from) {
    const auto found = open_.find(file);
    if (found == open_.end()) return false;
    const long target = from == SeekFrom::Start ? offset : found->second.position + offset;
    if (target < 0) return false;
    found->second.position = target;
    return true;
}

long MemoryFileSystem::length(FileHandle file) {
    const auto found = open_.find(file);
    return found == open_.end() ? -1 : static_cast<long>(files_.at(found->second.key).bytes.size());
}

bool MemoryFileSystem::close(FileHandle file) {
    return open_.erase(file) == 1;
}

bool MemoryFileSystem::renameNoReplace(const char* from, const char* to) {
    if (!has(from) || has(to)) return false;
    File moved = files_.at(key(from));
    files_.erase(key(from));
    moved.name = to;
    files_[key(to)] = moved;
    return true;
}
