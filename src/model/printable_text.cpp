// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/printable_text.h"

// Decides byte by byte what the screen may show; the copy swaps each refused byte for one mark,
// keeping positions aligned.
bool isPrintable(char c) {
    const auto code = static_cast<unsigned char>(c);
    return (code >= 0x20 && code <= 0x7E) || code >= 0xA0;
}

void copyPrintable(char* target, int size, const char* source) {
    int i = 0;
    for (; i < size - 1 && source[i] != '\0'; ++i)
        target[i] = isPrintable(source[i]) ? source[i] : UnprintableMark;
    target[i] = '\0';
}
