// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/user_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "files/keyboard_config.h"
#include "platform/wildcard.h"

namespace fs = std::filesystem;

namespace {

// Chooses the user's working folder and fills it on first use. prepareUserFolder builds it under a
// name of its own beside the final place, lets the two helpers write the configuration and copy
// the cards, and renames it as the last step. A failure on the way removes the unfinished folder
// and leaves the reason in error.
constexpr const char ToneCardPattern[] = "tone*.dat";
// A U-220 at device 17: the model and device ID the built-in instrument answers to.
constexpr char StartingConfig[] = {0x2B, 0x10};

bool writeStartingConfig(const fs::path& folder, std::string& error) {
    std::ofstream file(folder / KeyboardConfigName, std::ios::binary);
    // The stream buffers its bytes, so a full disk may show only at the flush.
    if (file.write(StartingConfig, sizeof StartingConfig) && file.flush()) return true;
    error = "cannot write " + (folder / KeyboardConfigName).string();
    return false;
}

// The cards of the first folder that has any; none found is no fault.
bool copyToneCards(const fs::path& folder, const std::vector<std::string>& cardFolders,
                   std::string& error) {
    // A source that cannot be opened yields no entries and the next is tried.
    for (const std::string& source : cardFolders) {
        std::error_code code;
        bool found = false;
        for (const fs::directory_entry& entry : fs::directory_iterator(source, code)) {
            const std::string name = entry.path().filename().string();
            // A folder that happens to be named like a card is passed over.
            if (!entry.is_regular_file(code) || !wildcardMatches(ToneCardPattern, name.c_str()))
                continue;
            found = true;
            if (!fs::copy_file(entry.path(), folder / name, code)) {
                error = "cannot copy " + entry.path().string() + ": " + code.message();
                return false;
            }
        }
        // Cards of different folders are not mixed: if the second and third both have some, only
        // the second's are copied.
        if (found) return true;
    }
    return true;
}

} // namespace

std::string userFolderPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored in favour of HOME; "/srv/d" gives "/srv/d/korva".
    if (data && *data == '/') return std::string(data) + "/korva";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/korva";
    return "";
}

bool prepareUserFolder(const std::string& folder, const std::vector<std::string>& cardFolders,
                       std::string& error) {
    if (folder.empty()) {
        error = "neither XDG_DATA_HOME nor HOME is set";
        return false;
    }
    std::error_code code;
    if (fs::is_directory(folder, code)) return true;
    const fs::path place(folder);
    // A failure here shows at create_directory below, which needs the parent.
    fs::create_directories(place.parent_path(), code);
    // The same parent keeps the rename within one directory; process 4711 makes korva.new-4711.
    const fs::path making =
        place.parent_path() / (place.filename().string() + ".new-" + std::to_string(getpid()));
    // A leftover of an earlier process with the same number would make create_directory return
    // false.
    fs::remove_all(making, code);
    if (!fs::create_directory(making, code)) {
        error = "cannot make " + making.string() + ": " + code.message();
        return false;
    }
    if (!writeStartingConfig(making, error) || !copyToneCards(making, cardFolders, error)) {
        fs::remove_all(making, code);
        return false;
    }
    fs::rename(making, place, code);
    if (code) {
        fs::remove_all(making, code);
        // Another start may have made it meanwhile.
        if (fs::is_directory(place, code)) return true;
        error = "cannot make " + folder;
        return false;
    }
    return true;
}
