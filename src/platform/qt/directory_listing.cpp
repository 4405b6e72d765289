// SPDX-License-Identifier: GPL-3.0-or-later
// Directory listing into list and combo boxes (DlgDirList, DlgDirSelect, LB_DIR,
// CB_DIR), the existence test of OpenFile, the program's path form and the
// character set. Names and directories match whatever their case, as on the file
// system the program was written for; subdirectories show as "[name]", the parent
// as "[..]". The host has no drives: none are listed, and a drive "x:" at the
// start of a path names the one file system there is.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

#include "platform/file_system.h"
#include "platform/qt/layer.h"
#include "platform/wildcard.h"

namespace {

// Turns program paths into host paths, finds what they name whatever the case, and lists
// directories for list and combo boxes. A path passes through toHostPath, splitPath and, for its
// directory part, resolvePath, before collect reads the entries. An empty directory string stands
// for the current directory in these helpers. DlgDirList changes the current directory first and
// then sends the box a bare file pattern, so the order of those two steps matters. DlgDirSelect
// turns a bracketed line back into a path.
std::string toHostPath(const char* programPath) {
    std::string path = programPath ? programPath : "";
    // Only the drive's two characters go: "c:\songs\a" becomes "/songs/a", but "c:a" becomes the
    // relative "a". The cast is needed because isalpha is undefined for negative char values.
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        path.erase(0, 2);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The two special cases keep a relative path relative and avoid "//name" below the root.
std::string join(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory == "/") return "/" + name;
    return directory + "/" + name;
}

bool exists(const std::string& path, struct stat* info) {
    return ::stat(path.empty() ? "." : path.c_str(), info) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat info;
    return exists(path, &info) && S_ISDIR(info.st_mode);
}

// The existing path that matches, one component at a time and ignoring case;
// empty when there is none. A relative path stays relative.
std::string resolvePath(const std::string& path) {
    std::string resolved = !path.empty() && path[0] == '/' ? "/" : "";
    std::string::size_type start = 0;
    // The last part ends at path.size(), which puts start one past it and ends the loop. Leading,
    // doubled and trailing slashes give empty parts, which are skipped.
    while (start <= path.size()) {
        std::string::size_type end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        const std::string exact = join(resolved, part);
        struct stat info;
        // The exact spelling wins over a match that differs in case, and saves reading the
        // directory. If the host has "Data/Tune", then "DATA/tune" resolves first to "Data" and
        // then to "Data/Tune".
        if (part == ".." || exists(exact, &info)) {
            resolved = exact;
            continue;
        }
        DIR* directory = ::opendir(resolved.empty() ? "." : resolved.c_str());
        // A plain file in the middle of a path ends here too, since it cannot be opened as a
        // directory.
        if (!directory) return {};
        std::string match;
        while (const dirent* entry = ::readdir(directory))
            if (::strcasecmp(entry->d_name, part.c_str()) == 0) {
                // Copied at once, because the entry's storage belongs to the open directory and
                // goes with closedir.
                match = entry->d_name;
                break;
            }
        ::closedir(directory);
        if (match.empty()) return {};
        resolved = join(resolved, match);
    }
    // A path without real parts gives ".", so that an empty result can only mean that nothing was
    // found.
    return resolved.empty() ? "." : resolved;
}

bool patternMatches(const std::string& pattern, const char* name) {
    return pattern == "*.*" || wildcardMatches(pattern.c_str(), name); // "*.*": every name
}

bool hasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

// realpath settles links and "..", so a relative path that climbs to the top counts as the root. A
// path that cannot be resolved does not.
bool isRoot(const std::string& directory) {
    char real[4096];
    return ::realpath(directory.empty() ? "." : directory.c_str(), real) &&
           std::strcmp(real, "/") == 0;
}

enum class EntryType { Other, File, Directory };

// The type readdir gives where the file system knows it; a link (followed) or an entry
// of unknown type costs a stat. A broken link is Other.
EntryType typeOf(const std::string& directory, const dirent& entry) {
    switch (entry.d_type) {
    case DT_REG: return EntryType::File;
    case DT_DIR: return EntryType::Directory;
    case DT_LNK:
    case DT_UNKNOWN: break;
    default: return EntryType::Other;
    }
    struct stat info;
    if (!exists(join(directory, entry.d_name), &info)) return EntryType::Other;
    if (S_ISDIR(info.st_mode)) return EntryType::Directory;
    return S_ISREG(info.st_mode) ? EntryType::File : EntryType::Other;
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str()) < 0;
}

