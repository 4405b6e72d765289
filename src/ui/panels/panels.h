// SPDX-License-Identifier: GPL-3.0-or-later
// The message handlers of the five panels, and the Name/Tone panel's tone display.
#pragma once

#include "platform/window_system.h"

LRESULT nameBoxProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT levelBoxProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT pitchBoxProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT adsrBoxProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT vibratoBoxProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

// Shows in texts 107 and 108 of the Name/Tone panel the name and type of tone byte 25
// of card byte 24, read from the card's tone file; error 5 when it cannot be opened.
void showToneInfo(HWND panel);
