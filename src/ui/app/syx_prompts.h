// SPDX-License-Identifier: GPL-3.0-or-later
// The .syx file a command reads or writes: asked, read and written, each failure
// reported once (ErrSyxFile).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool askSyxFile(std::string& file); // SYXFILEBOX; false on Cancel or nothing typed
bool readSyxFile(const std::string& file, std::vector<std::uint8_t>& bytes);
bool askAndReadSyx(std::string& file, std::vector<std::uint8_t>& bytes);
bool writeSyxFile(const std::string& file, const std::vector<std::uint8_t>& bytes);
