// SPDX-License-Identifier: GPL-3.0-or-later
// korva-lib: see lib/lib_tool.h.
#include <unistd.h>

#include "lib/lib_tool.h"

int main(int argc, char** argv) {
    return runKorvaLib(argc, argv, stdout, stderr, isatty(STDERR_FILENO) != 0);
}
