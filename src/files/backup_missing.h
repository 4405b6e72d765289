// SPDX-License-Identifier: GPL-3.0-or-later
// What a backup or a received dump lacks of the whole instrument, slot by slot, for the
// summary after Receive dump: every slot not held whole, named in runs.
#pragma once

#include <string>

#include "files/backup_file.h"

// "Not held whole: memory timbres 65-128, patch 3, area 07 00 00." or "" when every slot
// of every area is there.
std::string describeMissing(const BackupContents& contents);
