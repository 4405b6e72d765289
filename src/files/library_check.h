// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a library file holds what a timbre library holds, so that a file of
// another kind named *.TMB can be told apart before its bytes are used.
#pragma once

// True when every byte of every record's block (of the records an index takes) fits
// its field of the packed form (the name bytes are nibbles); true also when the file
// cannot be read, which its opening reports.
bool libraryLooksValid(const char* path);
