// SPDX-License-Identifier: GPL-3.0-or-later
// Records the message boxes the code under test would show, answering each with
// a chosen button.
#pragma once

#include <string>
#include <vector>

#include "platform/message_box.h"

struct RecordedBox {
    HWND owner;
    std::string text;
    std::string caption; // "" when the box has no caption of its own
    unsigned style;
};

class RecordedBoxes {
  public:
    RecordedBoxes();  // installs the recorder
    ~RecordedBoxes(); // puts the previous handler back

    const std::vector<RecordedBox>& boxes() const { return boxes_; }
    std::vector<std::string> texts() const;
    void answerWith(int button) { answer_ = button; }
    void clear() { boxes_.clear(); }

  private:
    static int record(HWND owner, const char* text, const char* caption, unsigned style);
    std::vector<RecordedBox> boxes_;
    int answer_ = IDOK;
    MessageBoxHandler previous_;
};

// The text reportError shows for a number, for comparing with what was recorded.
std::string errorText(int number);
