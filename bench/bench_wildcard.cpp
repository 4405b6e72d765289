// SPDX-License-Identifier: GPL-3.0-or-later
// CPU time of the listing's file-name match on long names and many-star patterns.
#include <string>

#include "bench.h"
#include "platform/wildcard.h"

void benchWildcard() {
    const std::string name(64, 'a'); // matches none of the patterns below: the slow case
    int matched = 0;
    for (const char* pattern : {"*.tmb", "*a*a*a*a*a*a*z", "*a*a*a*a*a*a*a*a*a*a*a*a*z"}) {
        const std::string what = std::string("wildcard: 64 a's against ") + pattern;
        report(what.c_str(), 20000, [&] { matched += wildcardMatches(pattern, name.c_str()); });
    }
    if (matched != 0) std::printf("wildcard: %d unexpected matches\n", matched);
}
