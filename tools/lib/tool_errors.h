// SPDX-License-Identifier: GPL-3.0-or-later
// The program's error numbers as a command-line tool says them: the cause, with the
// options that change it, and no menu of the windowed program.
#pragma once

#include <string>

#include "midi/exchange.h"
#include "program/errors.h"

// link: the IDs the exchange used, named when the instrument was silent.
std::string toolErrorText(ErrorCode number, const Link& link);
