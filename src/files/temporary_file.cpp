// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/temporary_file.h"

#include <cerrno>

namespace {

constexpr char TemporaryStem[] = "file";
constexpr char TemporaryExtension[] = ".tmp";
constexpr int TemporaryNameTries = 1000; // file.tmp, then file1.tmp .. file999.tmp
// Beside the file it will replace; no user names a file so, and one found there was
// left by a run that stopped midway.
constexpr char ReplacementSuffix[] = ".korva-tmp";

} // namespace

std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

FileHandle createTemporaryFile(const std::string& folder, std::string& name) {
    for (int number = 0; number < TemporaryNameTries; ++number) {
        name = folder + TemporaryStem + (number == 0 ? "" : std::to_string(number)) +
               TemporaryExtension;
        const FileHandle file = fileSystem().createNew(name.c_str());
        if (file != NoFile) return file;
    }
    name.clear();
    return NoFile;
}

std::string replacementName(const std::string& target) {
    return target + ReplacementSuffix;
}

Replacement replaceFileWhole(const std::string& target, const FileBytes& bytes) {
    const std::string temporary = replacementName(target);
    fileSystem().removeStale(temporary.c_str());
    OpenFile file(fileSystem().createNew(temporary.c_str()));
    if (!file) return Replacement::NotMade;
    const bool written =
        (bytes.empty() || file.write(bytes.data(), static_cast<long>(bytes.size()))) &&
        file.flush();
    if (!file.close() || !written || !fileSystem().replace(temporary.c_str(), target.c_str())) {
        const int why = errno; // for the caller's message
        fileSystem().remove(temporary.c_str());
        errno = why;
        return Replacement::NotMade;
    }
    return fileSystem().flushFolderOf(target.c_str()) ? Replacement::Made : Replacement::Unflushed;
}
