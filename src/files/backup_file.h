// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-instrument backups as .syx files: the DT1 messages of the set-up area, memory
// timbres, patches and rhythm set-ups, as this program or another tool (a factory dump,
// another librarian) wrote them, taken into one image however the messages cut the data.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/backup_image.h"

struct BackupContents {
    BackupImage image = emptyBackupImage();
    int messages = 0;      // exclusive messages in the file
    int otherModels = 0;   // another maker's or model's: skipped
    int badChecksums = 0;  // skipped
    int otherMessages = 0; // our model's, but no backup data (requests, edit buffers, parts)
    int unfinished = 0;    // cut off by another status byte or the end of the file
    int wholeSlots[BackupAreaCount] = {};       // slots held whole, per area
    int partSlots[BackupAreaCount] = {};        // slots held in part: not restored
    std::vector<std::pair<int, int>> differing; // area and unit given twice, otherwise
};

// Real-time bytes and bytes outside exclusive messages are skipped wherever they come;
// messages of any device ID are taken.
BackupContents readBackup(const std::vector<std::uint8_t>& bytes, std::uint8_t modelId);

// An edit buffer (the patch's or the rhythm set-up's) as a file holds it: false unless
// all its nibbles are there.
bool editBufferFromSyx(const std::vector<std::uint8_t>& bytes, std::uint8_t modelId,
                       BulkKind buffer, std::vector<std::uint8_t>& out);

// What was found and skipped, in a few lines, for a box or a terminal.
std::string describeBackup(const BackupContents& contents);
