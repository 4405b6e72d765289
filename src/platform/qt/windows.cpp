// SPDX-License-Identifier: GPL-3.0-or-later
// Window records and the operations on any window: creation by class, destruction,
// showing, text, rectangles and moving, the default window procedure.
//
// Contents
//   the layer's state, text and handle helpers
//   procedures and notifications
//   CreateWindow, DestroyWindow
//   showing, painting, enabling, relations
//   text, rectangles, moving

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstring>

#include "platform/qt/layer.h"

// ---- the layer's state, text and handle helpers

Layer& layer() {
    static Layer state;
    return state;
}

QString fromProgram(const char* text) {
    return text ? QString::fromLatin1(text) : QString();
}

QByteArray toProgram(const QString& text) {
    return text.toLatin1();
}

void setProgramTitle(QWidget* window, const QString& title) {
    window->setProperty("programTitle", title);
    window->setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
}

QString programTitle(const QWidget* window) {
    return window->property("programTitle").toString();
}

int copyLineOut(const QString& line, LPARAM buffer) {
    const QByteArray bytes = toProgram(line);
    std::memcpy(reinterpret_cast<char*>(buffer), bytes.constData(),
                static_cast<size_t>(bytes.size()) + 1);
    return static_cast<int>(bytes.size());
}

int copyOut(const QByteArray& text, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    const int length = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.constData(), static_cast<size_t>(length));
    buffer[length] = '\0';
    return length;
}

bool isAlive(HWND window) {
    return window && layer().live.count(window) != 0;
}

HWND windowOf(const QObject* object) {
    const auto& map = layer().windowOfWidget;
    for (; object; object = object->parent()) {
        const auto found = map.find(object);
        if (found != map.end()) return found->second;
    }
    return nullptr;
}

HWND topLevelOf(HWND window) {
    while (window && window->parent)
        window = window->parent;
    return window;
}

bool isWithin(HWND window, HWND ancestor) {
    for (; window; window = window->parent)
        if (window == ancestor) return true;
    return false;
}

QWidget* topLevelWidget(HWND window) {
    const HWND top = topLevelOf(window);
    return top ? top->widget.data() : nullptr;
}

QPoint clientOrigin(HWND window) {
    if (!isAlive(window) || !window->client) return {};
    return window->client->mapToGlobal(QPoint(0, 0));
}

HWND newWindow(WindowKind kind, HWND parent, int id, std::uint32_t style) {
    auto& records = layer().records;
    records.push_back(std::make_unique<WindowObject>());
    WindowObject* window = records.back().get();
    window->kind = kind;
    window->parent = parent;
    window->id = id;
    window->style = style;
    layer().live.insert(window);
    if (parent) parent->children.push_back(window);
    return window;
}

void attachWidget(HWND window, QWidget* widget, QWidget* client) {
    window->widget = widget;
    window->client = client;
    layer().windowOfWidget[widget] = window;
    if (client) layer().windowOfWidget[client] = window;
    // Qt makes a window owned by a disabled one disabled too; here it is as enabled as
    // its own style says.
    if (widget->isWindow()) widget->setEnabled((window->style & WS_DISABLED) == 0);
}

const PixelImage* findImageResource(const char* name) {
    const Layer& state = layer();
    if (!state.instance || !state.instance->resources.image) return nullptr;
    return state.instance->resources.image(name);
}

// ---- procedures and notifications

namespace {

LRESULT controlDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP: replayKey(window, MSG{window, message, wParam, lParam}); return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

} // namespace

LRESULT sendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!isAlive(window)) return 0;
    switch (window->kind) {
    case WindowKind::Frame: {
        const WNDPROC procedure =
            window->windowClass ? window->windowClass->attributes.windowProc : nullptr;
        return procedure ? procedure(window, message, wParam, lParam)
                         : DefWindowProc(window, message, wParam, lParam);
    }
    case WindowKind::Dialog: return dialogMessage(window, message, wParam, lParam);
    default: {
        bool handled = false;
        const LRESULT result =
            window->control
                ? window->control->controlMessage(window, message, wParam, lParam, handled)
                : 0;
        return handled ? result : controlDefault(window, message, wParam, lParam);
    }
    }
}

