// SPDX-License-Identifier: GPL-3.0-or-later
// Qt events become the program's messages here, in one place. An application
// event filter sees every event sent to a widget of the layer's windows:
//
//   key press and release  held back and queued as WM_KEYDOWN / WM_KEYUP (with Alt:
//                          WM_SYSKEYDOWN / WM_SYSKEYUP) for the window with the focus,
//                          so that the program's loop offers them to its panels
//                          first; delivered to the widget later (replayKey)
//   shortcut override      accepted inside dialogs: their mnemonics are the dialog
//                          manager's, not Qt's shortcuts
//   mouse press            moves the focus before the widget sees the press, so
//                          that a field reports EN_KILLFOCUS before the click acts
//                          (the controls' focus policy keeps Qt from doing it first)
//   focus in               an activation the layer asked for and that came late is
//                          undone; the user's own are followed at their next input
//   close                  WM_CLOSE to the window instead of closing it; nothing for
//                          a disabled window, which takes no focus either
//   move, resize           WM_MOVE, WM_SIZE of top-level windows
//
// Paint events stay with the widgets, which ask WM_CTLCOLOR as they paint.

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>

#include "platform/qt/layer.h"

namespace {

constexpr int KeySerialShift = 16;

std::uint64_t serialOf(LPARAM lParam) {
    return static_cast<std::uint64_t>(lParam) >> KeySerialShift;
}

bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
           key == Qt::Key_NumLock;
}

bool insideDialog(HWND window) {
    const HWND top = topLevelOf(window);
    return top && top->kind == WindowKind::Dialog;
}

// A disabled window, or one inside it, takes neither the focus nor a close: while the
// program has its window disabled (an exchange with the instrument runs) nothing the
// user does there may start anything.
bool takesInput(HWND window) {
    return IsWindowEnabled(topLevelOf(window));
}

// Where a press of the mouse on the window puts the focus; null: nowhere new.
HWND clickFocusTarget(HWND window) {
    const Layer& state = layer();
    if (window->control && window->control->takesFocus(window)) return window;
    const HWND top = topLevelOf(window);
    if (!top || isWithin(state.focus, top)) return nullptr;
    // A click on a dialog's background or on one of its labels activates the
    // dialog, which gives the focus back to its last focused control.
    return focusTargetOf(top);
}

