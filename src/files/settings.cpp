// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "files/settings_lines.h"
#include "files/whole_file.h"
#include "model/exclusive_gap.h"
#include "platform/file_system.h"

namespace {

// Turns the settings file's text into a Settings and back, and edits that text for a single
// change. Reading goes from loadSettingsText through parseSettings to takeLine, which stores a
// value or reports it. keyValues is the way back, one text for each key. saveSettings writes a
// text built anew from the Settings, while changeSettings compares two keyValues lists and edits
// the text as it was read. A failed read sets unreadable, and writeSettingsText then refuses, so a
// Settings must be loaded from the file before it is saved there.
constexpr const char FileName[] = "/korva/korva.conf";
constexpr long MaxSettingsFileSize = 1L << 20;

struct NumberKey {
    const char* key;
    int Settings::*field;
    int low;
    int high;
};

// low and high are both accepted values. takeLine reads by this table and keyValues writes by it,
// so a number with a row here is both read and saved.
constexpr NumberKey NumberKeys[] = {
    {"test-note", &Settings::testNote, 0, 127},
    {"test-velocity", &Settings::testVelocity, 1, 127},
    {"test-length-ms", &Settings::testLengthMs, 10, 5000},
    {"test-channel", &Settings::testChannel, 0, 16},
    {"midi-gap", &Settings::midiGapMs, 0, MaxSysexGapMs},
};

constexpr const char MidiKey[] = "midi";
constexpr const char ModelKey[] = "instrument";
// The order matters: keyValues leaves the first one out of the file. takeLine compares with these
// two by index and spells them out in its message, so a further model needs a change there too.
constexpr const char* Models[] = {"U-220", "U-20"};
constexpr const char MemoryNamesKey[] = "memory-names";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string trimmed(const std::string& text) {
    // '\r' counts as a blank so that a file with CR LF line ends gives the same keys and values as
    // one with LF.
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
    if (key == ModelKey) {
        // A refused value still ends in true: the key is known, so its line must not go to
        // otherLines, and the field keeps what it had.
        if (value == Models[0] || value == Models[1])
            settings.instrumentModel = value;
        else
            error += (error.empty() ? "" : "; ") + key + " takes U-220 or U-20";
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
        // The first test catches a value without digits, the second one with something after them.
        // For test-note, "60x" and "128" are refused, and "127" is taken.
        if (end == value.c_str() || *end != '\0' || number < row.low || number > row.high)
            error += (error.empty() ? "" : "; ") + key + " takes " + std::to_string(row.low) +
                     " to " + std::to_string(row.high);
        else
            settings.*row.field = static_cast<int>(number);
        return true;
    }
    return false;
}

struct KeyValue {
    std::string key;
    std::string value; // as the file holds it; "" for a key not set
};

// The number and order of the entries do not depend on the values, because changeSettings compares
// two of these lists by index. A key that is not to be written gets an empty value and keeps its
// entry.
std::vector<KeyValue> keyValues(const Settings& settings) {
    std::vector<KeyValue> values{{MidiKey, settings.midiPort}};
    // The files of before stay as they were: a U-220 is what a file without the key means.
    values.push_back({ModelKey, settings.instrumentModel == Models[0] ? std::string()
                                                                      : settings.instrumentModel});
    for (const NumberKey& row : NumberKeys)
        values.push_back({row.key, std::to_string(settings.*row.field)});
    values.push_back({MemoryNamesKey, settings.memoryNames.empty()
                                          ? std::string()
                                          : encodeMemoryNames(settings.memoryNames)});
    return values;
}

// Makes the folders above the last part of path from the top down: for
// /home/u/.config/korva/korva.conf it tries /home, /home/u, /home/u/.config and
// /home/u/.config/korva. The search starts at 1 to pass the leading slash, and EEXIST only means
// there is nothing to make. writeSettingsText reads errno for its message right after a false.
bool makeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        if (mkdir(path.substr(0, slash).c_str(), 0755) != 0 && errno != EEXIST) return false;
    return true;
}

} // namespace

