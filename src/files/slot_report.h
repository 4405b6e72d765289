// SPDX-License-Identifier: GPL-3.0-or-later
// What a write from a backup or a library would leave out, slot by slot, in the words a
// box or a terminal shows: "patch 64: cut off", "rhythm set-ups 2 and 3: missing".
#pragma once

#include <string>
#include <vector>

#include "files/backup_file.h"

// "patch 64", "patches 1, 5 and 9", "patches 40 to 64", "set-up area": slots (0-based
// units, in order) of area as the user counts them.
std::string slotsText(int area, const std::vector<int>& units);

// The slots of area a write from the file skips, one line for those held in part ("cut
// off") and, with missing, one for those not held at all where the file holds the area
// in part ("missing"); none when the area is whole or, for missing, absent.
std::vector<std::string> skippedSlots(const BackupContents& contents, int area, bool missing);

constexpr int EveryArea = -1;

// Slots the file gives twice with different bytes, one line per area ("patch 12: two
// different copies"), of every area or of one: such a file is refused whole.
std::vector<std::string> differingSlots(const BackupContents& contents, int only = EveryArea);

// Lines joined with "\n" after a heading line, or "" for none.
std::string slotLines(const std::string& heading, const std::vector<std::string>& lines);
