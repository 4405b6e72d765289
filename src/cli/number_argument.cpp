/*
 * Accepts text only if all of it is one number from low to high; base 0 reads "0x10" as 16 and
 * "010" as 8, and a refusal leaves out unchanged.
 */
#include "cli/number_argument.h"

#include <cstdlib>

bool numberArgument(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    if (end == text || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}
