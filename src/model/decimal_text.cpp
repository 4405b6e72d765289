// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/decimal_text.h"

#include <charconv>

// Lets from_chars read the number and demands that it stops at the very end of the text. The
// first-digit test turns away "-1", overflow counts as failure, and value is written on success
// alone.
bool wholeDecimal(std::string_view text, int first, int last, int& value) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) return false;
    if (number < first || number > last) return false;
    value = number;
    return true;
}
