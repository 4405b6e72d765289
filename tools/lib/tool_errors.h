// SPDX-License-Identifier: GPL-3.0-or-later
// The program's error numbers as a command-line tool says them: the cause, with the
// options that change it, and no menu of the windowed program.
#pragma once

#include <string>

#include "program/errors.h"

std::string toolErrorText(ErrorCode number);
