// SPDX-License-Identifier: GPL-3.0-or-later
// The choice of the instrument part (the modal PART dialog) and the Auto-Send
// mode with its indicator on the main window.
#pragma once

#include "platform/window_system.h"

constexpr int PartCount = 6;
constexpr const char AutoSendIcon[] = "AUTOS";
constexpr int AutoSendX = 340, AutoSendY = 80; // client pixels of the main window

LRESULT partDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs PART over the main window; returns only when the user confirmed a part
// 1..6, which is then in editState.selectedPart.
void choosePart();

// EXPORTPART, PART's twin that names the export: the part 1..6 confirmed, for a file
// only; selectedPart, where the exchanges and Auto-Send go, stays as it was.
int choosePartForFile();

// True for a part the exchanges can address.
bool isPartChosen();

// Options > Auto-Send: a part, then the mode on with its indicator (once).
void autoSendCommand();
// Options > Send on Request: the indicator gone, the mode off.
void sendOnRequestCommand();
