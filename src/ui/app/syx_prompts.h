// SPDX-License-Identifier: GPL-3.0-or-later
// The .syx file a command reads or writes: asked, read and written, each failure
// reported once (ErrSyxFile).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool askSyxFile(std::string& file); // the SYXFILEBOX chooser; false on Cancel
// False (error told) for the open library: a .syx goes beside it, never over it.
bool besideLibrary(const std::string& file);
// The file a command makes: one that exists is replaced only after "Replace NAME?"; the
// open library is refused.
bool askSyxToWrite(std::string& file);
bool readSyxFile(const std::string& file, std::vector<std::uint8_t>& bytes);
bool askAndReadSyx(std::string& file, std::vector<std::uint8_t>& bytes);
bool writeSyxFile(const std::string& file, const std::vector<std::uint8_t>& bytes);
