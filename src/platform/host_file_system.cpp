// SPDX-License-Identifier: GPL-3.0-or-later
// The host's file services over POSIX descriptors, unbuffered so that every
// failed write is seen where it happens.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_system.h"

namespace {

// The existing entry whose name matches name's last component ignoring case, or
// name itself when none (or an exact match) exists.
std::string resolveCase(const char* name) {
    struct stat info;
    // An exact match wins, so files whose names differ only in case can each still be reached by
    // their own spelling.
    if (::stat(name, &info) == 0) return name;
    std::string path = name;
    const std::string::size_type slash = path.rfind('/');
    // The folder part keeps its slash so that an entry name can be appended directly: "a/B" splits
    // into "a/" and "B". The folder's own spelling must already be right.
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* dir = ::opendir(directory.c_str());
    // With an unreadable folder the name goes back unchanged, and the caller's own system call
    // meets the failure.
    if (!dir) return path;
    std::string found = path;
    while (const dirent* entry = ::readdir(dir)) {
        // When several entries match, the first one readdir delivers is taken.
        if (::strcasecmp(entry->d_name, leaf.c_str()) == 0) {
            found = slash == std::string::npos ? entry->d_name : directory + entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool exists(const std::string& name) {
    struct stat info;
    return ::stat(name.c_str(), &info) == 0;
}

class HostFileSystem final : public FileSystem {
  public:
    FileHandle open(const char* name, OpenMode mode) override {
        int flags = O_RDONLY;
        switch (mode) {
        case OpenMode::Read: flags = O_RDONLY; break;
        case OpenMode::ReadWrite: flags = O_RDWR; break;
        case OpenMode::ReadAppend: flags = O_RDWR | O_CREAT; break;
        case OpenMode::WriteTruncate: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
        }
        const std::string path = resolveCase(name);
        // A file nobody may write is read-only for every user, root too, as where the
        // program's files come from.
        struct stat info;
        if (flags != O_RDONLY && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            (info.st_mode & 0222) == 0) {
            errno = EACCES;
            return NoFile;
        }
        // Without O_NONBLOCK a FIFO would hold the program until a writer came.
        int fd;
        do
            fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) return NoFile;
        const int kind = fileKindError(fd);
        if (kind != 0 || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
            ::close(fd);
            errno = kind != 0 ? kind : EINVAL;
            return NoFile;
        }
        return fd;
    }

    FileHandle createNew(const char* name) override {
        if (exists(resolveCase(name))) {
            errno = EEXIST;
            return NoFile;
        }
        // O_EXCL never follows a link at the name. The lock, held until the file is
        // closed, tells removeStale that the file is in use; one that removed it before
        // the lock was taken leaves the name to another file or none, which is refused.
        const int fd = ::open(name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return NoFile;
        int locked;
        do
            locked = ::flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        struct stat opened, named;
        if (locked != 0 || ::fstat(fd, &opened) != 0 || ::lstat(name, &named) != 0 ||
            opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
            ::close(fd);
            errno = EEXIST;
            return NoFile;
        }
        return fd;
    }

    // One system call may deliver less than asked, so the loop goes on until count is reached, the
    // file ends or an error occurs, and returns what arrived up to then.
    long read(FileHandle file, void* buffer, long count) override {
        long done = 0;
        while (done < count) {
            const ssize_t got = ::read(file, static_cast<char*>(buffer) + done, count - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += got;
        }
        return done;
    }

    // A system call may take only part of the data. If 60 of 100 bytes are taken, the next turn
    // passes the remaining 40 from offset 60.
    bool write(FileHandle file, const void* buffer, long count) override {
        long done = 0;
        while (done < count) {
            const ssize_t put =
                ::write(file, static_cast<const char*>(buffer) + done, count - done);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
        return true;
    }

    bool seek(FileHandle file, long offset, SeekFrom from) override {
        return ::lseek(file, offset, from == SeekFrom::Start ? SEEK_SET : SEEK_CUR) >= 0;
    }

    long length(FileHandle file) override {
        struct stat info;
        if (::fstat(file, &info) != 0) return -1;
        return info.st_size > LONG_MAX ? LONG_MAX : static_cast<long>(info.st_size);
    }

    bool close(FileHandle file) override { return ::close(file) == 0; }

    bool clearReadOnly(const char* name) override {
        const std::string path = resolveCase(name);
        struct stat info;
        if (::stat(path.c_str(), &info) != 0) return false;
        return ::chmod(path.c_str(), info.st_mode | S_IWUSR) == 0;
    }

    bool renameNoReplace(const char* from, const char* to) override {
        const std::string source = resolveCase(from);
        // link would miss a target spelled in another case, so it is looked for here. A rename
        // that changes only the case of a name is refused by the same test.
        if (exists(resolveCase(to))) return false;
        // A hard link never replaces an existing name, so a target that appears
        // meanwhile is not lost.
        if (::link(source.c_str(), to) == 0) {
            ::unlink(source.c_str());
            return true;
        }
        // Only errors that can mean "no hard links here" lead on to rename; others, such as
        // EEXIST, end the attempt.
        if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
        return ::rename(source.c_str(), to) == 0; // a file system without hard links
    }

    bool flush(FileHandle file) override { return ::fsync(file) == 0; }

    bool replace(const char* from, const char* to) override {
        const std::string target = resolveCase(to);
        struct stat info;
        // The target's permissions are put on the new file before the rename, so they are in place
        // when it appears under the target's name. The mask drops the file type bits. A missing
        // target has no permissions to copy, and the rename goes ahead.
        if (::stat(target.c_str(), &info) == 0 && ::chmod(from, info.st_mode & 07777) != 0)
            return false;
        return ::rename(from, target.c_str()) == 0;
    }

    bool flushFolderOf(const char* name) override {
        const std::string path = resolveCase(name);
        const std::string::size_type slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : path.substr(0, slash);
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        // A file system that cannot flush a folder (EINVAL) keeps its entries as it can.
        const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
        ::close(fd);
        return flushed;
    }

    // The exact name: another file that answers to it in another case is not ours.
    bool remove(const char* name) override { return ::unlink(name) == 0; }

    bool removeStale(const char* name) override {
        const int fd = ::open(name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat info;
        const bool stale = fileKindError(fd) == 0 && ::fstat(fd, &info) == 0 &&
                           info.st_uid == ::geteuid() && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                           ::unlink(name) == 0;
        ::close(fd);
        return stale;
    }

    std::vector<std::string> namesIn(const std::string& folder) override {
        std::vector<std::string> names;
        DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
        if (!dir) return names;
        while (const dirent* entry = ::readdir(dir))
            names.emplace_back(entry->d_name);
        ::closedir(dir);
        return names;
    }

    std::string fullPath(const char* name) override {
        char buffer[PATH_MAX];
        return ::realpath(resolveCase(name).c_str(), buffer) ? buffer : "";
    }

    bool sameFile(const char* a, const char* b) override {
        struct stat first, second;
        // Device and inode together identify a file, so links and different spellings of one file
        // compare equal.
        return ::stat(resolveCase(a).c_str(), &first) == 0 &&
               ::stat(resolveCase(b).c_str(), &second) == 0 && first.st_dev == second.st_dev &&
               first.st_ino == second.st_ino;
    }

    std::string currentDirectory() override {
        char buffer[PATH_MAX];
        return ::getcwd(buffer, sizeof buffer) ? buffer : "";
    }

    bool changeDirectory(const char* path) override { return ::chdir(path) == 0; }

  private:
    // 0 for a regular file; else the errno that says why it is refused.
    static int fileKindError(int fd) {
        struct stat info;
        if (::fstat(fd, &info) != 0) return errno;
        return S_ISREG(info.st_mode) ? 0 : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    }
};

// Borrowed, not owned: whoever installs services must keep them alive until others are set.
FileSystem* installed = nullptr;

} // namespace

FileSystem& hostFileSystem() {
    static HostFileSystem host;
    return host;
}

FileSystem& fileSystem() {
    // The choice is made anew at each call, and OpenFile comes through here for each operation.
    // Changing services while a file is open would send its handle to services that did not open
    // it.
    return installed ? *installed : hostFileSystem();
}

void setFileSystem(FileSystem* services) {
    installed = services;
}

bool isBareFileName(const char* name) {
    if (!name || !*name) return false;
    // Backslash and colon count as separators of path and drive here although POSIX allows them in
    // names.
    if (std::strpbrk(name, "/\\:")) return false;
    // Two dots are refused anywhere, so "a..b" fails as well.
    return std::strstr(name, "..") == nullptr;
}

std::string fileErrorText(int error) {
    return error == EINVAL ? "not a regular file" : std::strerror(error);
}

bool OpenFile::close() {
    if (handle_ == NoFile) return true;
    const bool clean = fileSystem().close(handle_);
    // Forgetting the handle, even after a failed close, keeps the destructor from closing a
    // descriptor number that may since belong to another file.
    handle_ = NoFile;
    return clean;
}