// "A,B 1" becomes "A%2CB%201". With "," and "%" escaped, a bare comma can only be a separator and
// a bare "%" only an escape. Spaces are escaped too, or parseSettings would trim those at the ends
// of the line.
std::string encodeMemoryNames(const std::vector<std::string>& names) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += ',';
        for (const char c : names[i]) {
            // Without the cast a byte from 0x80 up could be negative, and byte >> 4 would index
            // outside Hex.
            const auto byte = static_cast<unsigned char>(c);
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
    // One name is there from the start, since commas only stand between names: 127 commas make 128
    // names, empty ones counted.
    std::vector<std::string> decoded(1);
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == ',') {
            decoded.emplace_back();
        } else if (text[at] != '%') {
            decoded.back() += text[at];
        } else {
            // Both digits must lie inside the text: "%4" at the end is refused here, before
            // text[at + 2] is read.
            if (at + 2 >= text.size()) return false;
            const int high = hexDigit(text[at + 1]);
            const int low = hexDigit(text[at + 2]);
            if (high < 0 || low < 0) return false;
            decoded.back() += static_cast<char>(high * 16 + low);
            at += 2;
        }
    }
    if (static_cast<int>(decoded.size()) != MemoryNameCount) return false;
    names = decoded;
    return true;
}

std::string settingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask, and HOME is tried instead.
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
        // After a last line without '\n' this is text.size() + 1, which ends the loop as well.
        at = end + 1;
        const std::string key = settingsLineKey(line);
        // The test for an empty key comes first, so '=' is sure to be found in the second part.
        // The first '=' divides the line, and a value may hold more of them. When a key stands on
        // several lines, the last accepted value stays.
        if (key.empty() ||
            !takeLine(key, trimmed(line.substr(line.find('=') + 1)), settings, problems))
            settings.otherLines.push_back(line);
    }
}

// The kept lines all come first, so a comment that stood beside a key is parted from it;
// changeSettings edits the file's own text and leaves it there.
std::string settingsText(const Settings& settings) {
    std::string text;
    for (const std::string& line : settings.otherLines)
        text += line + "\n";
    for (const KeyValue& line : keyValues(settings))
        if (!line.value.empty()) text += line.key + " = " + line.value + "\n";
    return text;
}

namespace {

// The file's text too, for a change that keeps its lines.
bool loadSettingsText(const std::string& path, Settings& settings, std::string& text,
                      std::string& error) {
    text.clear();
    if (fileSystem().fullPath(path.c_str()).empty()) return true; // none yet: the defaults
    std::vector<std::uint8_t> bytes;
    if (!readBinaryFile(path, bytes, error, MaxSettingsFileSize)) {
        settings.unreadable = true;
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    std::string problems;
    parseSettings(text, settings, problems);
    // Refused values give false too, but unreadable stays unset: the other values are loaded and
    // the file can still be written.
    if (problems.empty()) return true;
    error = path + ": " + problems;
    return false;
}

// At the file a link names; the folder made if need be.
bool writeSettingsText(const std::string& path, const Settings& settings, const std::string& text,
                       std::string& error) {
    if (settings.unreadable) {
        error = "cannot write " + path + ": it could not be read, and what it holds would be lost";
        return false;
    }
    std::string target;
    if (!settingsFileTarget(path, target, error)) return false;
    // The folders are made for the target, which may lie elsewhere than path when path is a link.
    if (!makeFolders(target)) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return writeBinaryFile(target, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

} // namespace

bool loadSettings(const std::string& path, Settings& settings, std::string& error) {
    std::string text;
    return loadSettingsText(path, settings, text, error);
}

bool saveSettings(const std::string& path, const Settings& settings, std::string& error) {
    return writeSettingsText(path, settings, settingsText(settings), error);
}

bool changeSettings(const std::function<void(Settings&)>& change, std::string& error) {
    const std::string path = settingsPath();
    if (path.empty()) {
        error = "no configuration folder";
        return false;
    }
    Settings before;
    std::string text;
    loadSettingsText(path, before, text, error); // a refused value was said when it was read
    // Otherwise a change that succeeds would return true with the load's message still in error.
    error.clear();
    Settings after = before;
    change(after);
    const std::vector<KeyValue> was = keyValues(before);
    const std::vector<KeyValue> is = keyValues(after);
    std::string changed = text;
    // With testNote changed from 60 to 64 just the "test-note" entries differ, and its line
    // becomes "test-note = 64". A model set back to U-220 gives an empty value, for which
    // withSettingsLine removes the key's lines.
    for (std::size_t key = 0; key < is.size(); ++key)
        if (is[key].value != was[key].value)
            changed = withSettingsLine(changed, is[key].key, is[key].value);
    // A file that could not be read goes on to the write even without a change, so that the caller
    // gets the refusal and not a false success.
    if (changed == text && !before.unreadable) return true; // nothing to write
    // before is passed for its unreadable flag, which change had no hand on; the text to write is
    // changed.
    return writeSettingsText(path, before, changed, error); // refused for a file not read
}
