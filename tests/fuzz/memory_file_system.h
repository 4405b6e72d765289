// File services over files held in memory, so that the readers can be fuzzed without
// touching the disk. Names match whatever their case, as the host's services do.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"

using FileBytes = std::vector<std::uint8_t>;

class MemoryFileSystem final : public FileSystem {
  public:
    MemoryFileSystem();  // installs itself, with no files
    ~MemoryFileSystem(); // puts the host's services back

    void put(const std::string& name, const FileBytes& bytes) { files_[key(name)] = {name, bytes}; }
    bool has(const std::string& name) const { return files_.count(key(name)) != 0; }
    const FileBytes& bytes(const std::string& name) const { return files_.at(key(name)).bytes; }
    std::size_t fileCount() const { return files_.size(); }
    int openFiles() const { return static_cast<int>(open_.size()); }

    FileHandle open(const char* name, OpenMode mode) override;
    FileHandle createNew(const char* name) override;
    long read(FileHandle file, void* buffer, long count) override;
    bool write(FileHandle file, const void* buffer, long count) override;
    bool seek(FileHandle file, long offset, SeekFrom from) override;
    long length(FileHandle file) override;
    bool close(FileHandle file) override;
    bool clearReadOnly(const char* name) override { return has(name); }
    bool renameNoReplace(const char* from, const char* to) override;
    std::string currentDirectory() override { return "/memory"; }
    bool changeDirectory(const char*) override { return false; }

  private:
    struct File {
        std::string name;
        FileBytes bytes;
    };
    struct Open {
        std::string key;
        long position;
        bool writable;
    };
    static std::string key(const std::string& name);
    FileHandle handleFor(const std::string& name, bool writable);

    std::map<std::string, File> files_;
    std::map<FileHandle, Open> open_;
    FileHandle next_ = 3;
};
