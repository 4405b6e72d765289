// SPDX-License-Identifier: GPL-3.0-or-later
// From the command line to the MIDI port the program uses: the backend opened with the
// user's settings, behind the MIDI log when one was asked for.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "midi/mpu_port_io.h"
#include "ui/app/options.h"

// Null with a message for the user in error when the port or the log cannot be opened.
std::unique_ptr<MpuPortIo> openProgramMidi(const ProgramOptions& options, std::string& error);

// --list-midi: every port found, one a line, as --midi takes it.
void printMidiPorts(std::FILE* out);
