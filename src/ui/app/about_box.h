// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: red, the letter icons spelling KORVA, the version and one OK button.
#pragma once

#include "platform/window_system.h"

LRESULT aboutBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the About box modally over the main window.
void showAboutBox();

void resetAboutBox(); // forgets a brush left by a box that never closed
