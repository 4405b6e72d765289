// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/recorded_boxes.h"

#include "program/errors.h"

namespace {
// Installs a message box handler that stores each box and returns the chosen button. The handler
// is a static function without an object, so it finds the recorder through this pointer, which
// allows one recorder at a time.
RecordedBoxes* current = nullptr;
}

RecordedBoxes::RecordedBoxes() : previous_(setMessageBoxHandler(record)) {
    current = this;
}

RecordedBoxes::~RecordedBoxes() {
    setMessageBoxHandler(previous_);
    current = nullptr;
}

std::vector<std::string> RecordedBoxes::texts() const {
    std::vector<std::string> result;
    for (const RecordedBox& box : boxes_)
        result.push_back(box.text);
    return result;
}

int RecordedBoxes::record(HWND owner, const char* text, const char* caption, unsigned style) {
    // A null caption is stored as ""; text must not be null.
    current->boxes_.push_back({owner, text, caption ? caption : "", style});
    return current->answer_;
}

std::string errorText(int number) {
    char message[ErrorMessageSize];
    formatErrorMessage(static_cast<ErrorCode>(number), message);
    return message;
}
