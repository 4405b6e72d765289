// SPDX-License-Identifier: GPL-3.0-or-later
// What a whole-instrument backup holds, area by area (BackupAreaTable): every byte at
// its place, and which of them a file or the instrument gave. Data are kept as they
// came, whatever their device ID or the places at which their messages were cut.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/instrument_areas.h"
#include "model/roland_message.h"

struct BackupAreaImage {
    std::vector<std::uint8_t> bytes; // units * size
    std::vector<bool> held;          // bytes given
};

struct BackupImage {
    std::array<BackupAreaImage, BackupAreaCount> areas;
};

BackupImage emptyBackupImage();

// The DT1's data at their addresses, over as many areas and units as they run; false
// when no byte of it falls in a backup area.
bool takeBackupData(BackupImage& image, const DataSet& set);

// Every byte of the unit (0-based slot) given.
bool backupUnitWhole(const BackupImage& image, int area, int unit);
