#include <cstring>

#include "bench.h"

// korva-bench [cable]: every benchmark, or only the exchanges with korva-instrument.
int main(int argc, char** argv) {
    const bool cableOnly = argc > 1 && std::strcmp(argv[1], "cable") == 0;
    if (!cableOnly) {
        benchMidi();
        benchLibrary();
        benchWildcard();
    }
    benchCable();
    return 0;
}
