// SPDX-License-Identifier: GPL-3.0-or-later
// The Instrument menu: the instrument's 128 memory timbres read into a new library and
// written from the library or the edited timbre, and .syx files imported and exported.
#pragma once

void readMemoryCommand();           // 61
void writeTimbreToMemoryCommand();  // 62
void writeLibraryToMemoryCommand(); // 63
void importSyxCommand();            // 64
void exportTimbreSyxCommand();      // 65
void exportLibrarySyxCommand();     // 66
void findInstrumentCommand();       // 69
