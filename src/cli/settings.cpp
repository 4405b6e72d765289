#include "cli/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr const char FileName[] = "/korva/korva.conf";

struct NumberKey {
    const char* key;
    int Settings::*field;
    int low;
    int high;
};

constexpr NumberKey NumberKeys[] = {
    {"test-note", &Settings::testNote, 0, 127},
    {"test-velocity", &Settings::testVelocity, 1, 127},
    {"test-length-ms", &Settings::testLengthMs, 10, 5000},
    {"test-channel", &Settings::testChannel, 0, 16},
};

constexpr const char MidiKey[] = "midi";

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// One "key = value" line into settings; false when the key is not ours.
bool takeLine(const std::string& key, const std::string& value, Settings& settings,
              std::string& error) {
    if (key == MidiKey) {
        settings.midiPort = value;
        return true;
    }
    for (const NumberKey& row : NumberKeys) {
        if (key != row.key) continue;
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        if (end == value.c_str() || *end != '\0' || number < row.low || number > row.high)
            error += (error.empty() ? "" : "; ") + key + " takes " + std::to_string(row.low) +
                     " to " + std::to_string(row.high);
        else
            settings.*row.field = static_cast<int>(number);
        return true;
    }
    return false;
}

bool makeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        if (mkdir(path.substr(0, slash).c_str(), 0755) != 0 && errno != EEXIST) return false;
    return true;
}

} // namespace

std::string settingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config == '/') return config + std::string(FileName);
    const char* home = std::getenv("HOME");
    if (home && *home) return home + std::string("/.config") + FileName;
    return "";
}

bool loadSettings(const std::string& path, Settings& settings, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        if (errno == ENOENT) return true;
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string problems;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, file)) {
        const std::string line = trimmed(std::string(buffer, std::strcspn(buffer, "\n")));
        const auto equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos ||
            !takeLine(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)), settings,
                      problems))
            settings.otherLines.push_back(line);
    }
    std::fclose(file);
    if (problems.empty()) return true;
    error = path + ": " + problems;
    return false;
}

bool saveSettings(const std::string& path, const Settings& settings, std::string& error) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = makeFolders(path) ? std::fopen(temporary.c_str(), "w") : nullptr;
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    for (const std::string& line : settings.otherLines)
        std::fprintf(file, "%s\n", line.c_str());
    if (!settings.midiPort.empty())
        std::fprintf(file, "%s = %s\n", MidiKey, settings.midiPort.c_str());
    for (const NumberKey& row : NumberKeys)
        std::fprintf(file, "%s = %d\n", row.key, settings.*row.field);
    const bool written = std::fclose(file) == 0;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot write " + path + ": disk full or not writable";
        return false;
    }
    return true;
}
