// SPDX-License-Identifier: GPL-3.0-or-later
// The "combobox" class: a drop-down list, with an edit part for CBS_DROPDOWN.
// The template's height is that of the dropped-down list; the box itself is as
// tall as its edit part. CBN_SELCHANGE when the user chooses another line.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cstring>

#include "platform/qt/line_list.h"

namespace {

// Joins a Qt combo box to the program's control messages. They arrive in controlMessage and go on
// to lineMessage with the Messages table, while the private overrides do the line operations on
// Qt's own items, so this class keeps no second copy of the lines. Notices go the other way: Qt
// signals and focus changes become notifyParent calls for self_.
class ComboBoxControl final : public QComboBox, public ControlBehaviour, public LineList {
  public:
    ComboBoxControl(HWND self, QWidget* parent, std::uint32_t style)
        : QComboBox(parent), self_(self), sorted_(style & CBS_SORT) {
        // This has to come before the lineEdit() test below: Qt gives a box its line edit only
        // when it is editable, and lineEdit() is null otherwise.
        setEditable((style & CBS_DROPDOWN) != 0);
        // Without this, Enter in the edit part would add the typed text to the list as a new item.
        setInsertPolicy(QComboBox::NoInsert);
        setDuplicatesEnabled(true);
        // With a placeholder Qt leaves the selection empty as lines come, as the box should.
        setPlaceholderText(QStringLiteral(" "));
        setFocusPolicy(Qt::TabFocus);
        setContextMenuPolicy(Qt::NoContextMenu);
        if (QLineEdit* edit = lineEdit()) {
            setCompleter(nullptr); // the system the program was written for completed nothing
            edit->setContextMenuPolicy(Qt::NoContextMenu);
            edit->setFocusPolicy(Qt::TabFocus);
            // textEdited comes from typing only, not from setEditText, so setControlText sends no
            // CBN_EDITCHANGE.
            connect(edit, &QLineEdit::textEdited, this,
                    [this] { notifyParent(self_, CBN_EDITCHANGE); });
        }
        // activated comes from the user's choice and not from setCurrentIndex, so selectLine sends
        // no notice.
        connect(this, &QComboBox::activated, this, [this] { notifyParent(self_, CBN_SELCHANGE); });
    }

    LRESULT controlMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                           bool& handled) override {
        return lineMessage(Messages, sorted_, message, wParam, lParam, handled);
    }
    QString controlText() const override { return currentText(); }
    void setControlText(HWND, const QString& text) override {
        if (isEditable()) setEditText(text);
    }
    bool wantsArrows() const override { return true; }
    bool wantsChars() const override { return true; }
    void focusGained(HWND) override { notifyParent(self_, CBN_SETFOCUS); }
    void focusLost(HWND) override { notifyParent(self_, CBN_KILLFOCUS); }

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (isAlive(self_)) applyTextColours(*this, self_, CTLCOLOR_COMBOBOX);
        QComboBox::paintEvent(event);
    }

  private:
    // The values are matched to the fields of LineMessages by position, so their order matters.
    static constexpr LineMessages Messages = {
        CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_SETCURSEL,
        CB_GETCURSEL, CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_GETCOUNT,     CB_DIR};

    int lineCount() const override { return count(); }
    QString lineAt(int index) const override { return itemText(index); }
    void insertLine(int index, const QString& line) override { insertItem(index, line); }
    void removeLine(int index) override { removeItem(index); }
    void removeAllLines() override {
        clear();
        if (isEditable()) clearEditText();
    }
    void selectLine(int index) override {
        setCurrentIndex(index);
        // Typed text is tied to no index: when the index is already -1, setCurrentIndex(-1)
        // changes nothing and the text would stay.
        if (index < 0 && isEditable()) clearEditText();
    }
    int selectedLine() const override { return currentIndex(); }
    void redraw(bool on) override {
        setUpdatesEnabled(on);
        if (on) update();
    }

    HWND self_;
    bool sorted_;
};

} // namespace

void createComboBox(HWND self, QWidget* parent, std::uint32_t style, const QRect& pixels) {
    auto* widget = new ComboBoxControl(self, parent, style);
    self->control = widget;
    attachWidget(self, widget, widget);
    const int height = widget->sizeHint().height();
    widget->setGeometry(pixels.x(), pixels.y(), pixels.width(), height);
    const int lineHeight = std::max(1, widget->fontMetrics().height() + 2);
    // What the template's height leaves below the box is shared out in lines. With a template
    // height of 109, a box of 24 and lines of 17, (109 - 24) / 17 gives 5. A template no taller
    // than the box gives zero or less, which is raised to 1.
    widget->setMaxVisibleItems(std::max(1, (pixels.height() - height) / lineHeight));
}
