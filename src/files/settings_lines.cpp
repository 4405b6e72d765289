// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/settings_lines.h"

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Finds and edits the lines of one key in the settings text, and follows the links of a settings
// path to the file itself. settingsLineKey decides what the key of a line is, both for linesOf
// here and for reading the settings, so an edit meets the same lines as a reader. withSettingsLine
// works with the byte offsets that linesOf took from the unedited text.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

struct LineSpan {
    std::size_t start;
    std::size_t end; // before the '\n', or the end of the text
};

std::vector<LineSpan> linesOf(const std::string& text, const std::string& key) {
    std::vector<LineSpan> found;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (settingsLineKey(text.substr(at, end - at)) == key) found.push_back({at, end});
        at = end + 1;
    }
    return found;
}

constexpr int MostLinks = 40; // as the kernel follows

} // namespace

std::string settingsLineKey(const std::string& line) {
    const std::string kept = trimmed(line);
    const auto equals = kept.find('=');
    if (kept.empty() || kept[0] == '#' || equals == std::string::npos) return "";
    return trimmed(kept.substr(0, equals));
}

std::string withSettingsLine(const std::string& text, const std::string& key,
                             const std::string& value) {
    const std::vector<LineSpan> lines = linesOf(text, key);
    std::string result = text;
    if (value.empty()) {
        // Goes from the last line to the first, because an erase shifts what follows and would
        // spoil the later offsets. The min is for a last line without '\n'.
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            result.erase(line->start, std::min(line->end + 1, result.size()) - line->start);
        return result;
    }
    std::string line = key + " = " + value;
    if (lines.empty()) {
        // Without this the new line would be joined to an unfinished last one.
        if (!result.empty() && result.back() != '\n') result += '\n';
        return result + line + "\n";
    }
    const LineSpan& last = lines.back();
    if (last.end > last.start && text[last.end - 1] == '\r') line += '\r'; // keep CR LF
    return result.replace(last.start, last.end - last.start, line);
}

bool settingsFileTarget(const std::string& path, std::string& target, std::string& error) {
    target = path;
    // One pass more than MostLinks: a chain of 40 links is followed and its file found in the 41st
    // pass.
    for (int hops = 0; hops <= MostLinks; ++hops) {
        struct stat status;
        // A path that does not exist yet is returned as it is, so a new file can be made there,
        // also through a link.
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return true;
        std::vector<char> name(PATH_MAX);
        const ssize_t length = ::readlink(target.c_str(), name.data(), name.size());
        if (length <= 0 || length >= static_cast<ssize_t>(name.size())) return true;
        std::string next(name.data(), static_cast<std::size_t>(length));
        // A relative link counts from its own folder: /a/b naming ../c gives /a/../c. Without a
        // slash in target, npos + 1 is 0 and next stands alone.
        if (next[0] != '/') next = target.substr(0, target.rfind('/') + 1) + next;
        target = next;
    }
    error = "cannot write " + path + ": too many levels of symbolic links";
    return false;
}
