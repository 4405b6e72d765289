// SPDX-License-Identifier: GPL-3.0-or-later
// The command line over any arguments (the input split at zero bytes): the parser
// stays inside argv, leaves for Qt only arguments it was given, in order, and what it
// leaves parses again to itself; --name=value and --name value are one; a number
// argument is decimal or 0x hexadecimal and nothing else.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "common/number_argument.h"
#include "fuzz_support.h"
#include "ports/ports.h"
#include "ui/app/options.h"

namespace {

struct Parsed {
    ProgramOptions options;
    std::vector<std::string> left; // what argv holds for Qt afterwards, the program name first
};

Parsed parse(const std::vector<std::string>& arguments, const char* environment) {
    std::vector<std::string> storage = {"korva"};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(storage.size());
    Parsed parsed{parseProgramOptions(argc, argv.data(), environment), {}};
    FUZZ_CHECK(argc >= 1 && argc <= static_cast<int>(storage.size()));
    FUZZ_CHECK(argv[static_cast<std::size_t>(argc)] == nullptr);
    for (int i = 0; i < argc; ++i)
        parsed.left.emplace_back(argv[static_cast<std::size_t>(i)]);
    return parsed;
}

// Each of left in order among the arguments given.
bool isSubsequence(const std::vector<std::string>& left, const std::vector<std::string>& given) {
    std::size_t at = 0;
    for (const std::string& argument : given)
        if (at < left.size() && left[at] == argument) ++at;
    return at == left.size();
}

// What numberArgument must answer: digits only, or 0x and hex digits only; value is
// held at 1,000,000 once beyond it.
bool expectedNumber(const std::string& text, long& value) {
    const bool hex = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    if (digits.empty()) return false;
    value = 0;
    for (const char c : digits) {
        const auto byte = static_cast<unsigned char>(c);
        if (!(hex ? std::isxdigit(byte) : std::isdigit(byte))) return false;
        const int digit = std::isdigit(byte) ? c - '0' : std::tolower(byte) - 'a' + 10;
        value = std::min(1000000L, value * (hex ? 16 : 10) + digit);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    const char* environment = size > 0 && (data[0] & 1) ? "raw:/dev/midi1" : nullptr;

    const Parsed parsed = parse(arguments, environment);
    const ProgramOptions& options = parsed.options;
    std::vector<std::string> given = {"korva"};
    given.insert(given.end(), arguments.begin(), arguments.end());
    FUZZ_CHECK(isSubsequence(parsed.left, given));
    if (options.error.empty()) {
        FUZZ_CHECK(options.midiGapMs >= 0 && options.midiGapMs <= MaxSysexGapMs);
        // What is left for Qt is Qt's: parsed again, all of it stays and means nothing more.
        const Parsed again = parse(
            std::vector<std::string>(parsed.left.begin() + 1, parsed.left.end()), environment);
        FUZZ_CHECK(again.options.error.empty() && again.left == parsed.left);
        FUZZ_CHECK(!again.options.showUsage && !again.options.showVersion &&
                   !again.options.listMidi);
    }

    // Either form of a value option is the same option.
    const std::string& value = arguments[0];
    for (const char* name : {"--midi", "--midi-gap", "--midi-log"}) {
        const Parsed joined = parse({std::string(name) + "=" + value}, nullptr);
        const Parsed apart = parse({name, value}, nullptr);
        FUZZ_CHECK(joined.options.error.empty() == apart.options.error.empty());
        FUZZ_CHECK(joined.options.midiPort == apart.options.midiPort &&
                   joined.options.midiLog == apart.options.midiLog &&
                   joined.options.midiGapMs == apart.options.midiGapMs);
    }

    // Numbers: decimal (a leading zero is no octal) or after 0x, inside the range.
    long expected = 0;
    int taken = -1;
    const bool isNumber = expectedNumber(value, expected);
    const bool inRange = isNumber && expected >= 1 && expected <= 128;
    FUZZ_CHECK(numberArgument(value.c_str(), 1, 128, taken) == inRange);
    if (inRange) FUZZ_CHECK(taken == expected);
    return 0;
}
