// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file over any text: every value read lies in its range, a line is taken
// whole whatever its length, a comment gives nothing, and what is written back reads
// back the same and is written again byte for byte.
#include <string>

#include "files/settings.h"
#include "fuzz_support.h"
#include "memory_file_system.h"

namespace {

constexpr char FileName[] = "korva.conf";

bool sameSettings(const Settings& a, const Settings& b) {
    return a.midiPort == b.midiPort && a.testNote == b.testNote &&
           a.testVelocity == b.testVelocity && a.testLengthMs == b.testLengthMs &&
           a.testChannel == b.testChannel && a.instrumentModel == b.instrumentModel &&
           a.otherLines == b.otherLines;
}

bool isTrimmed(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    return text.empty() || (!blank(text.front()) && !blank(text.back()));
}

void checkRanges(const Settings& settings) {
    FUZZ_CHECK(settings.testNote >= 0 && settings.testNote <= 127);
    FUZZ_CHECK(settings.testVelocity >= 1 && settings.testVelocity <= 127);
    FUZZ_CHECK(settings.testLengthMs >= 10 && settings.testLengthMs <= 5000);
    FUZZ_CHECK(settings.testChannel >= 0 && settings.testChannel <= 16);
    FUZZ_CHECK(settings.midiPort.find('\n') == std::string::npos && isTrimmed(settings.midiPort));
    for (const std::string& line : settings.otherLines)
        FUZZ_CHECK(line.find('\n') == std::string::npos && isTrimmed(line));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Settings first;
    std::string problems;
    parseSettings(text, first, problems);
    checkRanges(first);

    // The file reads as the text does, and saving writes what settingsText makes.
    {
        MemoryFileSystem files;
        files.put(FileName, FileBytes(data, data + size));
        Settings loaded;
        std::string error;
        FUZZ_CHECK(loadSettings(FileName, loaded, error) == problems.empty());
        FUZZ_CHECK(sameSettings(first, loaded));
        FUZZ_CHECK(saveSettings(FileName, loaded, error));
        const std::string written = settingsText(first);
        FUZZ_CHECK(files.bytes(FileName) == FileBytes(written.begin(), written.end()));
        FUZZ_CHECK(files.fileCount() == 1 && files.openFiles() == 0);
    }

    // Written back, the settings read back the same, with no complaint, and write again
    // byte for byte.
    const std::string written = settingsText(first);
    Settings second;
    std::string again;
    parseSettings(written, second, again);
    FUZZ_CHECK(again.empty());
    FUZZ_CHECK(sameSettings(first, second));
    FUZZ_CHECK(settingsText(second) == written);

    // The whole input as one comment line, however long, sets nothing.
    std::string comment = "#" + text;
    for (char& c : comment)
        if (c == '\n') c = ' ';
    Settings commented;
    std::string none;
    parseSettings(comment, commented, none);
    Settings defaults;
    defaults.otherLines = commented.otherLines;
    FUZZ_CHECK(none.empty() && commented.otherLines.size() == 1 &&
               sameSettings(defaults, commented));
    return 0;
}
