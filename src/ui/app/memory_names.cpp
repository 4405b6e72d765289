// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/memory_names.h"

#include <cstring>

#include "files/library_records.h"
#include "files/settings.h"
#include "model/packed_timbre.h"
#include "program/edit_state.h"

namespace {

std::vector<std::string> keptNames; // this run's, once read or saved
bool keptNamesLoaded = false;
std::string memoryLibraryPath; // where the library read from the memory was made

const std::vector<std::string>& memoryNames() {
    if (!keptNamesLoaded) {
        Settings settings;
        std::string ignored;
        loadSettings(settingsPath(), settings, ignored); // names that do not parse stay out
        keptNames = settings.memoryNames;
        keptNamesLoaded = true;
    }
    return keptNames;
}

} // namespace

void keepMemoryNames(const std::vector<PackedTimbre>& timbres) {
    keptNames.assign(MemoryNameCount, "");
    for (std::size_t slot = 0; slot < keptNames.size() && slot < timbres.size(); ++slot) {
        char name[LibraryNameSize];
        timbreOwnName(unpackTimbre(timbres[slot]), name);
        keptNames[slot] = name;
    }
    keptNamesLoaded = true;
    std::string error; // the names are kept for this run all the same
    changeSettings([](Settings& settings) { settings.memoryNames = keptNames; }, error);
}

void openedMemoryLibrary() {
    memoryLibraryPath = editState.libraryPath;
}

bool memoryLibraryOpen() {
    return editState.libraryName[0] != '\0' && !memoryLibraryPath.empty() &&
           memoryLibraryPath == editState.libraryPath;
}

std::string memoryTimbreName(int slot) {
    if (slot < 0 || slot >= MemoryNameCount) return "";
    if (memoryLibraryOpen())
        return slot < editState.recordCount ? editState.libraryIndex[slot] : "";
    const std::vector<std::string>& names = memoryNames();
    return names.empty() ? "" : names[static_cast<std::size_t>(slot)];
}

int editedMemorySlot() {
    if (!memoryLibraryOpen() || !hasCurrentRecord() || editState.currentIndex >= MemoryNameCount)
        return 0;
    return editState.currentIndex + 1;
}

void resetMemoryNames() {
    keptNames.clear();
    keptNamesLoaded = false;
    memoryLibraryPath.clear();
}
