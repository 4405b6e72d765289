// SPDX-License-Identifier: GPL-3.0-or-later
// The "listbox" class: lines added, inserted, deleted and selected by the list
// box messages; sorted (without regard to case) with LBS_SORT; LBN_SELCHANGE and
// LBN_DBLCLK for what the user does, with LBS_NOTIFY.

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/qt/line_list.h"

namespace {

// A list box drawn by a Qt list widget and driven by window messages. A message enters at
// controlMessage, which answers the multiple-selection ones itself when the style is extended and
// hands the rest to the line handling shared with the combo box; that works on the widget through
// the private line overrides. Changes to lines or selection made by messages run inside quietly,
// so the parent hears LBN_SELCHANGE only for changes that come from elsewhere, such as mouse or
// keys. With LBS_NOTIFY absent, the parent gets no notification at all.
class ListBoxControl final : public QListWidget, public ControlBehaviour, public LineList {
  public:
    ListBoxControl(HWND self, QWidget* parent, std::uint32_t style)
        : QListWidget(parent), self_(self), sorted_(style & LBS_SORT), notify_(style & LBS_NOTIFY),
          extended_(style & LBS_EXTENDEDSEL) {
        setSelectionMode(extended_ ? QAbstractItemView::ExtendedSelection
                                   : QAbstractItemView::SingleSelection);
        setFrameShape((style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
        setLineWidth(1);
        setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                        : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setTabKeyNavigation(false);
        setUniformItemSizes(true);
        setContextMenuPolicy(Qt::NoContextMenu);
        setFocusPolicy(Qt::TabFocus);
        // Qt emits this signal for changes by message as well as by the user; programmatic_ tells
        // them apart.
        connect(this, &QListWidget::itemSelectionChanged, this, [this] {
            if (!programmatic_ && notify_) notifyParent(self_, LBN_SELCHANGE);
        });
    }

    LRESULT controlMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                           bool& handled) override {
        // Without LBS_EXTENDEDSEL these three go on to lineMessage, which leaves handled false for
        // messages not in its table.
        if (extended_ &&
            (message == LB_GETSELCOUNT || message == LB_GETSELITEMS || message == LB_SETSEL)) {
            handled = true;
            return selectionMessage(message, wParam, lParam);
        }
        return lineMessage(Messages, sorted_, message, wParam, lParam, handled);
    }
    QString controlText() const override {
        const int row = selectedLine();
        return row < 0 ? QString() : item(row)->text();
    }
    void setControlText(HWND, const QString&) override {}
    bool wantsArrows() const override { return true; }
    bool wantsChars() const override { return true; }
    void focusGained(HWND) override {
        if (notify_) notifyParent(self_, LBN_SETFOCUS);
    }
    void focusLost(HWND) override {
        if (notify_) notifyParent(self_, LBN_KILLFOCUS);
    }

  protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // Looked up first, because the base handler can emit signals that run program code, which
        // may change the lines or destroy the window; hence also isAlive afterwards.
        const bool onLine = itemAt(event->position().toPoint()) != nullptr;
        QListWidget::mouseDoubleClickEvent(event);
        if (onLine && notify_ && isAlive(self_)) notifyParent(self_, LBN_DBLCLK);
    }

    void paintEvent(QPaintEvent* event) override {
        if (isAlive(self_)) applyTextColours(*this, self_, CTLCOLOR_LISTBOX);
        QListWidget::paintEvent(event);
    }

  private:
    // Filled by position, so the order must stay that of the fields of LineMessages.
    static constexpr LineMessages Messages = {
        LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_SETCURSEL,
        LB_GETCURSEL, LB_GETTEXT,      LB_GETTEXTLEN,   LB_GETCOUNT,     LB_DIR};

    int lineCount() const override { return count(); }
    QString lineAt(int index) const override { return item(index)->text(); }
    void insertLine(int index, const QString& line) override {
        quietly([&] { insertItem(index, line); });
    }
    // takeItem hands ownership to the caller, so the item is deleted here.
    void removeLine(int index) override {
        // Qt would select the neighbour of a selected line taken away.
        const bool wasSelected = selectedLine() == index;
        quietly([&] {
            delete takeItem(index);
            if (wasSelected) selectNone();
        });
    }
    void removeAllLines() override {
        quietly([&] { clear(); });
    }
    void selectLine(int index) override {
        quietly([&] {
            if (index < 0)
                selectNone();
            else
                setCurrentRow(index);
        });
        if (index >= 0) scrollToItem(item(index));
    }
    // Goes by the selection, not the current row, since a line can be current without being
    // selected.
    int selectedLine() const override {
        const QList<QListWidgetItem*> selected = selectedItems();
        return selected.isEmpty() ? -1 : row(selected.first());
    }
    void redraw(bool on) override {
        setUpdatesEnabled(on);
        if (on) viewport()->update();
    }

    LRESULT selectionMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        std::vector<int> rows;
        for (const QListWidgetItem* line : selectedItems())
            rows.push_back(row(line));
        // selectedItems promises no order; sorted, LB_GETSELITEMS gives ascending rows. With rows
        // 2, 5 and 7 selected and wParam 2, it writes 2 and 5 and answers 2.
        std::sort(rows.begin(), rows.end());
        if (message == LB_GETSELCOUNT) return static_cast<LRESULT>(rows.size());
        if (message == LB_GETSELITEMS) {
            auto* out = reinterpret_cast<int*>(lParam);
            const std::size_t copied = std::min(rows.size(), static_cast<std::size_t>(wParam));
            std::copy(rows.begin(), rows.begin() + static_cast<long>(copied), out);
            return static_cast<LRESULT>(copied);
        }
        const int index = static_cast<int>(lParam);
        if (index < -1 || index >= count()) return LB_ERR;
        quietly([&] {
            // Index -1 means every line: of four lines it covers 0 to 3, while index 2 covers just
            // that one. On an empty list -1 changes nothing and still answers LB_OKAY, but 0 is
            // LB_ERR.
            for (int i = index < 0 ? 0 : index; i < (index < 0 ? count() : index + 1); ++i)
                item(i)->setSelected(wParam != 0);
        });
        return LB_OKAY;
    }

    // Clearing the selection alone would leave the current row in place. Call it inside quietly,
    // as it does not silence itself.
    void selectNone() {
        clearSelection();
        setCurrentRow(-1);
    }
    // The flag is no counter: a nested call would clear it while the outer change is still
    // running.
    template <typename Change> void quietly(Change change) {
        programmatic_ = true;
        change();
        programmatic_ = false;
    }

    HWND self_;
    bool sorted_;
    bool notify_;
    bool extended_;
    bool programmatic_ = false;
};

} // namespace

void createListBox(HWND self, QWidget* parent, std::uint32_t style) {
    auto* widget = new ListBoxControl(self, parent, style);
    // The same object as the widget, held by a plain pointer, so it is valid only while the widget
    // lives.
    self->control = widget;
    attachWidget(self, widget, widget);
}
