// SPDX-License-Identifier: GPL-3.0-or-later
// The timbre's parameters as the instrument names them, and their values as the
// panels show them: what the Edit menu and the list of differences say.
#pragma once

#include <string>

#include "model/timbre_block.h"

constexpr int NameBytes = 2 * TimbreNameLength; // bytes 0-23 are one parameter, the name

// The parameter the byte at offset belongs to: "Name" for bytes 0-23, "Vib. Rate" for 42.
const char* parameterName(int offset);
// The byte after the parameter's last.
int parameterEnd(int offset);

// The parameter's value in the block as a panel shows it: a number, a waveform's
// name, or the name in quotes.
std::string shownParameter(const TimbreBlock& block, int offset);
