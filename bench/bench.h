// Shared helpers of the benchmarks: CPU time of repeated runs of one operation.
#pragma once

#include <cstdio>
#include <ctime>

inline double cpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs operation `runs` times and prints its mean CPU time.
template <typename Operation> void report(const char* what, int runs, Operation operation) {
    const double start = cpuSeconds();
    for (int i = 0; i < runs; ++i)
        operation();
    const double each = (cpuSeconds() - start) / runs;
    std::printf("%-48s %10.1f us CPU  (%d runs)\n", what, each * 1e6, runs);
}

void benchMidi();
void benchLibrary();
void benchWildcard();
void benchCable(); // wall time, through real backends to korva-instrument
