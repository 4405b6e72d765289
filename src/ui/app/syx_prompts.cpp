// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/syx_prompts.h"

#include "files/whole_file.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "ui/app/exchange_dialogs.h"

bool askSyxFile(std::string& file) {
    return askPromptText("SYXFILEBOX", SyxFileField, file);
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
