// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box.h"

#include <cstdio>

namespace {

// Sends each message box through one replaceable handler. The pointer is never null, because
// setting null restores the stderr printer; a caller can keep the returned handler and put it back
// later.
int printToStderr(HWND, const char* text, const char* caption, unsigned) {
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "Error", text);
    return IDOK;
}

MessageBoxHandler handler = printToStderr;

} // namespace

int MessageBox(HWND owner, const char* text, const char* caption, unsigned style) {
    return handler(owner, text, caption, style);
}

MessageBoxHandler setMessageBoxHandler(MessageBoxHandler next) {
    MessageBoxHandler previous = handler;
    handler = next ? next : printToStderr;
    return previous;
}
