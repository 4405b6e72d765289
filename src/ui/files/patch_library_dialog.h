// SPDX-License-Identifier: GPL-3.0-or-later
// PATCHLIBBOX: the patches of a patch library listed in slot order, one chosen.
#pragma once

#include <vector>

#include "files/slot_library.h"

// The line chosen (an index into entries), or -1 after Cancel.
int choosePatchLine(const std::vector<SlotEntry>& entries);

void resetPatchLibraryDialog();
