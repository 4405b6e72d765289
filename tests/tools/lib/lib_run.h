// SPDX-License-Identifier: GPL-3.0-or-later
// korva-lib run in the test's process as a user runs it: what it printed and its status.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// arguments: after the program's name. The edit state is reset afterwards.
ToolRun korvaLib(std::vector<std::string> arguments, bool progress = false);
