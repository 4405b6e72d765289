// SPDX-License-Identifier: GPL-3.0-or-later
// Where a line goes in a list box or combo box with the sorted style.

#include "platform/qt/layer.h"

int sortedPosition(int count, const std::function<QString(int)>& lineAt, const QString& line) {
    const auto sortsAfter = [&](int index) {
        return QString::compare(lineAt(index), line, Qt::CaseInsensitive) <= 0;
    };
    // A directory listing comes in order: most lines go last after one comparison.
    if (count == 0 || sortsAfter(count - 1)) return count;
    int low = 0;
    int high = count - 1; // the line there sorts after the new one
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (sortsAfter(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