void notifyParent(HWND control, int code) {
    if (!isAlive(control) || !isAlive(control->parent)) return;
    sendToWindow(control->parent, WM_COMMAND, static_cast<WPARAM>(control->id & 0xFFFF),
                 makeLParam(control->id, code));
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return sendToWindow(window, message, wParam, lParam);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    return sendToWindow(GetDlgItem(dialog, id), message, wParam, lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!isAlive(window)) return 0;
    switch (message) {
    case WM_CLOSE: DestroyWindow(window); return 0;
    case WM_SETTEXT: SetWindowText(window, reinterpret_cast<const char*>(lParam)); return 1;
    case WM_GETTEXT:
        return GetWindowText(window, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return GetWindowTextLength(window);
    case WM_SETREDRAW:
        if (window->widget) {
            window->widget->setUpdatesEnabled(wParam != 0);
            if (wParam) window->widget->update();
        }
        return 0;
    default: return 0; // WM_PAINT: the background is painted already; WM_CTLCOLOR: system colours
    }
}

// ---- CreateWindow, DestroyWindow

HWND CreateWindow(const char* className, const char* text, std::uint32_t style, int x, int y,
                  int width, int height, HWND parent, int childId, HINSTANCE, void* createParam) {
    if (!className) return nullptr;
    if (parent && !isAlive(parent)) return nullptr;
    for (const auto& record : layer().classes)
        if (qstricmp(record->name.constData(), className) == 0)
            return createFrameWindow(record.get(), text, style, x, y, width, height, parent,
                                     childId, createParam);
    bool known = false;
    const ControlClass kind = controlClassNamed(className, &known);
    if (!known || !parent) return nullptr;
    return createControl(parent, kind, text, style, QRect(x, y, width, height), childId);
}

bool RegisterClass(const WNDCLASS* windowClass) {
    if (!windowClass || !windowClass->className) return false;
    Layer& state = layer();
    for (const auto& record : state.classes)
        if (qstricmp(record->name.constData(), windowClass->className) == 0) return false;
    bool systemClass = false;
    controlClassNamed(windowClass->className, &systemClass);
    if (systemClass) return false;
    auto record = std::make_unique<ClassRecord>();
    record->attributes = *windowClass;
    record->name = windowClass->className;
    if (windowClass->menuName) record->menuName = windowClass->menuName;
    record->attributes.className = record->name.constData();
    record->attributes.menuName = windowClass->menuName ? record->menuName.constData() : nullptr;
    state.classes.push_back(std::move(record));
    return true;
}

namespace {

// The window is told of its end, then its children (in creation order), and is
// then forgotten; its record stays allocated so that the handle never names
// another window during the run.
void forgetTree(HWND window) {
    sendToWindow(window, WM_DESTROY, 0, 0);
    const std::vector<HWND> children = window->children;
    for (HWND child : children)
        if (isAlive(child)) forgetTree(child);
    Layer& state = layer();
    window->alive = false;
    state.live.erase(window);
    for (auto it = state.windowOfWidget.begin(); it != state.windowOfWidget.end();)
        it = it->second == window ? state.windowOfWidget.erase(it) : std::next(it);
    dropMessagesFor(window);
    if (state.focus == window) state.focus = nullptr;
    if (window->dialog) window->dialog->ended = true;
}

} // namespace

bool DestroyWindow(HWND window) {
    if (!isAlive(window)) return false;
    Layer& state = layer();
    ++state.destroying;
    // Owned windows go first, as the owner's end takes them with it.
    std::vector<HWND> owned;
    for (const WindowObject* other : state.live)
        if (other->owner == window) owned.push_back(const_cast<HWND>(other));
    for (HWND popup : owned)
        DestroyWindow(popup);
    focusDestroyedTree(window); // the focused control still tells its parent it lost the focus
    if (isAlive(window)) {
        QPointer<QWidget> widget = window->widget;
        if (widget) forgetActivation(widget);
        if (widget) widget->hide();
        forgetTree(window);
        if (window->parent) {
            auto& siblings = window->parent->children;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
        }
        if (widget) state.graveyard.push_back(widget);
    }
    --state.destroying;
    return true;
}

// ---- showing, painting, enabling, relations

namespace {

// The windows a window owns keep their own enabling when it is disabled: a progress
// window stays usable while the window it belongs to takes no input. Qt would
// carry the owner's state to them, as to its controls.
void keepOwnedWindowsEnabling(QWidget* owner) {
    for (QObject* child : owner->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || !widget->isWindow()) continue;
        const HWND owned = windowOf(widget);
        if (isAlive(owned) && owned->widget == widget)
            widget->setEnabled((owned->style & WS_DISABLED) == 0);
    }
}

} // namespace

