#include "bench.h"

int main() {
    benchMidi();
    benchLibrary();
    return 0;
}
