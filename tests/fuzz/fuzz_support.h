// SPDX-License-Identifier: GPL-3.0-or-later
// What the fuzz targets share: a failed check ends the run with a crash that libFuzzer
// keeps as a finding, and message boxes are counted instead of shown.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// Boxes shown since the last call, and the text of the last one.
int takeBoxCount();
const std::string& lastBoxText();

// Installs the counting box handler (again: cheap), at the start of every run.
void countBoxes();
