// SPDX-License-Identifier: GPL-3.0-or-later
#include "lib_run.h"

#include <cstdio>

#include "lib/lib_tool.h"
#include "program/edit_state.h"

namespace {

// Reads from the start whatever the position, then closes the file, which also deletes a tmpfile.
std::string contentsOf(std::FILE* file) {
    std::rewind(file);
    std::string text;
    // An int, so that a byte of 0xFF is not taken for EOF.
    for (int c; (c = std::fgetc(file)) != EOF;)
        text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

} // namespace

ToolRun korvaLib(std::vector<std::string> arguments, bool progress) {
    arguments.insert(arguments.begin(), "korva-lib");
    std::vector<char*> argv;
    // These point into the strings of arguments, which must not change until the run is over.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = runKorvaLib(static_cast<int>(argv.size()), argv.data(), out, err, progress);
    resetEditState();
    return {status, contentsOf(out), contentsOf(err)};
}
