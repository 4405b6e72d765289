// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/line_list.h"

namespace {

// Carries out the line messages for any control that implements the LineList operations.
// lineMessage compares the message with the numbers in the control's own table, checks the index
// and calls the virtual operations, while add picks the place of a new line for both single
// strings and directory entries.
constexpr LRESULT BadIndex = LB_ERR; // CB_ERR alike

} // namespace

int LineList::add(bool sorted, const QString& line) {
    // After the lines that sort equal: the order of adding is kept among them.
    const int at = sorted ? sortedPosition(
                                lineCount(), [this](int i) { return lineAt(i); }, line)
                          : lineCount();
    insertLine(at, line);
    return at;
}

LRESULT LineList::lineMessage(const LineMessages& messages, bool sorted, UINT message,
                              WPARAM wParam, LPARAM lParam, bool& handled) {
    handled = true;
    // Going through a signed type lets -1 arrive as a negative index.
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    const auto* text = reinterpret_cast<const char*>(lParam);
    const bool known = index >= 0 && index < lineCount();
    if (message == messages.add) return add(sorted, fromProgram(text));
    if (message == messages.insert) {
        // Inserting ignores sorting. With three lines, 3 and -1 both append, and 4 is refused.
        if (index < -1 || index > lineCount()) return BadIndex;
        const int at = index == -1 ? lineCount() : index;
        insertLine(at, fromProgram(text));
        return at;
    }
    if (message == messages.remove) {
        if (!known) return BadIndex;
        removeLine(index);
        return lineCount();
    }
    if (message == messages.reset) {
        removeAllLines();
        return 0;
    }
    if (message == messages.setSelection) {
        // An index outside the list, -1 included, clears the selection and is still answered with
        // BadIndex.
        selectLine(known ? index : -1);
        return known ? index : BadIndex;
    }
    if (message == messages.getSelection) return selectedLine() < 0 ? BadIndex : selectedLine();
    if (message == messages.getText)
        return known && lParam ? copyLineOut(lineAt(index), lParam) : BadIndex;
    if (message == messages.getTextLength) return known ? lineAt(index).size() : BadIndex;
    if (message == messages.count) return lineCount();
    if (message == messages.directory)
        return addDirectoryEntries(text, static_cast<UINT>(wParam),
                                   [&](const QString& entry) { return add(sorted, entry); });
    if (message == WM_SETREDRAW) {
        redraw(wParam != 0);
        return 0;
    }
    handled = false;
    return 0;
}
