// SPDX-License-Identifier: GPL-3.0-or-later
// The program-wide edit state, one instance for the whole run, zero at start.
#pragma once

#include <cstdint>

#include "platform/handles.h"

constexpr int LibraryCapacity = 160;
constexpr int LibraryNameSize = 13; // 12 characters and the terminating zero
constexpr int TextBufferSize = 16;
constexpr int LibraryPathSize = 4096; // a full path, as long as the host allows

// currentIndex when the current timbre has no record in the open library
// (after Open library, New, or before any load or save).
constexpr std::int16_t NoCurrentRecord = -1;

struct PanelWindows {
    HWND nameBox;    // NAMEBOX
    HWND levelBox;   // LEVELBOX
    HWND pitchBox;   // PITCHBOX
    HWND vibratoBox; // VIBRATOBOX
    HWND adsrBox;    // ADSRBOX
};

struct EditState {
    std::int16_t timbreValid;                    // the edit buffer holds a timbre worth showing
    char currentTimbreName[TextBufferSize];      // library name of the edited timbre; "" = none
    char libraryName[TextBufferSize];            // file name of the open library; "" = none open
    std::int16_t currentIndex = NoCurrentRecord; // record of the edited timbre, if any
    std::int16_t recordCount;                    // records of the open library, 0..160
    char libraryIndex[LibraryCapacity][LibraryNameSize]; // names of the open library's records
    std::int16_t selectedPart;                           // instrument part 1..6; 0 until chosen
    std::int16_t autoSend;                               // 1: every edited byte goes out at once
    std::uint8_t modelId;                                // Roland model ID
    std::uint8_t deviceId;                               // Roland device ID, 0-based (shown + 1)
    HINSTANCE instance;                                  // the running program
    HWND mainWindow;                                     // null while it is being created
    HWND adsrButton;                                     // the A.D.S.R. push button
    HWND autoSendIndicator;                              // present while Auto-Send is on
    PanelWindows panels;                                 // null while a panel is closed
    // Where the open library lies, fixed when it was opened or made: the chooser
    // moves the current directory, but the library stays the one opened.
    char libraryPath[LibraryPathSize];
};

extern EditState editState;

// True when currentIndex designates a record of the open library, so that an
// in-place save rewrites the current timbre's own record.
bool hasCurrentRecord();

// Copies at most size - 1 characters of source and always terminates target.
void copyText(char* target, int size, const char* source);

// Back to the start-of-run state (tests; nothing in the program resets it).
void resetEditState();
