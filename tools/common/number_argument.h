// SPDX-License-Identifier: GPL-3.0-or-later
// A number given on a command line: decimal (021 is 21), or hexadecimal after 0x,
// inside a range.
#pragma once

// False when text is no number, has more after it, or lies outside low..high.
bool numberArgument(const char* text, int low, int high, int& out);
