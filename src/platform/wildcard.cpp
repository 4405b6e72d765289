// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/wildcard.h"

#include <cctype>

namespace {

bool sameCharacter(char patternCharacter, char nameCharacter) {
    return patternCharacter == '?' || std::tolower(static_cast<unsigned char>(patternCharacter)) ==
                                          std::tolower(static_cast<unsigned char>(nameCharacter));
}

} // namespace

// Greedy, with one point to come back to: the last "*" seen and where its run of
// the name ends so far. A mismatch lets that run take one more character; an
// earlier "*" never needs to be revisited, since the later one can absorb
// whatever the earlier one would have taken.
bool wildcardMatches(const char* pattern, const char* name) {
    const char* star = nullptr;     // the pattern just after the last "*"
    const char* starName = nullptr; // where that "*"'s run of the name ends
    while (*name) {
        if (*pattern == '*') {
            star = ++pattern;
            starName = name;
        } else if (*pattern && sameCharacter(*pattern, *name)) {
            ++pattern;
            ++name;
        } else if (star) {
            pattern = star;
            name = ++starName;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}
