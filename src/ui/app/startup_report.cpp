// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/startup_report.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/message_box.h"
#include "platform/window_system.h"
#include "program/edit_state.h"

// Times start-up and measures memory when this flag is set; otherwise the calls below do nothing.
// It must be set before beginStartupReport, or message boxes keep their usual handler.
bool startupReportRequested = false;

namespace {

bool painted = false;

// Lines that do not match leave the -1 in place, so it also means no VmRSS line was found; "VmRSS:
// 5120 kB" gives 5120.
long residentKilobytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return -1;
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kilobytes) == 1) break;
    std::fclose(status);
    return kilobytes;
}

// A modal box would wait for a user the report has not got.
int answerBox(HWND, const char* text, const char*, unsigned) {
    std::fprintf(stderr, "box answered: %s\n", text ? text : "");
    return IDOK;
}

} // namespace

void resetStartupReport() {
    startupReportRequested = false;
    painted = false;
}

void beginStartupReport() {
    if (startupReportRequested) setMessageBoxHandler(answerBox);
}

void noteFirstPaint() {
    if (!startupReportRequested || painted) return;
    painted = true;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before multiplying so the product cannot overflow a narrower type: 2 s and 5 ns
    // print 2000000005.
    std::printf("first-paint-ns %lld\n",
                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
}

void noteStartupDone() {
    if (!startupReportRequested) return;
    std::printf("resident-kb %ld\n", residentKilobytes());
    std::fflush(stdout);
    // Posted rather than sent, so the close waits for the message loop.
    PostMessage(editState.mainWindow, WM_CLOSE, 0, 0);
}
