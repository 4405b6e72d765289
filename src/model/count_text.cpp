// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/count_text.h"

// Joins number and word with one blank; exactly 1 takes one, so 0 and -1 take many.
std::string counted(long long count, std::string_view one, std::string_view many) {
    std::string text = std::to_string(count);
    text += ' ';
    text += count == 1 ? one : many;
    return text;
}