// Files first, then directories, each in name order.
bool collect(const std::string& directory, const std::string& pattern, UINT attributes,
             std::vector<QByteArray>* entries) {
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (!listing) return false;
    // Plain files are left out only when DDL_EXCLUSIVE comes without any of the four attribute
    // bits: DDL_EXCLUSIVE | DDL_DIRECTORY lists directories alone.
    const bool files = !(attributes & DDL_EXCLUSIVE) ||
                       (attributes & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE));
    const bool hidden = attributes & DDL_HIDDEN;
    const bool root = isRoot(directory);
    std::vector<std::string> names, directories;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == ".") continue;
        const EntryType type = typeOf(directory, *entry);
        // A leading dot is what counts as hidden here; ".." is exempt, so the parent shows without
        // DDL_HIDDEN.
        const bool dotted = name[0] == '.' && name != "..";
        if (type == EntryType::Directory) {
            // Directories are not held against the pattern, so "*.txt" still lists the
            // subdirectories. The root has no parent to offer.
            if (!(attributes & DDL_DIRECTORY) || (name == ".." && root) || (dotted && !hidden))
                continue;
            directories.push_back(name);
        } else if (type == EntryType::File && files && (!dotted || hidden) &&
                   patternMatches(pattern, name.c_str())) {
            names.push_back(name);
        }
    }
    ::closedir(listing);
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    std::sort(directories.begin(), directories.end(), lessIgnoringCase);
    for (const std::string& name : names)
        entries->push_back(QByteArray::fromStdString(name));
    for (const std::string& name : directories)
        entries->push_back(QByteArray::fromStdString("[" + name + "]"));
    return true;
}

// "a/b" splits into "a" and "b", "/b" into "/" and "b", "a/" into "a" and an empty file, and "b"
// into an empty directory and "b".
void splitPath(const std::string& path, std::string* directory, std::string* file) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) {
        directory->clear();
        *file = path;
    } else {
        *directory = slash == 0 ? "/" : path.substr(0, slash);
        *file = path.substr(slash + 1);
    }
}

} // namespace

// Appends to entries and leaves the current directory alone. False means that the directory was
// not found or could not be opened; an empty listing is still true.
bool listDirectory(const char* pattern, UINT attributes, std::vector<QByteArray>* entries) {
    std::string directory, file;
    splitPath(toHostPath(pattern), &directory, &file);
    if (!directory.empty()) {
        directory = resolvePath(directory);
        if (directory.empty() || !isDirectory(directory)) return false;
    }
    return collect(directory, file.empty() ? "*.*" : file, attributes, entries);
}

