// SPDX-License-Identifier: GPL-3.0-or-later
// The Configure dialog CONFIG: the keyboard's model ID and device ID.
#pragma once

#include "platform/window_system.h"

LRESULT configDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Options > Configure: CONFIG over the main window; it ends only by OK, which
// writes krv.cfg.
void configureKeyboard();
