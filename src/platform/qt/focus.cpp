// SPDX-License-Identifier: GPL-3.0-or-later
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

namespace {

// toKnows: the window believes it has the focus already and is told nothing.
void changeFocus(HWND to, FocusCause cause, bool toKnows) {
    Layer& state = layer();
    if (to && !isAlive(to)) return;
    if (to == state.focus) {
        if (to && cause == FocusCause::Program) applyQtFocus(to);
        return;
    }
    const HWND previous = state.focus;
    // A window the focus was still on its way to when it moved on (a box shown by
    // the loser's handler took it) never had it: it hears of neither, and so a
    // field commits nothing it was never in.
    const bool previousHadIt = state.focusTold;
    state.focus = to;
    state.focusTold = false;
    if (const HWND dialog = enclosingDialog(to)) dialog->dialog->lastFocus = to;
    if (isAlive(previous) && previousHadIt) tellLost(previous, to);
    if (state.focus != to) return; // the loser's handler moved the focus elsewhere
    if (to && !state.focusTold) {  // not yet given back to it by a box that closed
        state.focusTold = true;
        if (!toKnows) tellGained(to, previous);
    }
    if (state.focus == to && to && cause != FocusCause::Qt) applyQtFocus(to);
}

// Where the focus goes when a modal dialog or box closes: a box gives it back to
// the control that had it; a dialog to its owner, which takes it as it is
// activated again. Only a window inside the modal dialog still running can have it.
HWND focusAfterModal(HWND dialog) {
    const Layer& state = layer();
    const HWND before = dialog->dialog->focusBefore;
    HWND target = dialog->dialog->messageBox && isAlive(before) && !isWithin(before, dialog)
                      ? before
                      : focusTargetOf(dialog->owner);
    if (!state.modalStack.empty() && !isWithin(target, state.modalStack.back()))
        target = focusTargetOf(state.modalStack.back());
    return target;
}

} // namespace

void moveFocus(HWND to, FocusCause cause) {
    changeFocus(to, cause, false);
}

void lendFocusToBox(HWND box) {
    Layer& state = layer();
    DialogData& data = *box->dialog;
    data.focusBefore = state.focus;
    data.lenderKeepsFocus = isAlive(state.focus) && state.focusTold;
    if (data.lenderKeepsFocus) state.focusTold = false;
}

void giveFocusBack(HWND dialog) {
    const Layer& state = layer();
    const DialogData& data = *dialog->dialog;
    const HWND lender =
        data.lenderKeepsFocus && isAlive(data.focusBefore) ? data.focusBefore : nullptr;
    if (!isWithin(state.focus, dialog)) {
        if (lender && lender != state.focus) tellLost(lender, state.focus);
        return;
    }
    const HWND target = focusAfterModal(dialog);
    if (lender && lender != target) tellLost(lender, target);
    changeFocus(target, FocusCause::Program, lender && lender == target);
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
