// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/temporary_file.h"

#include <cerrno>
#include <random>

namespace {

// Builds a file under a temporary name and moves it into place by renaming. replaceFileWhole shows
// the usual path: beside creates the file, the bytes are written, and replace flushes and renames
// it. A non-empty name_ means the file is still this object's to remove, so both renames clear it
// on success, and discard, which the destructor also calls, acts only while it is set. Failures
// leave their reason in errno, which discard preserves.
constexpr int NumberedTries = 1000; // file.tmp, then file1.tmp .. file999.tmp
constexpr int UniqueTries = 100;
// Beside the file it will replace, with digits no user's file carries: one found there
// unlocked was left by a run that stopped midway.
constexpr char ReplacementMark[] = ".korva-tmp-";
// uniqueDigits writes this many and isReplacementName demands exactly as many. They use 48 of the
// 64 bits drawn.
constexpr int ReplacementDigits = 12;
constexpr char HexDigits[] = "0123456789abcdef";

// Drawn afresh for every name: two processes forked from one never share a sequence.
std::string uniqueDigits() {
    std::random_device random;
    std::string digits;
    // The digits are taken from the low end: a value ending in hexadecimal a5 gives a name
    // starting with 5a.
    std::uint64_t value = (static_cast<std::uint64_t>(random()) << 32) | random();
    for (int i = 0; i < ReplacementDigits; ++i, value >>= 4)
        digits += HexDigits[value & 0x0F];
    return digits;
}

void removeStaleReplacements(const std::string& target) {
    const std::string folder = folderOf(target);
    // For "a/b.dat" the folder is "a/" and the leaf "b.dat"; names in the listing carry no folder,
    // so it is put back for the removal.
    const std::string leaf = target.substr(folder.size());
    for (const std::string& name : fileSystem().namesIn(folder))
        if (isReplacementName(name, leaf)) fileSystem().removeStale((folder + name).c_str());
}

} // namespace

std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool isReplacementName(const std::string& leaf, const std::string& targetLeaf) {
    const std::string prefix = targetLeaf + ReplacementMark;
    // With the length settled first, exactly twelve characters follow the prefix. For a.dat the
    // prefix has 16 characters, so only names of 28 can match.
    if (leaf.size() != prefix.size() + ReplacementDigits || leaf.compare(0, prefix.size(), prefix))
        return false;
    return leaf.find_first_not_of(HexDigits, prefix.size()) == std::string::npos;
}

TemporaryFile TemporaryFile::beside(const std::string& target) {
    removeStaleReplacements(target);
    FileHandle handle = NoFile;
    std::string name;
    for (int tries = 0; handle == NoFile && tries < UniqueTries; ++tries) {
        name = target + ReplacementMark + uniqueDigits();
        handle = fileSystem().createNew(name.c_str());
        // Only a name already in use is worth another draw; any other error would meet the next
        // name too.
        if (handle == NoFile && errno != EEXIST) break;
    }
    // Without a handle the name must be empty, or the destructor would remove a file that this
    // object did not create.
    return TemporaryFile(handle == NoFile ? "" : name, handle);
}

TemporaryFile TemporaryFile::numbered(const std::string& folder, const char* stem,
                                      const char* extension) {
    for (int number = 0; number < NumberedTries; ++number) {
        std::string name = folder + stem + (number == 0 ? "" : std::to_string(number)) + extension;
        const FileHandle handle = fileSystem().createNew(name.c_str());
        if (handle != NoFile) return TemporaryFile(std::move(name), handle);
    }
    return TemporaryFile("", NoFile);
}

TemporaryFile::~TemporaryFile() {
    discard();
}

void TemporaryFile::discard() {
    if (name_.empty()) return;
    const int why = errno;              // for the caller's message
    fileSystem().remove(name_.c_str()); // still locked: no other writer has it
    file_.close();
    name_.clear();
    errno = why;
}

Replacement TemporaryFile::replace(const std::string& target) {
    // The data are flushed before the rename, so that target does not come to name a file whose
    // bytes are still on their way to the disk. The file must still be open here.
    if (!file_ || !file_.flush() || !fileSystem().replace(name_.c_str(), target.c_str())) {
        discard();
        return Replacement::NotMade;
    }
    name_.clear(); // it is the target now
    const bool flushed = fileSystem().flushFolderOf(target.c_str());
    const bool closed = file_.close(); // the lock goes only now
    // target is already the new file by now, so a failure can only be told as Unflushed, not
    // undone.
    return flushed && closed ? Replacement::Made : Replacement::Unflushed;
}

bool TemporaryFile::renameNoReplace(const std::string& to) {
    // On failure discard removes the file and keeps errno from the rename.
    if (name_.empty() || !fileSystem().renameNoReplace(name_.c_str(), to.c_str())) {
        discard();
        return false;
    }
    name_.clear();
    file_.close();
    return true;
}

Replacement replaceFileWhole(const std::string& target, const FileBytes& bytes) {
    TemporaryFile temporary = TemporaryFile::beside(target);
    if (!temporary) return Replacement::NotMade;
    if (!bytes.empty() && !temporary.file().write(bytes.data(), static_cast<long>(bytes.size()))) {
        // A write may fall short without setting errno; EIO then gives the caller a reason to
        // show.
        errno = errno == 0 ? EIO : errno;
        return Replacement::NotMade; // removed as it goes
    }
    return temporary.replace(target);
}
