// SPDX-License-Identifier: GPL-3.0-or-later
// Files read and written whole by the tools and the .syx commands: read without ever
// waiting on a FIFO or a device and only up to a size no such file reaches, written
// through a temporary file that no link can redirect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr long MaxWholeFileSize = 4L << 20; // far beyond any dump of a U-series instrument

// A regular file of at most limit bytes; false with the reason in error.
bool readBinaryFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error,
                    long limit = MaxWholeFileSize);

// Replaces or makes the regular file at path whole; a failure leaves it as it was. A path
// ending in .mid gets the exclusive messages of bytes as a MIDI file (midi_file.h).
bool writeBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
                     std::string& error);
