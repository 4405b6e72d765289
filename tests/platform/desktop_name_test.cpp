// SPDX-License-Identifier: GPL-3.0-or-later
// The name the program gives the desktop is its installed desktop entry's, so that docks
// and window lists find the entry's name and icon for its windows.
#include <QGuiApplication>
#include <filesystem>
#include <vector>

#include "platform_fixture.h"

TEST(DesktopName, IsTheInstalledDesktopEntrysName) {
    std::vector<std::filesystem::path> entries;
    for (const auto& file : std::filesystem::directory_iterator(KORVA_DATA_FOLDER))
        if (file.path().extension() == ".desktop") entries.push_back(file.path());
    ASSERT_EQ(1u, entries.size()) << "one desktop entry in " KORVA_DATA_FOLDER;
    EXPECT_EQ(entries[0].stem().string(), QGuiApplication::desktopFileName().toStdString());
}
