#include "bench.h"

int main() {
    benchMidi();
    benchLibrary();
    benchCable();
    return 0;
}
