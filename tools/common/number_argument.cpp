// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/number_argument.h"

#include <cctype>

bool numberArgument(const char* text, int low, int high, int& out) {
    // Decimal, or hexadecimal after 0x: a leading zero is no octal, and no sign or blank.
    const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const int base = hex ? 16 : 10;
    const char* digit = hex ? text + 2 : text;
    if (*digit == '\0') return false;
    long value = 0;
    for (; *digit != '\0'; ++digit) {
        const unsigned char c = static_cast<unsigned char>(*digit);
        if (!(hex ? std::isxdigit(c) : std::isdigit(c))) return false;
        value = value * base + (std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
        if (value > high) return false;
    }
    if (value < low) return false;
    out = static_cast<int>(value);
    return true;
}
