// SPDX-License-Identifier: GPL-3.0-or-later
// korva-chooser-bench: wall time of opening the file chooser (File > Open library,
// cancelled at once) in folders of many libraries, beside a plain Qt list filled with
// the same names, on the platform the environment gives (offscreen unless
// QT_QPA_PLATFORM says otherwise). A chooser that does not list every library, or a
// plain list that does not, is a failure: status 1.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qt/test_seam.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "resources/resources.h"
#include "ui/files/library_dialogs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int Runs = 3;
constexpr int FolderSizes[] = {10000, 100000};
constexpr double Goal = 1.3; // the chooser against the plain list

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename Operation> double median(Operation operation) {
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        const auto start = Clock::now();
        operation();
        times.push_back(secondsSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Libraries named in no order, some differing only in case, as a folder collects them.
void fillFolder(const fs::path& folder, int files) {
    fs::create_directories(folder);
    for (int i = 0; i < files; ++i) {
        const int scrambled = (i * 7919) % files;
        const std::string name =
            (i % 3 == 0 ? "bank" : "BANK") + std::to_string(scrambled) + (i % 2 ? ".TMB" : ".tmb");
        std::ofstream(folder / name).put('\0');
    }
}

int failures = 0;

void expectListed(const char* what, long listed, int files) {
    if (listed == files) return;
    ++failures;
    std::fprintf(stderr, "korva-chooser-bench: FAILED: %s listed %ld of %d libraries\n", what,
                 listed, files);
}

double openChooser(int files) {
    return median([files] {
        expectModal([files](HWND dialog) {
            expectListed("the chooser",
                         SendDlgItemMessage(dialog, OpenFileFileList, LB_GETCOUNT, 0, 0), files);
            click(dialog, CancelButton);
        });
        char name[TextBufferSize] = "";
        openLibrary(name);
    });
}

double plainQtList(int files) {
    return median([files] {
        QListWidget list;
        const QStringList names =
            QDir(QDir::currentPath())
                .entryList({QStringLiteral("*.tmb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        list.addItems(names);
        expectListed("the plain list", list.count(), files);
        list.show();
        QApplication::processEvents();
    });
}

} // namespace

int main() {
    startTestWindowSystem({findDialog, findMenu, findImage});
    answerUnexpectedBoxes(IDOK);
    const fs::path top =
        fs::temp_directory_path() /
        ("korva-chooser-bench-" + std::to_string(QCoreApplication::applicationPid()));
    std::printf("Opening the file chooser (median of %d runs):\n", Runs);
    for (const int files : FolderSizes) {
        const fs::path folder = top / std::to_string(files);
        fillFolder(folder, files);
        fs::current_path(folder);
        const double chooser = openChooser(files);
        const double plain = plainQtList(files);
        std::printf("%6d files: chooser %8.3f s   plain Qt list %8.3f s   ratio %.2f (goal %.1f)\n",
                    files, chooser, plain, chooser / plain, Goal);
        std::fflush(stdout);
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(top);
    for (const std::string& failure : takeSeamFailures()) {
        ++failures;
        std::fprintf(stderr, "korva-chooser-bench: %s\n", failure.c_str());
    }
    stopTestWindowSystem();
    return failures > 0 ? 1 : 0;
}
