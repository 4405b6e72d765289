// korva-chooser-bench: wall time of opening the file chooser (File > Open library,
// cancelled at once) in folders of many libraries, beside a plain Qt list filled with
// the same names, on the platform the environment gives (offscreen unless
// QT_QPA_PLATFORM says otherwise).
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
constexpr int FolderSizes[] = {1000, 10000};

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

double openChooser() {
    return median([] {
        expectModal([](HWND dialog) { click(dialog, CancelButton); });
        char name[TextBufferSize] = "";
        openLibrary(name);
    });
}

double plainQtList() {
    return median([] {
        QListWidget list;
        const QStringList names =
            QDir(QDir::currentPath())
                .entryList({QStringLiteral("*.tmb")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
        list.addItems(names);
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
        const double chooser = openChooser();
        const double plain = plainQtList();
        std::printf("%6d files: chooser %8.3f s   plain Qt list %8.3f s   ratio %.2f\n", files,
                    chooser, plain, chooser / plain);
    }
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(top);
    for (const std::string& failure : takeSeamFailures())
        std::fprintf(stderr, "korva-chooser-bench: %s\n", failure.c_str());
    stopTestWindowSystem();
    return 0;
}
