// SPDX-License-Identifier: GPL-3.0-or-later
// Names from files and from the instrument as the screen shows them: any byte may
// stand in a file's name field, but a control character or a line break must not
// reach a title, a list or a field. The bytes themselves stay as they are.
#pragma once

constexpr char UnprintableMark = '?';

// Blank to "~" and the Latin-1 letters and signs (0xA0 up): what the windows show.
bool isPrintable(char c);

// Copies at most size - 1 characters of source, each one not printable as "?", and
// always terminates target.
void copyPrintable(char* target, int size, const char* source);
