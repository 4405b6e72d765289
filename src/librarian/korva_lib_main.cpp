// korva-lib: see lib_tool.h.
#include <unistd.h>

#include "librarian/lib_tool.h"

// Hands the standard streams to runKorvaLib and tells it whether stderr is a terminal.
int main(int argc, char** argv) {
    return runKorvaLib(argc, argv, stdout, stderr, isatty(STDERR_FILENO) != 0);
}
