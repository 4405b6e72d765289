// SPDX-License-Identifier: GPL-3.0-or-later
// korva-lib receive: a bulk dump the instrument sends from its own panel, listened to and
// written exactly as it came.
#pragma once

#include <string>

#include "lib/lib_backup.h"

// Listens until the dump has been quiet for quietMs after it began (Ctrl+C ends the
// listening too, keeping what came); then writes what came to path and says which
// areas it holds whole and what it lacks. Nothing came: nothing written, status 1.
int libReceive(const std::string& path, const LibPort& port, int quietMs);
