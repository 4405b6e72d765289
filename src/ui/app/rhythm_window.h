// SPDX-License-Identifier: GPL-3.0-or-later
// The Rhythm set-up window: the edited rhythm set-up's name, bender range and, a key at a
// time (35-98, as note names), every field of its keys, in the grid editor's cells; the
// set-up edit buffer read and sent verified, loaded from and saved to a .syx file, and
// written to one of the four set-ups verified. With Auto-Send on every edit goes out at
// once as one per-parameter DT1, paced with the set-up's settle time.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/window_system.h"

// The edited rhythm set-up, 1568 nibbles as they came; empty until one was read or loaded.
extern std::vector<std::uint8_t> editedRhythm;

void editRhythmCommand(); // 150: the edited set-up, read from the instrument first if none
LRESULT rhythmBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
