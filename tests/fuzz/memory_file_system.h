// SPDX-License-Identifier: GPL-3.0-or-later
// File services over files held in memory, so that the readers can be fuzzed without
// touching the disk. One folder, the current directory "/memory": a name is bare or
// in it. Names match whatever their case, as the host's services do, so two names
// that differ only in case are one file here; removal takes the exact name. Open
// files keep their data through renames, as descriptors do. Changes can be made to
// fail as ChangeBudget says, and a file renamed over another before its data was
// flushed is counted: a machine that stopped then could lose it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "support/change_budget.h"

using FileBytes = std::vector<std::uint8_t>;

class MemoryFileSystem final : public FileSystem {
  public:
    static constexpr char Folder[] = "/memory";

    MemoryFileSystem();  // installs itself, with no files
    ~MemoryFileSystem(); // puts the host's services back

    void put(const std::string& name, const FileBytes& bytes); // a file already on the disk
    bool has(const std::string& name) const { return find(name) != nullptr; }
    const FileBytes& bytes(const std::string& name) const { return find(name)->node->bytes; }
    std::size_t fileCount() const { return files_.size(); }
    int openFiles() const { return static_cast<int>(open_.size()); }
    ChangeBudget& changes() { return changes_; }
    int unflushedReplaces() const { return unflushedReplaces_; }
    int refusedRemovals() const { return refusedRemovals_; } // files left where they were

    FileHandle open(const char* name, OpenMode mode) override;
    FileHandle createNew(const char* name) override;
    long read(FileHandle file, void* buffer, long count) override;
    bool write(FileHandle file, const void* buffer, long count) override;
    bool seek(FileHandle file, long offset, SeekFrom from) override;
    long length(FileHandle file) override;
    bool close(FileHandle file) override;
    bool clearReadOnly(const char* name) override { return has(name); }
    bool renameNoReplace(const char* from, const char* to) override;
    bool flush(FileHandle file) override;
    bool replace(const char* from, const char* to) override;
    bool flushFolderOf(const char* name) override;
    bool remove(const char* name) override;
    bool removeStale(const char* name) override; // not while a handle holds it open
    std::vector<std::string> namesIn(const std::string& folder) override;
    std::string fullPath(const char* name) override;
    bool sameFile(const char* a, const char* b) override;
    std::string currentDirectory() override { return Folder; }
    bool changeDirectory(const char* path) override { return std::string(path) == Folder; }

  private:
    struct Node {
        FileBytes bytes;
        bool flushed = true; // every byte written has reached the disk
    };
    struct File {
        std::string name; // as created
        std::shared_ptr<Node> node;
    };
    struct Open {
        std::shared_ptr<Node> node;
        long position;
        bool writable;
    };

    const File* find(const std::string& name) const;
    Open* opened(FileHandle file);
    FileHandle handleFor(const File& file, bool writable);
    void create(const std::string& name);

    std::map<std::string, File> files_; // by the name folded to lower case
    std::map<FileHandle, Open> open_;
    FileHandle next_ = 3;
    ChangeBudget changes_;
    int unflushedReplaces_ = 0;
    int refusedRemovals_ = 0;
};
