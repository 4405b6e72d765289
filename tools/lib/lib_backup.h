// SPDX-License-Identifier: GPL-3.0-or-later
// korva-lib backup and restore: the whole instrument to and from one .syx file; and the
// patch and rhythm set-up libraries (slot_library.h) listed, read from the memory and
// written to it.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "midi/backup_exchange.h"
#include "midi/mpu_port_io.h"
#include "ports/ports.h"

struct LibPort {
    std::string name; // as --midi takes it, chosen by chooseLibPort (lib_port.h)
    MidiSettings settings;
    Link link; // the instrument's IDs, from krv.cfg and the options
    std::FILE* err;
    bool progress; // report the bytes done on err as they go
};

// The port as the program chooses it: --midi, KORVA_MIDI, the port remembered in the
// settings; null after a message on err.
std::unique_ptr<MpuPortIo> openLibPort(const LibPort& port);

// The exit status (lib_tool.h).
int libBackup(const std::string& path, const LibPort& port);
int libRestore(const std::string& path, const LibPort& port, const RestorePacing& pacing);

// area: PatchArea or RhythmArea (slot_library.h).
int libSlotList(int area, const std::string& path, std::FILE* out, const LibPort& port);
int libSlotRead(int area, const std::string& path, const LibPort& port);
int libSlotWrite(int area, const std::string& path, const LibPort& port,
                 const RestorePacing& pacing);

// buffer: BulkKind::PatchEdit or BulkKind::RhythmEdit. Read: one request, the answers as
// they came. Write: the file's edit buffer sent, then read back and compared.
int libEditRead(BulkKind buffer, const std::string& path, const LibPort& port);
int libEditWrite(BulkKind buffer, const std::string& path, const LibPort& port, int settleMs);
