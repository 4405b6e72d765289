// SPDX-License-Identifier: GPL-3.0-or-later
// SYXFILEBOX, the .syx file chooser: the files of the current directory that match the
// pattern (*.SYX at first) and its directories, as Open library's chooser lists them,
// and a field for a name that need not exist yet.
#pragma once

#include <string>

constexpr const char SyxPattern[] = "*.SYX";

// The name chosen, typed or picked from the list (in the directory then current);
// false after Cancel.
bool chooseSyxFile(std::string& file);

void resetSyxFileDialog();