bool EnableWindow(HWND window, bool enable) {
    if (!isAlive(window)) return false;
    const bool wasDisabled = (window->style & WS_DISABLED) != 0;
    if (enable)
        window->style &= ~WS_DISABLED;
    else
        window->style |= WS_DISABLED;
    if (window->widget) {
        window->widget->setEnabled(enable);
        keepOwnedWindowsEnabling(window->widget);
    }
    return wasDisabled;
}

bool ShowWindow(HWND window, int showCommand) {
    if (!isAlive(window) || !window->widget) return false;
    QWidget* widget = window->widget;
    const bool wasVisible = widget->isVisible();
    const bool topLevel = widget->isWindow();
    switch (showCommand) {
    case SW_HIDE: widget->hide(); break;
    case SW_SHOWMAXIMIZED: topLevel ? widget->showMaximized() : widget->show(); break;
    case SW_SHOWMINIMIZED: topLevel ? widget->showMinimized() : widget->show(); break;
    case SW_SHOWNORMAL: topLevel ? widget->showNormal() : widget->show(); break;
    default: widget->show(); break;
    }
    if (showCommand != SW_HIDE)
        window->style |= WS_VISIBLE;
    else
        window->style &= ~WS_VISIBLE;
    return wasVisible;
}

void UpdateWindow(HWND window) {
    if (!isAlive(window) || !window->widget || !window->widget->isVisible()) return;
    // A window just shown is painted once the window system has exposed it; the
    // events that bring that (and the maximised geometry) are taken here, input aside.
    // The input set aside is looked at again only when the event loop is woken: without
    // the wake a loop that paints between its polls would never see a click or a key.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    wakeLoop();
    if (!isAlive(window) || !window->client) return;
    const QWindow* surface = window->widget->window()->windowHandle();
    if (surface && surface->isExposed()) {
        window->client->repaint();
    } else if (window->kind == WindowKind::Frame) {
        // Not on the screen yet (the window system answers later): the procedure
        // hears its paint now, as the program expects, and again when it is drawn.
        sendToWindow(window, WM_PAINT, 0, 0);
    }
}

bool IsWindow(HWND window) {
    return isAlive(window);
}

bool IsWindowVisible(HWND window) {
    return isAlive(window) && window->widget && window->widget->isVisible();
}

bool IsWindowEnabled(HWND window) {
    return isAlive(window) && (window->style & WS_DISABLED) == 0;
}

HWND GetParent(HWND window) {
    if (!isAlive(window)) return nullptr;
    return window->parent ? window->parent : window->owner;
}

int GetDlgCtrlID(HWND window) {
    return isAlive(window) ? window->id : 0;
}

HWND GetDlgItem(HWND window, int id) {
    if (!isAlive(window)) return nullptr;
    for (HWND child : window->children)
        if (child->id == id && isAlive(child)) return child;
    return nullptr;
}

// ---- text, rectangles, moving

void SetWindowText(HWND window, const char* text) {
    if (!isAlive(window)) return;
    if (window->control)
        window->control->setControlText(window, fromProgram(text));
    else if (window->widget)
        setProgramTitle(window->widget, fromProgram(text));
}

