// The input focus. The layer keeps its own record of it and tells the windows
// at once, in the order the program relies on: the window losing the focus first
// (an edit field's EN_KILLFOCUS), then the one gaining it. Qt's focus follows the
// record; Qt's own focus changes reach the record only where the user made them
// (a click, a window activated by the window system).

#include <QApplication>
#include <algorithm>

#include "platform/qt/layer.h"

namespace {

HWND enclosingDialog(HWND window) {
    for (; window; window = window->parent)
        if (window->kind == WindowKind::Dialog) return window;
    return nullptr;
}

void tellLost(HWND window, HWND next) {
    if (window->control)
        window->control->focusLost(window);
    else
        sendToWindow(window, WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0);
}

void tellGained(HWND window, HWND previous) {
    if (window->control)
        window->control->focusGained(window);
    else
        sendToWindow(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
}

QWidget* focusWidgetOf(HWND window) {
    QWidget* widget = window->control ? window->widget.data() : window->client.data();
    if (!widget) widget = window->widget;
    return widget;
}

void applyQtFocus(HWND window) {
    QWidget* widget = focusWidgetOf(window);
    if (!widget) return;
    QWidget* top = widget->window();
    auto& asked = layer().activationsAsked;
    // An activation asked for earlier may still be on its way: this one is asked
    // for (again), so that it comes last.
    const bool otherPending = std::any_of(
        asked.begin(), asked.end(), [top](const QPointer<QWidget>& w) { return w && w != top; });
    if (top->isVisible() && (!top->isActiveWindow() || otherPending)) {
        if (std::find(asked.begin(), asked.end(), top) == asked.end()) asked.push_back(top);
        top->activateWindow();
    }
    widget->setFocus(Qt::OtherFocusReason);
}

} // namespace

bool activationWasAsked(QWidget* top) {
    auto& asked = layer().activationsAsked;
    const auto found = std::find(asked.begin(), asked.end(), top);
    if (found == asked.end()) return false;
    asked.erase(found);
    return true;
}

void forgetActivation(QWidget* top) {
    auto& asked = layer().activationsAsked;
    asked.erase(std::remove(asked.begin(), asked.end(), top), asked.end());
}

bool ControlBehaviour::takesFocus(HWND self) const {
    return self->widget && self->widget->isEnabled() && (self->style & WS_VISIBLE) != 0;
}

HWND focusTargetOf(HWND window) {
    if (!isAlive(window)) return nullptr;
    if (window->kind != WindowKind::Dialog) return window;
    const HWND last = window->dialog->lastFocus;
    if (isAlive(last) && isWithin(last, window) && last != window) return last;
    const HWND first = nextTabStop(window, nullptr, true);
    return first ? first : window;
}

void moveFocus(HWND to, FocusCause cause) {
    Layer& state = layer();
    if (to && !isAlive(to)) return;
    if (to == state.focus) {
        if (to && cause == FocusCause::Program) applyQtFocus(to);
        return;
    }
    const HWND previous = state.focus;
    state.focus = to;
    if (const HWND dialog = enclosingDialog(to)) dialog->dialog->lastFocus = to;
    if (isAlive(previous)) tellLost(previous, to);
    if (state.focus != to) return; // the loser's handler moved the focus elsewhere
    if (to) tellGained(to, previous);
    if (state.focus == to && to && cause != FocusCause::Qt) applyQtFocus(to);
}

// As the window system activates the owner of a window that goes, the owner
// takes the focus; without an owner nothing has it.
void focusDestroyedTree(HWND window) {
    if (!isWithin(layer().focus, window)) return;
    const HWND owner = isAlive(window->owner) ? window->owner : nullptr;
    moveFocus(owner ? focusTargetOf(owner) : nullptr, FocusCause::Program);
}

HWND SetFocus(HWND window) {
    const HWND previous = layer().focus;
    if (!window)
        moveFocus(nullptr, FocusCause::Program);
    else if (isAlive(window))
        moveFocus(focusTargetOf(window), FocusCause::Program);
    return previous;
}

HWND GetFocus() {
    return isAlive(layer().focus) ? layer().focus : nullptr;
}
