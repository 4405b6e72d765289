// SPDX-License-Identifier: GPL-3.0-or-later
// The whole instrument backed up into a .syx file and restored from one.
#pragma once

void backUpInstrumentCommand();  // 140
void restoreInstrumentCommand(); // 141
