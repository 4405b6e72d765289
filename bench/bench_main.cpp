// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstring>

#include "bench.h"

int& benchFailures() {
    static int failures = 0;
    return failures;
}

void benchFailed(const char* what, const char* why) {
    ++benchFailures();
    std::fflush(stdout);
    std::fprintf(stderr, "korva-bench: FAILED: %s: %s\n", what, why);
}

// korva-bench [cable|collection]: every benchmark, or only the exchanges with
// korva-instrument, or only the collection's.
// Ends with status 1 when the work of a row went wrong.
int main(int argc, char** argv) {
    const bool cableOnly = argc > 1 && std::strcmp(argv[1], "cable") == 0;
    const bool collectionOnly = argc > 1 && std::strcmp(argv[1], "collection") == 0;
    if (!cableOnly && !collectionOnly) {
        benchMidi();
        benchLibrary();
        benchWildcard();
    }
    if (!cableOnly) benchCollection();
    if (!collectionOnly) benchCable();
    if (benchFailures() > 0) {
        std::fprintf(stderr, "korva-bench: %d failures\n", benchFailures());
        return 1;
    }
    return 0;
}