class EventTranslator final : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        Layer& state = layer();
        if (state.replaying) return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride: return shortcutOverride(watched, event);
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return key(watched, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: return mousePress(watched);
        case QEvent::FocusIn: focusIn(watched, static_cast<QFocusEvent*>(event)); return false;
        case QEvent::Close: return close(watched, event);
        case QEvent::Move:
        case QEvent::Resize: geometry(watched); return false;
        default: return false;
        }
    }

  private:
    static bool shortcutOverride(QObject* watched, QEvent* event) {
        if (QApplication::activePopupWidget()) return false;
        const HWND window = windowOf(watched);
        if (!window || !insideDialog(window)) return false;
        event->accept(); // "this key is the widget's": no Qt shortcut takes it
        return true;
    }

    static bool key(QObject* watched, QKeyEvent* event) {
        Layer& state = layer();
        // An open popup (a menu, a combo box's list) takes its keys directly.
        if (QApplication::activePopupWidget()) return false;
        const HWND receiver = windowOf(watched);
        if (!receiver || isModifierKey(event->key())) return false;
        // The keys go to the window the layer gave the focus to, which Qt may not
        // have caught up with yet; but when the user has activated another window
        // (by the window system, with nothing of the layer's on its way) the focus
        // goes there first.
        QWidget* focusTop = isAlive(state.focus) ? topLevelWidget(state.focus) : nullptr;
        if (focusTop && QApplication::activeWindow() == focusTop) state.activationsAsked.clear();
        // A release follows its press; only a press is the user's input.
        const bool press = event->type() == QEvent::KeyPress;
        if (!focusTop ||
            (press && state.activationsAsked.empty() && takesInput(receiver) &&
             topLevelOf(receiver) != topLevelOf(state.focus) &&
             (state.modalStack.empty() || isWithin(receiver, state.modalStack.back()))))
            moveFocus(focusTargetOf(receiver), FocusCause::Qt);
        const HWND target = isAlive(state.focus) ? state.focus : receiver;
        const bool alt = event->modifiers() & Qt::AltModifier;
        const UINT message =
            press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        LPARAM flags = 1;
        if (event->modifiers() & Qt::ShiftModifier) flags |= KF_SHIFT;
        if (event->modifiers() & Qt::ControlModifier) flags |= KF_CONTROL;
        if (alt) flags |= KF_ALT;
        if (event->isAutoRepeat()) flags |= KF_REPEAT;
        const std::uint64_t serial = state.nextKeySerial++;
        state.heldKeys[serial] = HeldKey{event->type(),
                                         event->key(),
                                         event->modifiers(),
                                         event->text(),
                                         event->isAutoRepeat(),
                                         event->nativeScanCode(),
                                         event->nativeVirtualKey(),
                                         event->nativeModifiers(),
                                         qobject_cast<QWidget*>(watched)};
        // Keys the program never takes out of the queue are not held for ever.
        while (state.heldKeys.size() > 1024)
            state.heldKeys.erase(state.heldKeys.begin());
        queueMessage(MSG{target, message, static_cast<WPARAM>(virtualKeyOf(event->key())),
                         flags | static_cast<LPARAM>(serial << KeySerialShift)});
        return true;
    }

    static bool mousePress(QObject* watched) {
        Layer& state = layer();
        const HWND window = windowOf(watched);
        // A press in an open popup (a combo box's list) leaves the focus where it is.
        if (!window || qobject_cast<QMenuBar*>(watched) || QApplication::activePopupWidget())
            return false;
        if (!state.modalStack.empty() && !isWithin(window, state.modalStack.back())) return false;
        if (!takesInput(window)) return false;
        state.activationsAsked.clear(); // the user acts: what the window system does now is theirs
        const HWND target = clickFocusTarget(window);
        if (!target) return false;
        const int runsBefore = state.modalRuns;
        moveFocus(target, FocusCause::Click);
        // A box shown by the field's commit has taken the press: the user answered
        // it and did not press on the control.
        return state.modalRuns != runsBefore;
    }

    // Qt's activations do not move the focus: the window system carries out those
    // the layer asked for when it can, not in the order asked, and activates
    // windows of its own accord. One the layer asked for earlier than the focus's
    // own window's is undone by asking for that window again; one it never asked
    // for is the user's, and the focus follows at the user's next key (key above)
    // or click (mousePress).
    static void focusIn(QObject* watched, QFocusEvent* event) {
        Layer& state = layer();
        if (state.destroying || event->reason() != Qt::ActiveWindowFocusReason) return;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !windowOf(widget)) return;
        QWidget* top = widget->window();
        if (!activationWasAsked(top)) return;
        QWidget* focusTop = isAlive(state.focus) ? topLevelWidget(state.focus) : nullptr;
        if (focusTop && focusTop != top && focusTop->isVisible()) {
            state.activationsAsked.push_back(focusTop);
            focusTop->activateWindow();
        }
    }

    static bool close(QObject* watched, QEvent* event) {
        const HWND window = windowOf(watched);
        if (!window || window->widget != watched) return false;
        event->ignore();
        if (takesInput(window)) sendToWindow(window, WM_CLOSE, 0, 0);
        return true;
    }

    static void geometry(QObject* watched) {
        const HWND window = windowOf(watched);
        if (!window || (window->kind != WindowKind::Frame && window->kind != WindowKind::Dialog))
            return;
        if (watched == window->widget || watched == window->client) reportGeometry(window);
    }
};

} // namespace

void installEventTranslation() {
    Layer& state = layer();
    if (state.translator) return;
    state.translator = std::make_unique<EventTranslator>();
    QCoreApplication::instance()->installEventFilter(state.translator.get());
}

const HeldKey* heldKey(LPARAM lParam) {
    const auto& keys = layer().heldKeys;
    const auto found = keys.find(serialOf(lParam));
    return found == keys.end() ? nullptr : &found->second;
}

void forgetHeldKey(LPARAM lParam) {
    layer().heldKeys.erase(serialOf(lParam));
}

void replayKey(HWND window, const MSG& message) {
    const HeldKey* key = heldKey(message.lParam);
    if (!key || !isAlive(window)) return;
    // The widget the key came to, unless the focus has moved to another window since.
    QWidget* widget = key->receiver;
    if (!widget || windowOf(widget) != window) {
        widget = window->control ? window->widget.data() : window->client.data();
        while (widget && widget->focusProxy())
            widget = widget->focusProxy();
    }
    if (!widget) return;
    // Qt would move the focus itself on Tab; the dialogs do that, elsewhere it does nothing.
    if (key->key == Qt::Key_Tab || key->key == Qt::Key_Backtab) return;
    QKeyEvent replayed(key->type, key->key, key->modifiers, key->nativeScanCode,
                       key->nativeVirtualKey, key->nativeModifiers, key->text, key->autoRepeat);
    Layer& state = layer();
    ++state.replaying;
    QCoreApplication::sendEvent(widget, &replayed);
    --state.replaying;
}

int virtualKeyOf(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey; // the upper-case letter
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB; // Shift+Tab comes as a key of its own
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    default: return VK_OTHER;
    }
}
