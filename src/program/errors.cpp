// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/errors.h"

#include <cstdio>

#include "platform/message_box.h"
#include "program/edit_state.h"

namespace {

// Turns an error number into words and delivers it. reportError hands the bare number to the
// installed reporter if there is one; otherwise rowOf finds the number's row, formatErrorMessage
// builds the text by the row's format, and a message box shows it. The reporter is shared by the
// whole program, so replacing it redirects later reports from everywhere.
enum class Format { Text, TextAndIds, TextAndNumber };

// For Text the text is the whole message; for the other two formats it is the part before the
// numbers.
struct ErrorRow {
    ErrorCode number;
    Format format;
    const char* text;
};

// The last row serves every number without a row of its own.
constexpr ErrorRow ErrorRows[] = {
    {ErrFileNotFound, Format::Text, "FILE NOT FOUND!"},
    {ErrNoLibrary, Format::Text, "You MUST open a library first!"},
    {ErrFileExists, Format::Text, "File already exists!"},
    {ErrToneFileNotFound, Format::Text, "Tone file not found. No tone type and name."},
    {ErrLibraryFull, Format::Text, "LIBRARY FULL! Open another library."},
    {ErrPartRange, Format::Text, "Part must be in the range <1-6>."},
    {ErrMidiInit, Format::Text, "Midi initialization error. Check your MPU card."},
    {ErrConfigFile, Format::Text, "Problems on .cfg file. Application will not run properly!"},
    {ErrMpuNotResponding, Format::TextAndIds, "MPU not responding. Verify configuration."},
    {ErrNotKorvaFile, Format::Text, "Not a valid KORVA file!"},
    {ErrFileWrite, Format::Text, "WRITE ERROR! Disk full or file read-only."},
    {ErrMidiChecksum, Format::Text, "Midi data error. Timbre not received."},
    {ErrBackupIsLibrary, Format::Text, "Backup would overwrite the library. Not sorted."},
    {ErrMidiIds, Format::Text,
     "Model ID must be 0-127, device ID 1-128. Set them in Options > Configure."},
    {ErrNotLibrary, Format::Text, "This file does not look like a timbre library."},
    {ErrMidiData, Format::Text, "Timbre holds bytes of 128 or more. Not sent."},
    {ErrTimbreRange, Format::Text, "Timbre values out of range. Nothing was done."},
    {ErrSlotRange, Format::Text, "Slot must be in the range <1-128>."},
    {ErrSyxFile, Format::Text, "Cannot read or write the .syx file!"},
    {0, Format::TextAndNumber, "Internal error nr."},
};

ErrorReporter errorReporter = nullptr; // null: the message box

const ErrorRow& rowOf(ErrorCode number) {
    // The index of the fallback row, which the search leaves out. Number 3, for example, matches
    // no row before it and so ends there.
    constexpr int last = sizeof ErrorRows / sizeof ErrorRows[0] - 1;
    for (int i = 0; i < last; ++i)
        if (ErrorRows[i].number == number) return ErrorRows[i];
    return ErrorRows[last];
}

} // namespace

// snprintf cuts a message that would not fit in ErrorMessageSize bytes and still ends it with a
// zero.
void formatErrorMessage(ErrorCode number, char out[ErrorMessageSize]) {
    const ErrorRow& row = rowOf(number);
    switch (row.format) {
    case Format::Text: std::snprintf(out, ErrorMessageSize, "%s", row.text); break;
    case Format::TextAndIds:
        // Both IDs are shown as signed bytes: a stored 255 shows as -1 (model) or 0 (device).
        std::snprintf(out, ErrorMessageSize, "%s %d %d", row.text,
                      static_cast<std::int8_t>(editState.modelId),
                      static_cast<std::int8_t>(editState.deviceId) + 1);
        break;
    case Format::TextAndNumber:
        // No space is put between the two: 3 gives "Internal error nr.3".
        std::snprintf(out, ErrorMessageSize, "%s%d", row.text, number);
        break;
    }
}

ErrorReporter setErrorReporter(ErrorReporter reporter) {
    // Read before it is overwritten, so that a caller can hand it back later and restore the
    // earlier reporter.
    const ErrorReporter previous = errorReporter;
    errorReporter = reporter;
    return previous;
}

void reportError(ErrorCode number) {
    // A reporter takes the place of the box: it gets only the number, and no text is formatted for
    // it here.
    if (errorReporter) {
        errorReporter(number);
        return;
    }
    char message[ErrorMessageSize];
    formatErrorMessage(number, message);
    MessageBox(editState.mainWindow, message, nullptr, MB_OK | MB_ICONSTOP);
}
