#include "files/temporary_file.h"

namespace {

constexpr char TemporaryStem[] = "file";
constexpr char TemporaryExtension[] = ".tmp";
constexpr int TemporaryNameTries = 1000; // file.tmp, then file1.tmp .. file999.tmp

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

Replacement replaceFileWhole(const std::string& target, const FileBytes& bytes) {
    std::string temporary;
    OpenFile file(createTemporaryFile(folderOf(target), temporary));
    if (!file) return Replacement::NotMade;
    const bool written =
        (bytes.empty() || file.write(bytes.data(), static_cast<long>(bytes.size()))) &&
        file.flush();
    if (!file.close() || !written || !fileSystem().replace(temporary.c_str(), target.c_str())) {
        fileSystem().remove(temporary.c_str());
        return Replacement::NotMade;
    }
    return fileSystem().flushFolderOf(target.c_str()) ? Replacement::Made : Replacement::Unflushed;
}
