// The "combobox" class: a drop-down list, with an edit part for CBS_DROPDOWN.
// The template's height is that of the dropped-down list; the box itself is as
// tall as its edit part. CBN_SELCHANGE when the user chooses another line.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cstring>

#include "platform/qt/layer.h"

namespace {

class ComboBoxControl final : public QComboBox, public ControlBehaviour {
  public:
    ComboBoxControl(HWND self, QWidget* parent, std::uint32_t style)
        : QComboBox(parent), self_(self), sorted_(style & CBS_SORT) {
        setEditable((style & CBS_DROPDOWN) != 0);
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
            connect(edit, &QLineEdit::textEdited, this,
                    [this] { notifyParent(self_, CBN_EDITCHANGE); });
        }
        connect(this, &QComboBox::activated, this, [this] { notifyParent(self_, CBN_SELCHANGE); });
    }

    LRESULT controlMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                           bool& handled) override {
        handled = true;
        const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
        const auto* text = reinterpret_cast<const char*>(lParam);
        switch (message) {
        case CB_ADDSTRING: return add(fromProgram(text));
        case CB_INSERTSTRING: {
            if (index < -1 || index > count()) return CB_ERR;
            const int at = index == -1 ? count() : index;
            insertItem(at, fromProgram(text));
            return at;
        }
        case CB_DELETESTRING:
            if (index < 0 || index >= count()) return CB_ERR;
            removeItem(index);
            return count();
        case CB_RESETCONTENT:
            clear();
            if (isEditable()) clearEditText();
            return 0;
        case CB_SETCURSEL:
            if (index < 0 || index >= count()) {
                setCurrentIndex(-1);
                if (isEditable()) clearEditText();
                return CB_ERR;
            }
            setCurrentIndex(index);
            return index;
        case CB_GETCURSEL: return currentIndex() < 0 ? CB_ERR : currentIndex();
        case CB_GETLBTEXT:
            if (index < 0 || index >= count() || !lParam) return CB_ERR;
            return copyLineOut(itemText(index), lParam);
        case CB_GETLBTEXTLEN:
            if (index < 0 || index >= count()) return CB_ERR;
            return itemText(index).size();
        case CB_GETCOUNT: return count();
        case CB_DIR:
            return addDirectoryEntries(text, static_cast<UINT>(wParam),
                                       [this](const QString& entry) { return add(entry); });
        case WM_SETREDRAW:
            setUpdatesEnabled(wParam != 0);
            if (wParam) update();
            return 0;
        default: handled = false; return 0;
        }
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
    int add(const QString& line) {
        const int at = sorted_ ? sortedPosition(
                                     count(), [this](int i) { return itemText(i); }, line)
                               : count();
        insertItem(at, line);
        return at;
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
    widget->setMaxVisibleItems(std::max(1, (pixels.height() - height) / lineHeight));
}
