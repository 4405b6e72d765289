// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/syx_prompts.h"

#include "files/whole_file.h"
#include "platform/file_system.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/files/syx_file_dialog.h"

// Takes a command from a file choice to bytes read or written, each step answering false so that
// the caller can stop there. A path for writing must pass the library check, then the replace
// question. Writing is a separate call, so the data can be gathered in between.
bool askSyxFile(std::string& file) {
    return chooseSyxFile(file);
}

bool besideLibrary(const std::string& file) {
    if (editState.libraryName[0] == '\0' ||
        !fileSystem().sameFile(file.c_str(), editState.libraryPath))
        return true;
    reportError(ErrSyxFile);
    return false;
}

bool askSyxToWrite(std::string& file) {
    if (!askSyxFile(file) || !besideLibrary(file)) return false;
    // An empty full path counts as no such file yet, so there is nothing to ask about.
    if (fileSystem().fullPath(file.c_str()).empty()) return true;
    return confirm("Replace " + file + "?");
}

bool readSyxFile(const std::string& file, std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (readBinaryFile(file, bytes, error)) return true;
    reportError(ErrSyxFile);
    return false;
}

bool askAndReadSyx(std::string& file, std::vector<std::uint8_t>& bytes) {
    return askSyxFile(file) && readSyxFile(file, bytes);
}

bool writeSyxFile(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    std::string error;
    if (writeBinaryFile(file, bytes, error)) return true;
    reportError(ErrSyxFile);
    return false;
}