int GetWindowText(HWND window, char* buffer, int size) {
    if (!isAlive(window)) return copyOut({}, buffer, size);
    const QString text = window->control ? window->control->controlText()
                                         : (window->widget ? programTitle(window->widget) : "");
    return copyOut(toProgram(text), buffer, size);
}

int GetWindowTextLength(HWND window) {
    if (!isAlive(window)) return 0;
    const QString text = window->control ? window->control->controlText()
                                         : (window->widget ? programTitle(window->widget) : "");
    return static_cast<int>(text.size());
}

void SetDlgItemText(HWND dialog, int id, const char* text) {
    SetWindowText(GetDlgItem(dialog, id), text);
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
    return GetWindowText(GetDlgItem(dialog, id), buffer, size);
}

void SetDlgItemInt(HWND dialog, int id, unsigned value, bool isSigned) {
    const QByteArray text =
        isSigned ? QByteArray::number(static_cast<int>(value)) : QByteArray::number(value);
    SetDlgItemText(dialog, id, text.constData());
}

unsigned GetDlgItemInt(HWND dialog, int id, bool* translated, bool isSigned) {
    char text[64];
    GetDlgItemText(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (isSigned && (*p == '-' || *p == '+')) negative = *p++ == '-';
    unsigned value = 0;
    const bool digits = *p >= '0' && *p <= '9';
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10 + static_cast<unsigned>(*p - '0');
    if (translated) *translated = digits;
    return negative ? static_cast<unsigned>(-static_cast<int>(value)) : value;
}

namespace {

// A top-level window's outer rectangle with what the window manager adds around it. While
// the manager is still building its frame (a 1 x 1 window at first), Qt reports that
// frame, smaller than the window inside: the window alone is the outer rectangle then.
QRect outerRectOf(const QWidget* widget) {
    const QRect frame = widget->frameGeometry();
    const QRect inner = widget->geometry();
    return frame.contains(inner) ? frame : inner;
}

} // namespace

void GetWindowRect(HWND window, RECT* rect) {
    if (!rect) return;
    *rect = {};
    if (!isAlive(window) || !window->widget) return;
    QWidget* widget = window->widget;
    const QRect r = widget->isWindow() ? outerRectOf(widget)
                                       : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    *rect = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void GetClientRect(HWND window, RECT* rect) {
    if (!rect) return;
    *rect = {};
    if (!isAlive(window)) return;
    const QWidget* client = window->client ? window->client.data() : window->widget.data();
    if (client) *rect = {0, 0, client->width(), client->height()};
}

void reportGeometry(HWND window) {
    if (!isAlive(window) || !window->widget || !window->widget->isWindow()) return;
    const QPoint position = clientOrigin(window);
    const QSize size = window->client ? window->client->size() : window->widget->size();
    if (position != window->reportedPosition) {
        window->reportedPosition = position;
        sendToWindow(window, WM_MOVE, 0, makeLParam(position.x(), position.y()));
    }
    if (isAlive(window) && size != window->reportedSize) {
        window->reportedSize = size;
        sendToWindow(window, WM_SIZE, 0, makeLParam(size.width(), size.height()));
    }
}

void MoveWindow(HWND window, int x, int y, int width, int height, bool repaint) {
    if (!isAlive(window) || !window->widget) return;
    QWidget* widget = window->widget;
    if (widget->isWindow()) {
        // The outer size includes what the window system adds around the widget.
        const QRect frame = outerRectOf(widget);
        const QRect inner = widget->geometry();
        const QSize size(std::max(0, width - (frame.width() - inner.width())),
                         std::max(0, height - (frame.height() - inner.height())));
        widget->move(x, y);
        if (widget->minimumSize() == widget->maximumSize())
            widget->setFixedSize(size);
        else
            widget->resize(size);
        reportGeometry(window);
    } else {
        widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
    }
    if (repaint && isAlive(window)) widget->update();
}
