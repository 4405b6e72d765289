// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the message loop and shutdown of the program.
#pragma once

#include "platform/window_system.h"

// The class of the main window, with the pattern brush as its background.
bool registerMainWindowClass(HINSTANCE instance, HBRUSH background);

// Steps of start-up in order, then the loop; answers the exit code.
int runProgram(HINSTANCE instance);

// Offers each message first to the open panels, then translates and dispatches it.
int runMessageLoop();
