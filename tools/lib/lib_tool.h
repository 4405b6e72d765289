// SPDX-License-Identifier: GPL-3.0-or-later
// korva-lib: timbre libraries, .syx files and the instrument's memory from the command
// line, over the same code as the program.
#pragma once

#include <cstdio>

enum : int { LibDone = 0, LibFailed = 1, LibBadUsage = 2 };

extern const char LibUsageText[];

// The whole tool; the exit status. progress: report each timbre on err as it goes.
int runKorvaLib(int argc, char** argv, std::FILE* out, std::FILE* err, bool progress);
