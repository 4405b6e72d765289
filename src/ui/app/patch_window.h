// SPDX-License-Identifier: GPL-3.0-or-later
// The Patch window: the edited patch's six parts and rhythm part as columns, their
// parameters as rows, the effects and controllers beside; every value stepped with its
// - and + buttons, shown in the instrument's terms, and with Auto-Send on sent at once
// as one per-parameter DT1.
#pragma once

#include "platform/window_system.h"

void editPatchCommand(); // 143: the edited patch, read from the instrument first if none
LRESULT patchBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
