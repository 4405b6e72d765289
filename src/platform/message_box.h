// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes. The windowing layer installs the handler that shows them; until
// then (and in tests without windows) the installed handler decides what happens.
#pragma once

#include "platform/handles.h"

enum : unsigned {
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_ICONSTOP = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONINFORMATION = 0x0040,
};

enum : int { IDOK = 1, IDCANCEL = 2 };

// caption null: the default caption "Error". Returns IDOK or IDCANCEL.
int MessageBox(HWND owner, const char* text, const char* caption, unsigned style);

using MessageBoxHandler = int (*)(HWND owner, const char* text, const char* caption,
                                  unsigned style);

// Returns the previous handler. Without one, boxes go to stderr and answer IDOK.
MessageBoxHandler setMessageBoxHandler(MessageBoxHandler handler);
