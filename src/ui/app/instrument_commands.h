// The Instrument menu: the instrument's 128 memory timbres read into a new library and
// written from the library or the edited timbre, and .syx files imported and exported.
#pragma once

#include "platform/window_system.h"

void readMemoryCommand();           // 61
void writeTimbreToMemoryCommand();  // 62
void writeLibraryToMemoryCommand(); // 63
void importSyxCommand();            // 64
void exportTimbreSyxCommand();      // 65
void exportLibrarySyxCommand();     // 66
void findInstrumentCommand();       // 69

void resetInstrumentCommands(); // forgets a progress window or prompt left by a run

// Called after each step the progress window shows, with the window; tests click
// Cancel from here. Null in the program.
extern void (*progressObserver)(HWND progressWindow);
