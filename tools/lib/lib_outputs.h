// SPDX-License-Identifier: GPL-3.0-or-later
// The files korva-lib makes: an existing one is refused before anything is read or sent,
// unless --force says to replace it. A library (.TMB) is never made over an existing
// file, --force or not (its own writer refuses).
#pragma once

#include <string>
#include <vector>

// words: the command and its files. False with the reason in error when the command's
// output file exists and force is not set.
bool outputAllowed(const std::vector<std::string>& words, bool force, std::string& error);
