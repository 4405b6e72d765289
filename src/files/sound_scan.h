// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds a file holds, for the collection: every record of a timbre library (.TMB),
// and from a .syx file of any cutting every complete memory timbre (every bit), every
// part timbre, patch and rhythm set-up, and the two edit buffers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/sound.h"

// False with why in error when the file cannot be read; false with error empty for a
// file that is neither a library nor a .syx file, by its name.
bool scanSoundFile(const std::string& path, std::uint8_t modelId, SoundFile& file,
                   std::string& error);
// The exclusive messages of a .syx file, or as the instrument sent them.
void scanExclusive(const std::vector<std::uint8_t>& bytes, std::uint8_t modelId, SoundFile& file);
