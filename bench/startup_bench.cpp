// korva-startup-bench KORVA [RUNS]: starts the program RUNS times with
// --startup-report on the platform the environment gives (QT_QPA_PLATFORM,
// DISPLAY) and prints the wall time from the start of the process to the main
// window's first paint, and the resident memory after start-up.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

long long monotonicNanoseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Run {
    double firstPaintSeconds = -1;
    long residentKilobytes = -1;
};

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
    char buffer[256];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);

    Run run;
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
