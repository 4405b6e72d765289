#include "bench.h"

int main() {
    benchMidi();
    benchLibrary();
    benchWildcard();
    benchCable();
    return 0;
}
