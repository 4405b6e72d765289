// SPDX-License-Identifier: GPL-3.0-or-later
// Shared helpers of the benchmarks: processor time of repeated runs of one operation,
// against a floor (the least the same work can cost) measured in the same run; failures
// counted, so that a benchmark whose work went wrong ends with an error, not figures.
#pragma once

#include <cstdio>
#include <sys/resource.h>

// User and system time of the process, all its threads, and its context switches.
struct CpuUse {
    double seconds = 0;
    long switches = 0;
};

inline CpuUse cpuUse() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
    };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_nvcsw + usage.ru_nivcsw};
}

inline double cpuSeconds() {
    return cpuUse().seconds;
}

// A benchmark's work that went wrong: said at once on standard error, and counted.
int& benchFailures();
void benchFailed(const char* what, const char* why);

// Runs operation `runs` times and prints its mean CPU time, and its ratio to floor (the
// mean CPU time of the floor's operation) when one is given; the mean.
template <typename Operation>
double report(const char* what, int runs, Operation operation, double floor = 0) {
    const double start = cpuSeconds();
    for (int i = 0; i < runs; ++i)
        operation();
    const double each = (cpuSeconds() - start) / runs;
    if (floor > 0)
        std::printf("%-48s %10.1f us CPU  (%d runs)  floor %8.1f us  ratio %6.1f\n", what,
                    each * 1e6, runs, floor * 1e6, each / floor);
    else
        std::printf("%-48s %10.1f us CPU  (%d runs)\n", what, each * 1e6, runs);
    return each;
}

void benchMidi();
void benchLibrary();
void benchWildcard();
void benchCollection();
void benchCable(); // wall time, through real backends to korva-instrument
