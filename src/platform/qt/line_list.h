// SPDX-License-Identifier: GPL-3.0-or-later
// What the list box and the combo box share: lines in order (a sorted control places
// each new one), at most one of them selected, and the messages that work on them,
// each control answering its own message numbers.
#pragma once

#include <QString>

#include "platform/qt/layer.h"

struct LineMessages {
    UINT add, insert, remove, reset, setSelection, getSelection, getText, getTextLength, count,
        directory;
};

class LineList {
  public:
    virtual ~LineList() = default;
    virtual int lineCount() const = 0;
    virtual QString lineAt(int index) const = 0;
    virtual void insertLine(int index, const QString& line) = 0;
    virtual void removeLine(int index) = 0; // the selected line gone, none is selected
    virtual void removeAllLines() = 0;
    virtual void selectLine(int index) = 0; // -1: none
    virtual int selectedLine() const = 0;   // -1 when none is
    virtual void redraw(bool on) = 0;

    // The line messages; handled false for any other. sorted: new lines are placed in order.
    LRESULT lineMessage(const LineMessages& messages, bool sorted, UINT message, WPARAM wParam,
                        LPARAM lParam, bool& handled);

  private:
    int add(bool sorted, const QString& line);
};
