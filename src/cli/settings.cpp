// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "files/whole_file.h"
#include "platform/file_system.h"
#include "ports/emulated_mpu.h" // MaxSysexGapMs

namespace {

// Keeps the program's settings in one text file of "key = value" lines. changeSettings ties the
// steps together: it finds the path, loads the file into a fresh Settings, applies the caller's
// change and writes the result back. NumberKeys drives both reading and writing of the numbers, so
// the two directions agree. Lines the parser does not take are kept in otherLines and written out
// again, and a file that could not be read sets unreadable, which makes saveSettings refuse to
// overwrite it.
constexpr const char FileName[] = "/korva/korva.conf";
constexpr long MaxSettingsFileSize = 1L << 20;

struct NumberKey {
    const char* key;
    int Settings::*field;
    int low;
    int high;
};

// Besides its Settings member, a new number needs just a row here: takeLine checks against the
// inclusive range, and settingsText writes the rows in this order.
constexpr NumberKey NumberKeys[] = {
    {"test-note", &Settings::testNote, 0, 127},
    {"test-velocity", &Settings::testVelocity, 1, 127},
    {"test-length-ms", &Settings::testLengthMs, 10, 5000},
    {"test-channel", &Settings::testChannel, 0, 16},
    {"midi-gap", &Settings::midiGapMs, 0, MaxSysexGapMs},
    {"collection-auto-add", &Settings::collectionAutoAdd, 0, 1},
};

constexpr const char MidiKey[] = "midi";
constexpr const char MemoryNamesKey[] = "memory-names";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// '\r' counts as blank, so a file with CRLF line ends parses like one with LF.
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
    if (key == MemoryNamesKey) {
        if (!decodeMemoryNames(value, settings.memoryNames))
            error += (error.empty() ? "" : "; ") + key + " takes " +
                     std::to_string(MemoryNameCount) + " names";
        return true;
    }
    for (const NumberKey& row : NumberKeys) {
        if (key != row.key) continue;
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        // No digits, trailing characters and values outside the range are refused, and the setting
        // keeps what it had: "12ms" stops at 'm', and "200" for test-note is above 127. A number
        // too big for long comes back as its limit, which the range refuses too.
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
    // The search starts at 1 to pass the leading slash, and what follows the last slash is the
    // file's name, so "/a/b/c.conf" makes "/a" and then "/a/b". A folder already there gives
    // EEXIST and is passed over.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        if (mkdir(path.substr(0, slash).c_str(), 0755) != 0 && errno != EEXIST) return false;
    return true;
}

} // namespace

std::string encodeMemoryNames(const std::vector<std::string>& names) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += ',';
        for (const char c : names[i]) {
            const auto byte = static_cast<unsigned char>(c);
            // Blanks are escaped because trimmed would cut them at the ends of the value, commas
            // because they part the names, and '%' because it starts an escape: "A,B" becomes
            // "A%2CB".
            if (byte > ' ' && byte < 0x7F && c != '%' && c != ',') {
                text += c;
            } else {
                text += '%';
                text += Hex[byte >> 4];
                text += Hex[byte & 0xF];
            }
        }
    }
    return text;
}

bool decodeMemoryNames(const std::string& text, std::vector<std::string>& names) {
    std::vector<std::string> decoded(1);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == ',') {
            decoded.emplace_back();
        } else if (text[at] != '%') {
            decoded.back() += text[at];
        } else {
            // Both digits must lie inside the text: "%41" passes and gives 4 * 16 + 1 = 65, 'A',
            // while "%4" is refused.
            if (at + 2 >= text.size()) return false;
            const int high = hexDigit(text[at + 1]);
            const int low = hexDigit(text[at + 2]);
            if (high < 0 || low < 0) return false;
            decoded.back() += static_cast<char>(high * 16 + low);
            at += 2;
        }
    }
    if (static_cast<int>(decoded.size()) != MemoryNameCount) return false;
    // Written last, so a refused text leaves the caller's list as it was.
    names = decoded;
    return true;
}

std::string settingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over, as the XDG specification asks, and HOME is tried
    // next.
    if (config && *config == '/') return config + std::string(FileName);
    const char* home = std::getenv("HOME");
    if (home && *home) return home + std::string("/.config") + FileName;
    return "";
}

void parseSettings(const std::string& text, Settings& settings, std::string& problems) {
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = trimmed(text.substr(at, end - at));
        at = end + 1;
        const auto equals = line.find('=');
        // Blank lines, comments, lines without '=' and unknown keys are kept, trimmed. The first
        // '=' ends the key, so a value may hold more of them.
        if (line.empty() || line[0] == '#' || equals == std::string::npos ||
            !takeLine(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)), settings,
                      problems))
            settings.otherLines.push_back(line);
    }
}

std::string settingsText(const Settings& settings) {
    std::string text;
    for (const std::string& line : settings.otherLines)
        text += line + "\n";
    if (!settings.midiPort.empty()) text += std::string(MidiKey) + " = " + settings.midiPort + "\n";
    for (const NumberKey& row : NumberKeys)
        text += std::string(row.key) + " = " + std::to_string(settings.*row.field) + "\n";
    if (!settings.memoryNames.empty())
        text +=
            std::string(MemoryNamesKey) + " = " + encodeMemoryNames(settings.memoryNames) + "\n";
    return text;
}

bool loadSettings(const std::string& path, Settings& settings, std::string& error) {
    if (fileSystem().fullPath(path.c_str()).empty()) return true; // none yet: the defaults
    std::vector<std::uint8_t> bytes;
    if (!readBinaryFile(path, bytes, error, MaxSettingsFileSize)) {
        settings.unreadable = true;
        return false;
    }
    std::string problems;
    parseSettings(std::string(bytes.begin(), bytes.end()), settings, problems);
    // Bad values give false, but the good ones are already in settings and unreadable stays unset,
    // so a later save is still allowed.
    if (problems.empty()) return true;
    error = path + ": " + problems;
    return false;
}

bool saveSettings(const std::string& path, const Settings& settings, std::string& error) {
    if (settings.unreadable) {
        error = "cannot write " + path + ": it could not be read, and what it holds would be lost";
        return false;
    }
    if (!makeFolders(path)) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::string text = settingsText(settings);
    return writeBinaryFile(path, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

bool changeSettings(const std::function<void(Settings&)>& change, std::string& error) {
    const std::string path = settingsPath();
    if (path.empty()) {
        error = "no configuration folder";
        return false;
    }
    Settings settings;
    // The result is passed over: a bad value is no reason to refuse a change, and saveSettings
    // itself turns down an unreadable file.
    loadSettings(path, settings, error);
    change(settings);
    error.clear();
    return saveSettings(path, settings, error); // refused for a file that could not be read
}
