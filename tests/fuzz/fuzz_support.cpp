// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_support.h"

#include "platform/message_box.h"

namespace {

int boxes = 0;
std::string lastText;

int countBox(HWND, const char* text, const char*, unsigned) {
    ++boxes;
    // A null text is kept as an empty one, since a std::string cannot be assigned from a null
    // pointer.
    lastText = text ? text : "";
    return IDOK;
}

} // namespace

int takeBoxCount() {
    const int count = boxes;
    // Only the count starts over; lastText stays until another box replaces it.
    boxes = 0;
    return count;
}

const std::string& lastBoxText() {
    return lastText;
}

void countBoxes() {
    setMessageBoxHandler(countBox);
}
