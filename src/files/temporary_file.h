// SPDX-License-Identifier: GPL-3.0-or-later
// Files the program makes for its own use while it builds a file whole: created
// exclusively under a name no existing file has, so that no file of the user's is
// ever emptied or renamed away.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

using FileBytes = std::vector<std::uint8_t>;

// A new empty file in folder ("" = the current directory, else ending in "/"),
// named file.tmp, file1.tmp, file2.tmp ... whichever is free; name receives it.
// NoFile when none can be made.
FileHandle createTemporaryFile(const std::string& folder, std::string& name);

// The folder part of a path, with its "/" ("" for a bare name).
std::string folderOf(const std::string& path);

enum class Replacement {
    NotMade,   // target untouched; the temporary file is gone again
    Unflushed, // target replaced, but its folder may not have reached the disk
    Made,      // target replaced and on the disk
};

// The temporary file beside target that replaceFileWhole writes: target + ".korva-tmp".
std::string replacementName(const std::string& target);

// Writes bytes to a temporary file beside target, made exclusively (an earlier run's,
// left behind, is removed first), flushes it to the disk and renames it over target,
// so that target holds either its old bytes or all the new ones, whenever the program
// or the machine stops. NotMade leaves errno saying why.
Replacement replaceFileWhole(const std::string& target, const FileBytes& bytes);
