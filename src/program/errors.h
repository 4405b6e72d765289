// SPDX-License-Identifier: GPL-3.0-or-later
// Error numbers and their messages.
#pragma once

#include <cstdint>

using ErrorCode = std::int16_t;

enum : ErrorCode {
    ErrFileNotFound = 1,
    ErrNoLibrary = 2,
    ErrFileExists = 4,
    ErrToneFileNotFound = 5,
    ErrLibraryFull = 7,
    ErrPartRange = 9,
    ErrMidiInit = 10,
    ErrConfigFile = 12,
    ErrMpuNotResponding = 14,
    ErrNotKorvaFile = 15,
    ErrFileWrite = 16,       // a write that failed after the file was opened
    ErrMidiChecksum = 17,    // the instrument's reply arrived damaged
    ErrBackupIsLibrary = 18, // the backup's name is the library's own: no sort
    ErrMidiIds = 19,         // an ID that would put a status byte inside the message
    ErrNotLibrary = 20,      // opened all the same: blocks hold bytes outside their ranges
    ErrMidiData = 22,        // a timbre byte that would be a status byte inside the message
    ErrTimbreRange = 30,     // a timbre outside the ranges the packed form holds
    ErrSlotRange = 31,       // a memory slot outside 1..128
    ErrSyxFile = 32,         // a .syx file that cannot be read or written
};

constexpr int ErrorMessageSize = 80;

// Formats the message of an error number; a number without a row of its own
// takes the "Internal error nr." row.
void formatErrorMessage(ErrorCode number, char out[ErrorMessageSize]);

// Shows the message in a stop box with one OK button, owned by the main window
// (no owner while it is being created), and returns when the user closed it.
void reportError(ErrorCode number);

// Who hears reportError instead of the message box: a tool without windows says the
// error its own way. Null puts the box back; the previous reporter is returned.
using ErrorReporter = void (*)(ErrorCode number);
ErrorReporter setErrorReporter(ErrorReporter reporter);
