// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop user's working folder (korva --user-folder): $XDG_DATA_HOME/korva, else
// ~/.local/share/korva, made on first use with a krv.cfg for a U-220 at device 17 and
// the tone card files installed with the program.
#pragma once

#include <string>
#include <vector>

// The folder's path; "" when neither XDG_DATA_HOME nor HOME is set.
std::string userFolderPath();

// A folder that exists is used as it is. Otherwise it is made whole beside its place
// and then renamed there, so that a start cut short leaves no half-made folder: the
// two bytes 2B 10 as krv.cfg and the tone*.dat files of the first of cardFolders
// that holds any. False with the reason in error.
bool prepareUserFolder(const std::string& folder, const std::vector<std::string>& cardFolders,
                       std::string& error);
