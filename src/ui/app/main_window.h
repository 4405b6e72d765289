// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its class, its procedure and the commands of its menu.
#pragma once

#include "platform/window_system.h"

constexpr const char MainWindowClass[] = "krvClass";
constexpr const char UnfinishedCommandText[] = "Ancora da fare";

LRESULT mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
