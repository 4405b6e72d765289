// SPDX-License-Identifier: GPL-3.0-or-later
// korva-lib collection: the user's collection of sounds from the command line, over the
// same code as the program's Collection menu.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// words[0] is "collection"; the exit status (lib_tool.h). The collection is the user's
// (defaultCollectionPath); modelId reads and writes .syx files, device writes them.
// force: export may replace an existing .syx (never a library).
int libCollection(const std::vector<std::string>& words, std::uint8_t modelId, std::uint8_t device,
                  bool force, std::FILE* out, std::FILE* err, bool progress);
