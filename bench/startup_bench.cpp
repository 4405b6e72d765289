// SPDX-License-Identifier: GPL-3.0-or-later
// korva-startup-bench KORVA [RUNS]: starts the program RUNS times with
// --startup-report on the platform the environment gives (QT_QPA_PLATFORM,
// DISPLAY) and prints the wall time from the start of the process to the main
// window's first paint, and the resident memory after start-up. A run that has not
// ended within a minute is killed and counts as a failure.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr long long RunTimeoutNs = 60LL * 1000000000LL;

long long monotonicNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Run {
    double firstPaintSeconds = -1;
    long residentKilobytes = -1;
    bool timedOut = false;
};

// The child's output until it closes it, or false when the time runs out first.
bool readUntilClosed(int fd, long long deadline, std::string& output) {
    char buffer[256];
    for (;;) {
        const long long left = deadline - monotonicNanoseconds();
        if (left <= 0) return false;
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, static_cast<int>(std::min(left / 1000000 + 1, 1000LL))) <= 0) continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return true;
        output.append(buffer, static_cast<size_t>(got));
    }
}

Run runOnce(const char* program) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const long long started = monotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        freopen("/dev/null", "w", stderr); // Qt's notes on the platform are not figures
        execl(program, program, "--startup-report", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    Run run;
    run.timedOut = !readUntilClosed(pipeEnds[0], started + RunTimeoutNs, output);
    close(pipeEnds[0]);
    if (run.timedOut) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (run.timedOut) return run;

    long long painted = 0;
    if (const auto at = output.find("first-paint-ns "); at != std::string::npos)
        painted = std::atoll(output.c_str() + at + 15);
    if (const auto at = output.find("resident-kb "); at != std::string::npos)
        run.residentKilobytes = std::atol(output.c_str() + at + 12);
    if (painted > 0) run.firstPaintSeconds = static_cast<double>(painted - started) * 1e-9;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "Usage: korva-startup-bench KORVA [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    std::vector<double> times;
    long resident = -1;
    for (int i = 0; i < runs; ++i) {
        const Run run = runOnce(argv[1]);
        if (run.timedOut) {
            std::fprintf(stderr, "korva-startup-bench: run %d had not ended after %lld s\n", i + 1,
                         RunTimeoutNs / 1000000000LL);
            return 1;
        }
        if (run.firstPaintSeconds < 0) {
            std::fprintf(stderr, "korva-startup-bench: run %d reported nothing\n", i + 1);
            return 1;
        }
        times.push_back(run.firstPaintSeconds);
        resident = std::max(resident, run.residentKilobytes);
    }
    std::sort(times.begin(), times.end());
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform %-10s start to first paint: median %.3f s, worst %.3f s (%d runs); "
                "resident after start-up %.1f MB\n",
                platform ? platform : "xcb", times[times.size() / 2], times.back(), runs,
                static_cast<double>(resident) / 1024.0);
    return 0;
}
