// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib/lib_outputs.h"

#include <filesystem>

#include "platform/file_system.h"

namespace {

struct Output {
    const char* command;
    std::size_t file; // which of words
};

// The .syx files made; import and read-memory make libraries.
constexpr Output Outputs[] = {
    {"export", 2},      {"backup-memory", 1},   {"backup", 1},           {"patch-read", 1},
    {"rhythm-read", 1}, {"patch-edit-read", 1}, {"rhythm-edit-read", 1},
};

} // namespace

bool outputAllowed(const std::vector<std::string>& words, bool force, std::string& error) {
    for (const Output& output : Outputs) {
        if (words[0] != output.command || output.file >= words.size()) continue;
        const std::string& path = words[output.file];
        const std::string existing = fileSystem().fullPath(path.c_str());
        // A folder, or one of the command's inputs: the command says why, in its own words.
        if (force || existing.empty() || std::filesystem::is_directory(existing)) return true;
        for (std::size_t input = 1; input < words.size(); ++input)
            if (input != output.file && fileSystem().sameFile(words[input].c_str(), path.c_str()))
                return true;
        error = "cannot create " + path + ": it exists already (--force replaces it)";
        return false;
    }
    return true;
}
