// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI port and gap of a korva-lib command that talks to the instrument, chosen as
// the program chooses them, with the settings file read once for every such command.
#pragma once

#include <cstdio>
#include <string>

#include "lib/lib_backup.h"

// The port: midi (--midi), else KORVA_MIDI, else the port remembered in the settings
// file, else sim; the gap: --midi-gap when given, else the settings file's. What is
// wrong with the settings file is said once on err, and the command goes on with the
// defaults for what it could not take.
LibPort chooseLibPort(const std::string& midi, int midiGapMs, bool midiGapGiven, std::FILE* err,
                      bool progress);
