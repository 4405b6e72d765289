// The "listbox" class: lines added, inserted, deleted and selected by the list
// box messages; sorted (without regard to case) with LBS_SORT; LBN_SELCHANGE and
// LBN_DBLCLK for what the user does, with LBS_NOTIFY.

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <cstring>

#include "platform/qt/layer.h"

namespace {

class ListBoxControl final : public QListWidget, public ControlBehaviour {
  public:
    ListBoxControl(HWND self, QWidget* parent, std::uint32_t style)
        : QListWidget(parent), self_(self), sorted_(style & LBS_SORT), notify_(style & LBS_NOTIFY) {
        setSelectionMode(QAbstractItemView::SingleSelection);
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
        connect(this, &QListWidget::itemSelectionChanged, this, [this] {
            if (!programmatic_ && notify_) notifyParent(self_, LBN_SELCHANGE);
        });
    }

    LRESULT controlMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                           bool& handled) override {
        handled = true;
        const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
        const auto* text = reinterpret_cast<const char*>(lParam);
        switch (message) {
        case LB_ADDSTRING: return add(fromProgram(text));
        case LB_INSERTSTRING: {
            if (index < -1 || index > count()) return LB_ERR;
            const int at = index == -1 ? count() : index;
            quietly([&] { insertItem(at, fromProgram(text)); });
            return at;
        }
        case LB_DELETESTRING: {
            if (index < 0 || index >= count()) return LB_ERR;
            // The selected line gone, nothing is selected; Qt would select its neighbour.
            const bool wasSelected = selectedRow() == index;
            quietly([&] {
                delete takeItem(index);
                if (wasSelected) {
                    clearSelection();
                    setCurrentRow(-1);
                }
            });
            return count();
        }
        case LB_RESETCONTENT: quietly([&] { clear(); }); return 0;
        case LB_SETCURSEL:
            if (index < 0 || index >= count()) {
                quietly([&] {
                    setCurrentRow(-1);
                    clearSelection();
                });
                return LB_ERR;
            }
            quietly([&] { setCurrentRow(index); });
            scrollToItem(item(index));
            return index;
        case LB_GETCURSEL: return selectedRow();
        case LB_GETTEXT:
            if (index < 0 || index >= count() || !lParam) return LB_ERR;
            return copyLineOut(item(index)->text(), lParam);
        case LB_GETTEXTLEN:
            if (index < 0 || index >= count()) return LB_ERR;
            return item(index)->text().size();
        case LB_GETCOUNT: return count();
        case LB_DIR:
            return addDirectoryEntries(text, static_cast<UINT>(wParam),
                                       [this](const QString& entry) { return add(entry); });
        case WM_SETREDRAW:
            setUpdatesEnabled(wParam != 0);
            if (wParam) viewport()->update();
            return 0;
        default: handled = false; return 0;
        }
    }
    QString controlText() const override {
        const int row = selectedRow();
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
        const bool onLine = itemAt(event->position().toPoint()) != nullptr;
        QListWidget::mouseDoubleClickEvent(event);
        if (onLine && notify_ && isAlive(self_)) notifyParent(self_, LBN_DBLCLK);
    }

    void paintEvent(QPaintEvent* event) override {
        if (isAlive(self_)) applyTextColours(*this, self_, CTLCOLOR_LISTBOX);
        QListWidget::paintEvent(event);
    }

  private:
    template <typename Change> void quietly(Change change) {
        programmatic_ = true;
        change();
        programmatic_ = false;
    }

    int selectedRow() const {
        const QList<QListWidgetItem*> selected = selectedItems();
        return selected.isEmpty() ? LB_ERR : row(selected.first());
    }

    int add(const QString& line) {
        // After the lines that sort equal: the order of adding is kept among them.
        const int at = sorted_ ? sortedPosition(
                                     count(), [this](int i) { return item(i)->text(); }, line)
                               : count();
        quietly([&] { insertItem(at, line); });
        return at;
    }

    HWND self_;
    bool sorted_;
    bool notify_;
    bool programmatic_ = false;
};

} // namespace

void createListBox(HWND self, QWidget* parent, std::uint32_t style) {
    auto* widget = new ListBoxControl(self, parent, style);
    self->control = widget;
    attachWidget(self, widget, widget);
}
