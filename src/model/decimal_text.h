// SPDX-License-Identifier: GPL-3.0-or-later
// A number typed into a prompt, taken whole: decimal digits only, in first..last.
#pragma once

#include <string_view>

// False for anything else ("", "1e3", "3x", "+3", " 3", "-1", a number out of range).
bool wholeDecimal(std::string_view text, int first, int last, int& value);
