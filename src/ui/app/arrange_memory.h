// SPDX-License-Identifier: GPL-3.0-or-later
// Instrument > Arrange memory...: the 128 memory slots in a window, as they will be after
// the user's moves, swaps and copies of library records, each with how many patches will
// play it; on OK the changed timbres and the patches that follow them are written in one
// run, read back and compared. Nothing is sent before OK.
#pragma once

void arrangeMemoryCommand(); // 180
