// SPDX-License-Identifier: GPL-3.0-or-later
// korva-lib write-memory, which looks at the patches before it writes, and arrange-memory,
// which moves timbres between slots with the patches following them.
#pragma once

#include <string>
#include <vector>

#include "files/library_records.h"
#include "lib/lib_backup.h"

// What write-memory does to patches that play timbres the write moves or overwrites.
enum class PatchChoice {
    Ask,    // say what the write would do and stop
    Update, // the patches follow their timbres to the new slots
    Keep,   // the patches stay as they are
};

// The library's first 128 records to memory slots 1-128, verified unless told not to.
// The exit status (lib_tool.h).
int libWriteMemory(const std::vector<LibraryEntry>& entries, PatchChoice choice, bool verify,
                   const LibPort& port, const RestorePacing& pacing);

// The same on the port already open, for timbres already packed (slots 0..n-1); port
// gives only where to speak.
int writeMemoryFollowing(const std::vector<SlotTimbre>& writes, PatchChoice choice, bool verify,
                         const LibPort& port, const RestorePacing& pacing);

// moves: "5:12 12:5" and the like, in one word or several. The timbres and, unless
// keepPatches, the patches that follow them written in one run, read back and compared.
int libArrangeMemory(const std::string& moves, bool keepPatches, const LibPort& port,
                     const RestorePacing& pacing);
