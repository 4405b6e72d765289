// SPDX-License-Identifier: GPL-3.0-or-later
// Windows of the program's own classes: a top-level window with its class's menu
// bar and a client area painted with the class background before every WM_PAINT.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include "platform/qt/layer.h"

namespace {

// Builds the program's own windows out of Qt widgets and lets the program reach their menu items
// by command number. createFrameWindow makes the window record first, then the widgets and the
// menu bar, attaches them and sends WM_CREATE; only a window that survives that is shown. Painting
// and menu clicks come back to the program through the window's handle, which is checked for life
// each time. The menu functions keep no table: they search for the number that buildMenuBar stored
// in each action.
class FrameClient final : public QWidget {
  public:
    FrameClient(HWND self, QWidget* parent) : QWidget(parent), self_(self) {
        setFocusPolicy(Qt::TabFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!isAlive(self_)) return;
        const BrushObject* brush = self_->windowClass->attributes.background;
        // The class holds only a pointer to its brush, so the brush is used only while the layer
        // still lists it; otherwise the background stays unfilled and WM_PAINT is sent all the
        // same.
        if (brush && layer().brushes.count(brush)) {
            // The painter ends with this block, before WM_PAINT goes out, because Qt allows one
            // active painter on a widget at a time.
            QPainter painter(this);
            painter.fillRect(rect(), brush->brush); // a pattern tiles from the client's corner
        }
        sendToWindow(self_, WM_PAINT, 0, 0);
    }

  private:
    HWND self_;
};

// Menu commands are posted, as the system the program was written for posts
// them once the menu has closed: no command runs inside Qt's menu handling.
void buildMenuBar(QMainWindow* window, const MenuTemplate& menu, HWND self) {
    QMenuBar* bar = window->menuBar();
    QMenu* popup = nullptr;
    // Items belong to the popup opened last; those that come before the first popup are dropped.
    for (int i = 0; i < menu.itemCount; ++i) {
        const MenuItem& item = menu.items[i];
        switch (item.kind) {
        case MenuItem::Popup: popup = bar->addMenu(fromProgram(item.text)); break;
        case MenuItem::RightJustifiedPopup: {
            // Qt's menu bar has no right-justified menu; a second bar in its corner holds it.
            auto* corner = new QMenuBar(bar);
            popup = corner->addMenu(fromProgram(item.text));
            bar->setCornerWidget(corner, Qt::TopRightCorner);
            break;
        }
        case MenuItem::Item:
            if (popup) {
                const int command = item.command;
                QAction* action = popup->addAction(fromProgram(item.text));
                action->setData(command);
                // The handle is captured by value and checked at the click, since the action may
                // outlive the window's record.
                QObject::connect(action, &QAction::triggered, action, [self, command] {
                    if (isAlive(self))
                        PostMessage(self, WM_COMMAND, static_cast<WPARAM>(command), 0);
                });
            }
            break;
        case MenuItem::Separator:
            if (popup) popup->addSeparator();
            break;
        }
    }
}

} // namespace

HWND createFrameWindow(const ClassRecord* windowClass, const char* text, std::uint32_t style, int x,
                       int y, int width, int height, HWND parent, int childId, void* createParam) {
    const WNDCLASS& attributes = windowClass->attributes;
    const HWND self = newWindow(WindowKind::Frame, parent, parent ? childId : 0, style);
    // Must be set before the widget can paint: paintEvent reads the class through the handle
    // without a null check.
    self->windowClass = windowClass;
    QWidget* top = nullptr;
    QWidget* client = nullptr;
    if (parent) {
        client = new FrameClient(self, parent->client);
        top = client;
        client->setGeometry(x, y, std::max(0, width), std::max(0, height));
    } else {
        auto* window = new QMainWindow;
        client = new FrameClient(self, window);
        window->setCentralWidget(client);
        const InstanceObject* instance = layer().instance.get();
        if (attributes.menuName && instance && instance->resources.menu)
            if (const MenuTemplate* menu = instance->resources.menu(attributes.menuName))
                buildMenuBar(window, *menu, self);
        if (attributes.icon) window->setWindowIcon(QIcon(attributes.icon->pixmap));
        setProgramTitle(window, fromProgram(text));
        // Each default stands alone: a default width with a height of 300 gives 640 by 300.
        window->resize(width == CW_USEDEFAULT ? 640 : width,
                       height == CW_USEDEFAULT ? 480 : height);
        // With a default x the position is left to Qt and y is ignored; x = 100 with a default y
        // gives 100, 0.
        if (x != CW_USEDEFAULT) window->move(x, y == CW_USEDEFAULT ? 0 : y);
        top = window;
    }
    if (attributes.cursor) client->setCursor(attributes.cursor->shape);
    attachWidget(self, top, client);
    if (sendToWindow(self, WM_CREATE, 0, reinterpret_cast<LPARAM>(createParam)) == -1) {
        DestroyWindow(self);
        return nullptr;
    }
    // The WM_CREATE handler may have destroyed the window itself and returned something other than
    // -1.
    if (!isAlive(self)) return nullptr;
    reportGeometry(self);
    if (style & WS_VISIBLE) top->show();
    return isAlive(self) ? self : nullptr;
}

namespace {

// The item of that command in the window's menu bar (its corner bar included).
QAction* menuAction(HWND window, int command) {
    // Only a top-level window is built on a QMainWindow; for a child window the cast gives null
    // and no item is found.
    auto* frame = isAlive(window) ? qobject_cast<QMainWindow*>(window->widget.data()) : nullptr;
    if (!frame) return nullptr;
    // Actions without data, such as separators and popup titles, must be skipped: their toInt() is
    // 0 and would match command 0.
    for (QAction* action : frame->findChildren<QAction*>())
        if (action->data().isValid() && action->data().toInt() == command) return action;
    return nullptr;
}

} // namespace

// The result tells whether the item exists, not its former state.
bool EnableMenuItem(HWND window, int command, bool enable) {
    QAction* action = menuAction(window, command);
    if (action) action->setEnabled(enable);
    return action != nullptr;
}

bool IsMenuItemEnabled(HWND window, int command) {
    const QAction* action = menuAction(window, command);
    return action && action->isEnabled();
}

bool CheckMenuItem(HWND window, int command, bool checked) {
    QAction* action = menuAction(window, command);
    if (!action) return false;
    // Qt ignores setChecked on an action that is not checkable, so this comes first.
    action->setCheckable(true);
    action->setChecked(checked);
    return true;
}

bool IsMenuItemChecked(HWND window, int command) {
    const QAction* action = menuAction(window, command);
    return action && action->isChecked();
}

bool SetMenuItemText(HWND window, int command, const char* text) {
    QAction* action = menuAction(window, command);
    if (action) action->setText(fromProgram(text));
    return action != nullptr;
}

int GetMenuItemText(HWND window, int command, char* buffer, int size) {
    const QAction* action = menuAction(window, command);
    // A missing item gives the same result as one with an empty text.
    if (!action) return copyOut(QByteArray(), buffer, size);
    return copyOut(toProgram(action->text()), buffer, size);
}
