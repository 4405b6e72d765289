// SPDX-License-Identifier: GPL-3.0-or-later
// File-name patterns as the chooser and the listings take them: "*" stands for
// any run of characters, "?" for any one; letters match whatever their case.
#pragma once

// True when name matches pattern as a whole. Linear in the lengths of both, however
// many "*" the pattern holds.
bool wildcardMatches(const char* pattern, const char* name);
