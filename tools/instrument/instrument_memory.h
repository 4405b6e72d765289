// The virtual instrument's memory in a file: 300 bytes, the 50 timbre bytes of part 1,
// then of parts 2 to 6; then the 128 packed memory timbres, 8192 bytes. A file of the
// parts alone (from before the memory timbres) is still read.
#pragma once

#include <string>

#include "ports/sim/virtual_instrument.h"

constexpr std::size_t InstrumentMemorySize =
    VirtualInstrument::PartCount * static_cast<std::size_t>(VirtualInstrument::PartSize);
constexpr std::size_t InstrumentMemoryFileSize = InstrumentMemorySize + MemoryAreaSize;

// A file that does not exist leaves the memory as it is and succeeds; one of another
// size, with a byte of 0x80 or more, not a regular file (opened without blocking, so a
// FIFO holds nothing up) or unreadable fails with the reason in error.
bool loadInstrumentMemory(VirtualInstrument& instrument, const std::string& path,
                          std::string& error);

// Written to a file beside it, then renamed over it, so that a crash leaves the old one.
bool saveInstrumentMemory(const VirtualInstrument& instrument, const std::string& path,
                          std::string& error);
