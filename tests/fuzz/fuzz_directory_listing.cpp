// SPDX-License-Identifier: GPL-3.0-or-later
// The directory listing over odd names: the first input line is the pattern, every
// further line a name made in a directory of the run's own (a name ending in "/" is a
// subdirectory). The listing holds exactly the regular files the pattern matches (any
// case; "?" one character, "*" any run) and every subdirectory in bracket form, files
// first, each group in name order; the existence test finds each file by its name.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "fuzz_support.h"
#include "platform/qt/layer.h"

namespace {

constexpr std::size_t MaxNames = 8;
constexpr std::size_t MaxNameLength = 200;
constexpr UINT Attributes = DDL_DIRECTORY; // as the library chooser lists

struct Entry {
    std::string name;
    bool directory;
};

// Every cell: does the pattern's first i characters match the name's first j?
bool matches(const std::string& pattern, const std::string& name) {
    if (pattern == "*.*") return true;
    std::vector<std::vector<bool>> cell(pattern.size() + 1,
                                        std::vector<bool>(name.size() + 1, false));
    cell[0][0] = true;
    for (std::size_t i = 1; i <= pattern.size(); ++i) {
        const char p = pattern[i - 1];
        cell[i][0] = p == '*' && cell[i - 1][0];
        for (std::size_t j = 1; j <= name.size(); ++j) {
            const auto same = std::tolower(static_cast<unsigned char>(p)) ==
                              std::tolower(static_cast<unsigned char>(name[j - 1]));
            cell[i][j] = p == '*' ? cell[i - 1][j] || cell[i][j - 1]
                                  : (p == '?' || same) && cell[i - 1][j - 1];
        }
    }
    return cell[pattern.size()][name.size()];
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

// A name or pattern that stays inside the run's directory.
bool plain(const std::string& text) {
    return text.find_first_of("/\\") == std::string::npos;
}

struct ListingDirectory {
    ListingDirectory() {
        char made[] = "/tmp/korva-fuzz-listing-XXXXXX";
        FUZZ_CHECK(mkdtemp(made) != nullptr);
        path = made;
    }
    ~ListingDirectory() { rmdir(path.c_str()); }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ListingDirectory place;
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            lines.emplace_back();
        else if (data[i] != '\0')
            lines.back().push_back(static_cast<char>(data[i]));
    }
    const std::string pattern = lines[0];
    std::vector<Entry> entries;
    std::set<std::string> taken;
    for (std::size_t i = 1; i < lines.size() && entries.size() < MaxNames; ++i) {
        std::string name = lines[i];
        const bool directory = !name.empty() && name.back() == '/';
        if (directory) name.pop_back();
        if (name.empty() || name.size() > MaxNameLength || name.find('/') != std::string::npos ||
            name == "." || name == ".." || !taken.insert(name).second)
            continue;
        bool made = directory && mkdir((place / name).c_str(), 0700) == 0;
        if (!directory) {
            const int fd = creat((place / name).c_str(), 0600);
            made = fd >= 0 && close(fd) == 0;
        }
        if (made) entries.push_back({name, directory});
    }

    std::vector<QByteArray> listed;
    const bool listedOk = listDirectory((place / pattern).c_str(), Attributes, &listed);
    if (plain(pattern)) {
        FUZZ_CHECK(listedOk);
        const std::string effective = pattern.empty() ? "*.*" : pattern;
        std::vector<std::string> files, directories{".."};
        for (const Entry& entry : entries) {
            if (entry.name[0] == '.') continue; // hidden: not asked for
            if (entry.directory)
                directories.push_back(entry.name);
            else if (matches(effective, entry.name))
                files.push_back(entry.name);
        }
        std::sort(files.begin(), files.end(), lessIgnoringCase);
        std::sort(directories.begin(), directories.end(), lessIgnoringCase);
        std::vector<std::string> expected = files;
        for (const std::string& directory : directories)
            expected.push_back("[" + directory + "]");
        FUZZ_CHECK(listed.size() == expected.size());
        for (std::size_t i = 0; i < listed.size(); ++i)
            FUZZ_CHECK(strcasecmp(listed[i].constData(), expected[i].c_str()) == 0);
    }
    for (const Entry& entry : entries) {
        if (!plain(entry.name)) continue;
        FileOpenRecord record{};
        FUZZ_CHECK((OpenFileExists((place / entry.name).c_str(), &record, OF_EXIST) == 0) ==
                   !entry.directory);
    }
    char host[256];
    programPathToHost(pattern.c_str(), host, sizeof host);
    for (const Entry& entry : entries)
        FUZZ_CHECK((entry.directory ? rmdir((place / entry.name).c_str())
                                    : unlink((place / entry.name).c_str())) == 0);
    return 0;
}
