// SPDX-License-Identifier: GPL-3.0-or-later
// Wraps the host's file services and fails chosen calls, so that a test can
// simulate a full disk or a read-only file without root tricks. It also keeps what
// has reached the disk of every file it lets change, so that a test can cut the power.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "support/change_budget.h"

class FaultyFileSystem final : public FileSystem {
  public:
    FaultyFileSystem();  // installs itself
    ~FaultyFileSystem(); // puts the host's services back
    FaultyFileSystem(const FaultyFileSystem&) = delete;
    FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;

    // The nth write from now (1 = the next) and every later one fail: a full disk.
    void failWritesFrom(int nth) { failFromWrite_ = writes_ + nth; }
    // Opening this file for anything but reading fails, as for a read-only file.
    void makeReadOnly(const std::string& name) { readOnly_.insert(name); }
    // Opening this file fails in every mode.
    void makeUnopenable(const std::string& name) { unopenable_.insert(name); }
    void failCreation() { failCreate_ = true; }
    // Every close from now reports failure (the file is closed all the same).
    void failCloses() { failClose_ = true; }
    int writes() const { return writes_; }

    // Changes to the disk, failed as ChangeBudget says.
    void stopAfterChanges(int n) { changes_.stopAfter(n); }
    void failChange(int nth) { changes_.failOnly(nth); }
    int changes() const { return changes_.changes(); }
    int refusedChanges() const { return changes_.refused(); }

    // The machine stops here: every file written, truncated or created since its last
    // flush goes back to what had reached the disk (a new file to nothing), wherever a
    // rename has put it since, and no change is made after. Folder entries (creations,
    // renames, removals) are taken as they stand.
    void cutPower();

    FileHandle open(const char* name, OpenMode mode) override;
    FileHandle createNew(const char* name) override;
    long read(FileHandle file, void* buffer, long count) override;
    bool write(FileHandle file, const void* buffer, long count) override;
    bool seek(FileHandle file, long offset, SeekFrom from) override;
    long length(FileHandle file) override;
    bool close(FileHandle file) override;
    bool clearReadOnly(const char* name) override;
    bool renameNoReplace(const char* from, const char* to) override;
    bool flush(FileHandle file) override;
    bool replace(const char* from, const char* to) override;
    bool flushFolderOf(const char* name) override;
    bool remove(const char* name) override;
    bool removeStale(const char* name) override;
    std::vector<std::string> namesIn(const std::string& folder) override;
    std::string fullPath(const char* name) override;
    bool sameFile(const char* a, const char* b) override;
    std::string currentDirectory() override;
    bool changeDirectory(const char* path) override;

  private:
    bool change() { return changes_.take(); }
    void track(FileHandle file, const std::vector<std::uint8_t>& durable, bool changed);

    // A file by its device and inode, which a rename keeps.
    using FileId = std::pair<dev_t, ino_t>;
    struct Tracked {
        int descriptor;                    // our duplicate, to put the durable bytes back
        std::vector<std::uint8_t> durable; // what has reached the disk
        bool changed;                      // since the last flush
    };
    std::map<FileId, Tracked> files_;
    std::map<FileHandle, FileId> handles_;

    FileSystem& host_;
    ChangeBudget changes_;
    int writes_ = 0;
    int failFromWrite_ = 0; // 0: no write fails
    bool failCreate_ = false;
    bool failClose_ = false;
    std::set<std::string> readOnly_;
    std::set<std::string> unopenable_;
};
