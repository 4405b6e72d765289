// SPDX-License-Identifier: GPL-3.0-or-later
// File-name patterns: a table of cases, every short pattern against every short
// name compared with a plain backtracking matcher, and the many-star patterns
// that once took exponential time.

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/wildcard.h"

namespace {

struct MatchRow {
    const char* pattern;
    const char* name;
    bool matches;
};

const MatchRow MatchRows[] = {
    {"*.tmb", "STRINGS.TMB", true},
    {"*.TMB", "piano.tmb", true},
    {"*.tmb", "notes.txt", false},
    {"*.tmb", ".tmb", true},
    {"*.tmb", "X.TMB.BAK", false},
    {"*.dat", "tone3.dat", true},
    {"tone?.dat", "TONE3.DAT", true},
    {"tone?.dat", "tone.dat", false},
    {"tone?.dat", "tone10.dat", false},
    {"what?.tmb", "what?.tmb", true},
    {"*", "", true},
    {"", "", true},
    {"", "A", false},
    {"?", "", false},
    {"**", "AB", true},
    {"a*b*c", "aXbYc", true},
    {"a*b*c", "aXbYcZ", false},
    {"*ab", "aab", true},
    {"*a?", "ba", false},
    {"*?*", "x", true},
    {"A*", "a", true},
};

TEST(Wildcard, MatchesTheCasesOfTheTable) {
    for (const MatchRow& row : MatchRows)
        EXPECT_EQ(row.matches, wildcardMatches(row.pattern, row.name))
            << row.pattern << " against " << row.name;
}

// Every way of taking characters for each "*": the definition itself.
bool backtrackingMatches(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*')
        return backtrackingMatches(pattern + 1, name) ||
               (*name != '\0' && backtrackingMatches(pattern, name + 1));
    if (*name == '\0') return false;
    const bool same = *pattern == '?' || std::tolower(static_cast<unsigned char>(*pattern)) ==
                                             std::tolower(static_cast<unsigned char>(*name));
    return same && backtrackingMatches(pattern + 1, name + 1);
}

// All texts of up to length characters over the alphabet.
std::vector<std::string> textsOver(const std::string& alphabet, std::size_t length) {
    std::vector<std::string> texts{""};
    for (std::size_t begin = 0; begin < texts.size(); ++begin)
        if (texts[begin].size() < length)
            for (const char c : alphabet)
                texts.push_back(texts[begin] + c);
    return texts;
}

TEST(Wildcard, AgreesWithBacktrackingOnEveryShortPatternAndName) {
    const std::vector<std::string> patterns = textsOver("a*?B", 5);
    const std::vector<std::string> names = textsOver("Ab", 6);
    for (const std::string& pattern : patterns)
        for (const std::string& name : names)
            ASSERT_EQ(backtrackingMatches(pattern.c_str(), name.c_str()),
                      wildcardMatches(pattern.c_str(), name.c_str()))
                << pattern << " against " << name;
}

// Backtracking on every "*" needs hours for the longer of these patterns.
TEST(Wildcard, ManyStarsOnALongNameAreAnsweredRightAway) {
    const std::string same(64, 'a');
    const std::string last = std::string(63, 'a') + "z";
    for (const char* pattern : {"*a*a*a*a*a*a*z", "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*z"}) {
        EXPECT_FALSE(wildcardMatches(pattern, same.c_str())) << pattern;
        EXPECT_TRUE(wildcardMatches(pattern, last.c_str())) << pattern;
    }
}

} // namespace
