// SPDX-License-Identifier: GPL-3.0-or-later
// Files the program makes for its own use while it builds a file whole: created
// exclusively under a name no existing file has and held locked from creation until
// renamed into place (and the folder flushed) or removed, so that no file of the user's
// is ever emptied or renamed away and no other writer can take or remove one in use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

using FileBytes = std::vector<std::uint8_t>;

// The folder part of a path, with its "/" ("" for a bare name).
std::string folderOf(const std::string& path);

enum class Replacement {
    NotMade,   // target untouched; the temporary file is gone again
    Unflushed, // target replaced, but its folder may not have reached the disk
    Made,      // target replaced and on the disk
};

class TemporaryFile {
  public:
    // Beside target, under a name of this writer's own: target + ".korva-tmp-" and 12
    // hexadecimal digits. Those of an earlier run, left behind, are removed first.
    static TemporaryFile beside(const std::string& target);
    // In folder ("" = the current directory, else ending in "/"), named stem + extension,
    // then stem1 + extension .. stem999 + extension, whichever is free.
    static TemporaryFile numbered(const std::string& folder, const char* stem,
                                  const char* extension);

    TemporaryFile(const TemporaryFile&) = delete; // returned by the two above as they are made
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile(); // removes the file unless it was renamed

    explicit operator bool() const { return static_cast<bool>(file_); }
    const std::string& name() const { return name_; }
    OpenFile& file() { return file_; }

    // Flushed to the disk and renamed over target (which keeps its permissions), then the
    // folder flushed, all under the lock. NotMade leaves errno saying why.
    Replacement replace(const std::string& target);
    // Closed before a rename where no lock is needed (a numbered name is never taken for
    // a stale one); false when its data may not have reached the disk.
    bool close() { return file_.close(); }
    // Renamed to a name that does not exist; false when it does (the file is removed).
    bool renameNoReplace(const std::string& to);

  private:
    TemporaryFile(std::string name, FileHandle handle) : name_(std::move(name)), file_(handle) {}
    void discard();

    std::string name_;
    OpenFile file_;
};

// True for a name TemporaryFile::beside gives target's temporary files.
bool isReplacementName(const std::string& leaf, const std::string& targetLeaf);

// Writes bytes to a TemporaryFile beside target and replaces target with it, so that
// target holds either its old bytes or all the new ones, whenever the program or the
// machine stops and however many write it at once. NotMade leaves errno saying why.
Replacement replaceFileWhole(const std::string& target, const FileBytes& bytes);
