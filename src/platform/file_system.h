// SPDX-License-Identifier: GPL-3.0-or-later
// File services the file operations use: plain open, read, write, seek and close,
// plus file length, exclusive creation, clearing read-only, a rename that never
// replaces its target, and the current directory; for replacing a file whole, a
// flush to the disk and a rename over the target. Bare names resolve against the
// current directory; an existing file is found whatever the case of its name, as
// on the file system the program's files come from. Only regular files open, and
// opening never waits (a FIFO or a device is refused at once, errno EINVAL; a
// folder, EISDIR).
#pragma once

#include <string>
#include <vector>

enum class OpenMode {
    Read,          // existing file, read only ("rb")
    ReadWrite,     // existing file, read and write anywhere ("rb+")
    ReadAppend,    // read and write, created empty when missing ("a+b"; writes go where seek puts
                   // them)
    WriteTruncate, // created, or emptied when it exists ("wb")
};

enum class SeekFrom { Start, Current };

using FileHandle = int;
constexpr FileHandle NoFile = -1;

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    virtual FileHandle open(const char* name, OpenMode mode) = 0;
    // Read-write, and locked (against removeStale) until closed; NoFile when the name exists.
    virtual FileHandle createNew(const char* name) = 0;
    virtual long read(FileHandle file, void* buffer, long count) = 0; // bytes read; 0 at the end
    virtual bool write(FileHandle file, const void* buffer, long count) = 0; // true: all written
    virtual bool seek(FileHandle file, long offset, SeekFrom from) = 0;
    virtual long length(FileHandle file) = 0; // -1 when unknown
    virtual bool close(FileHandle file) = 0;  // false: data may not have reached the disk
    virtual bool clearReadOnly(const char* name) = 0;
    virtual bool renameNoReplace(const char* from, const char* to) = 0;
    virtual bool flush(FileHandle file) = 0; // true: the file's data has reached the disk
    // Renames the program's own file from over to (which keeps its permissions),
    // in one step: to names the old file or the new one, never a mix.
    virtual bool replace(const char* from, const char* to) = 0;
    virtual bool flushFolderOf(const char* name) = 0; // the folder's entries reach the disk
    virtual bool remove(const char* name) = 0;        // for the program's own files only
    // Removes a file the program made and left behind (a name only it uses): a regular
    // file of the user running it that no running program holds locked; true when removed.
    virtual bool removeStale(const char* name) { return remove(name); }
    // The names in folder ("" = the current directory, else ending in "/"), without the folder.
    virtual std::vector<std::string> namesIn(const std::string& folder) {
        (void)folder;
        return {};
    }
    // The absolute path of an existing file, links followed; "" when it does not exist.
    virtual std::string fullPath(const char* name) = 0;
    virtual bool sameFile(const char* a, const char* b) = 0; // both exist and are one file
    virtual std::string currentDirectory() = 0;
    virtual bool changeDirectory(const char* path) = 0;
};

// The services in use: the host's unless a test installed others (null: the host's again).
FileSystem& fileSystem();
void setFileSystem(FileSystem* services);
FileSystem& hostFileSystem();

// True for a name that stays in the current directory: not empty, no path separator,
// no drive, no "..". Names typed by the user pass this test before a file is created.
bool isBareFileName(const char* name);

// What an errno from these services means, for a message: "not a regular file" for a
// FIFO or a device, else the system's text.
std::string fileErrorText(int error);

// Closes a file when it leaves scope, so that no failure path leaves one open.
class OpenFile {
  public:
    OpenFile(const char* name, OpenMode mode) : handle_(fileSystem().open(name, mode)) {}
    explicit OpenFile(FileHandle handle) : handle_(handle) {}
    ~OpenFile() { close(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    explicit operator bool() const { return handle_ != NoFile; }
    FileHandle handle() const { return handle_; }
    long read(void* buffer, long count) { return fileSystem().read(handle_, buffer, count); }
    bool write(const void* buffer, long count) {
        return fileSystem().write(handle_, buffer, count);
    }
    bool seek(long offset, SeekFrom from = SeekFrom::Start) {
        return fileSystem().seek(handle_, offset, from);
    }
    long length() { return fileSystem().length(handle_); }
    bool flush() { return fileSystem().flush(handle_); }
    bool close(); // true when the file closed cleanly (or was not open)

  private:
    FileHandle handle_;
};