int DlgDirList(HWND dialog, char* pathSpec, int listId, int staticId, UINT attributes) {
    if (!isDialog(dialog) && !isAlive(dialog)) return 0;
    std::string directory, file;
    splitPath(toHostPath(pathSpec), &directory, &file);
    if (!directory.empty()) {
        directory = resolvePath(directory);
        if (directory.empty() || !isDirectory(directory)) return 0;
    }
    // A name without wildcards that names a directory lists that directory.
    if (!file.empty() && !hasWildcard(file)) {
        // For "c:\songs" the split gives "/" and "songs"; if "/songs" is a directory, it is listed
        // with "*.*". Otherwise "songs" stays as the pattern.
        const std::string named = resolvePath(join(directory, file));
        if (!named.empty() && isDirectory(named)) {
            directory = named;
            file = "*.*";
        }
    }
    if (file.empty()) file = "*.*";
    // This must precede the DIR message below, whose pattern carries no directory. A failure
    // returns before pathSpec or the boxes are touched.
    if (!directory.empty() && !fileSystem().changeDirectory(directory.c_str())) return 0;
    // The buffer's size is unknown, so the pattern is written back only if it fits in the old
    // string's length: "songs\*.txt" becomes "*.txt", but "ab" has no room for "*.*" and stays.
    if (pathSpec && file.size() <= std::strlen(pathSpec)) std::strcpy(pathSpec, file.c_str());
    if (listId != 0) {
        if (const HWND list = GetDlgItem(dialog, listId)) {
            const bool combo = list->kind == WindowKind::ComboBox;
            sendToWindow(list, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
            sendToWindow(list, combo ? CB_DIR : LB_DIR, attributes,
                         reinterpret_cast<LPARAM>(file.c_str()));
        }
    }
    if (staticId != 0) SetDlgItemText(dialog, staticId, fileSystem().currentDirectory().c_str());
    return 1;
}

bool DlgDirSelect(HWND dialog, char* buffer, int size, int listId) {
    const HWND list = GetDlgItem(dialog, listId);
    QByteArray line;
    if (isAlive(list)) {
        const bool combo = list->kind == WindowKind::ComboBox;
        const int selected =
            static_cast<int>(sendToWindow(list, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0));
        if (selected >= 0) {
            const int length = static_cast<int>(
                sendToWindow(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, selected, 0));
            // One byte more than the length leaves room for the terminator; the second resize
            // drops it again. A negative length counts as zero.
            line.resize(std::max(0, length) + 1);
            sendToWindow(list, combo ? CB_GETLBTEXT : LB_GETTEXT, selected,
                         reinterpret_cast<LPARAM>(line.data()));
            line.resize(std::max(0, length));
        }
    }
    bool directory = false;
    // This form must be tested first, since the general one below matches it too. "[-c-]" becomes
    // "c:", and "[songs]" becomes "songs\".
    if (line.size() == 5 && line.startsWith("[-") && line.endsWith("-]")) {
        line = line.mid(2, 1) + ":";
        directory = true;
    } else if (line.size() >= 2 && line.startsWith('[') && line.endsWith(']')) {
        line = line.mid(1, line.size() - 2) + "\\";
        directory = true;
    }
    copyOut(line, buffer, size);
    return directory;
}

int OpenFileExists(const char* name, FileOpenRecord* record, UINT) {
    const std::string host = toHostPath(name);
    if (host.empty()) return -1;
    const std::string found = resolvePath(host);
    struct stat info;
    // A directory of that name is refused as well: only a regular file, or a link to one, gives 0.
    if (found.empty() || !exists(found, &info) || !S_ISREG(info.st_mode)) return -1;
    // A relative result is completed with the current directory, so the record gets a full path
    // with backslashes, in the host's spelling and without a drive.
    std::string full = found[0] == '/' ? found : join(fileSystem().currentDirectory(), found);
    std::replace(full.begin(), full.end(), '/', '\\');
    if (record) copyOut(QByteArray::fromStdString(full), record->pathName, sizeof record->pathName);
    return 0;
}

// Changes only the form of the path: nothing is looked up, so the case stays as given and the file
// need not exist.
void programPathToHost(const char* programPath, char* hostPath, int size) {
    copyOut(QByteArray::fromStdString(toHostPath(programPath)), hostPath, size);
}

void OemToAnsi(const char* from, char* to) {
    if (!from || !to || from == to) return;
    // The bytes are copied unchanged, terminator included; memmove allows the two buffers to
    // overlap.
    std::memmove(to, from, std::strlen(from) + 1);
}

// A character is one byte here. At the terminator, or for null, the pointer comes back as it was.
const char* AnsiNext(const char* current) {
    return current && *current ? current + 1 : current;
}

const char* AnsiPrev(const char* start, const char* current) {
    return current && start && current > start ? current - 1 : start;
}

// Returns what add gave for the last entry. An empty listing gives -1, just as a failed one does.
int addDirectoryEntries(const char* pattern, UINT attributes,
                        const std::function<int(const QString&)>& add) {
    std::vector<QByteArray> entries;
    if (!listDirectory(pattern, attributes, &entries)) return -1;
    int last = -1;
    for (const QByteArray& entry : entries)
        last = add(QString::fromLatin1(entry));
    return last;
}
