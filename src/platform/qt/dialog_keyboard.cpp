// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard interface of a dialog, applied by IsDialogMessage to the messages
// the program's loop offers it: Tab and Shift+Tab among the tab stops (never
// leaving the dialog), the arrows among its controls, mnemonics, Enter and Escape.

#include "platform/qt/layer.h"

namespace {

bool canTakeFocus(HWND control) {
    return isAlive(control) && control->control && control->control->takesFocus(control);
}

bool isTabStop(HWND control) {
    return (control->style & WS_TABSTOP) && canTakeFocus(control);
}

// The child of dialog that is, or holds, the window.
HWND childHolding(HWND dialog, HWND window) {
    for (; window && window->parent; window = window->parent)
        if (window->parent == dialog) return window;
    return nullptr;
}

template <typename Test> HWND nextChild(HWND dialog, HWND from, bool forward, Test test) {
    const auto& children = dialog->children;
    const int count = static_cast<int>(children.size());
    if (count == 0) return nullptr;
    int start = forward ? -1 : count;
    for (int i = 0; i < count; ++i)
        if (children[i] == from) start = i;
    for (int step = 1; step <= count; ++step) {
        const int index = ((start + (forward ? step : -step)) % count + count) % count;
        if (test(children[index])) return children[index];
    }
    return nullptr;
}

// The character after the first single '&', upper case; 0 when there is none.
QChar mnemonicOf(const QString& text) {
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

bool hasMnemonic(HWND control, QChar key) {
    if (!isAlive(control) || !control->control) return false;
    if (control->kind == WindowKind::Static) {
        if ((control->style & (SS_NOPREFIX | SS_ICON)) || !staticShowsMnemonics(control))
            return false;
    } else if (control->kind != WindowKind::Button || !canTakeFocus(control)) {
        return false;
    }
    return mnemonicOf(control->control->controlText()) == key;
}

void sendCommand(HWND dialog, int id) {
    const int control = GetDlgItem(dialog, id) ? id : 0;
    sendToWindow(dialog, WM_COMMAND, static_cast<WPARAM>(id & 0xFFFF),
                 makeLParam(control, BN_CLICKED));
}

// A mnemonic of a label focuses the control after it; that of a push button
// presses it, taking the focus first as a click does.
bool chooseMnemonic(HWND dialog, HWND focus, QChar key) {
    const HWND owner = nextChild(dialog, childHolding(dialog, focus), true,
                                 [key](HWND child) { return hasMnemonic(child, key); });
    if (!owner) return false;
    if (owner->kind == WindowKind::Button) {
        moveFocus(owner, FocusCause::Click);
        if (isAlive(owner) && (owner->style & BS_AUTOCHECKBOX))
            SendMessage(owner, BM_SETCHECK, SendMessage(owner, BM_GETCHECK, 0, 0) == 0 ? 1 : 0, 0);
        if (isAlive(owner)) notifyParent(owner, BN_CLICKED);
        return true;
    }
    if (const HWND target = nextChild(dialog, owner, true, canTakeFocus))
        focusControlByKeyboard(target);
    return true;
}

int enterCommand(HWND dialog, HWND focus) {
    if (isAlive(focus) && focus->kind == WindowKind::Button && focus->parent == dialog &&
        !(focus->style & BS_AUTOCHECKBOX))
        return focus->id; // a focused push button stands in for the default one
    const int defaultId = dialog->dialog->defaultId;
    return defaultId != 0 ? defaultId : IDOK;
}

// True when the key was the dialog's, not the focused control's.
bool dialogKey(HWND dialog, const MSG& message) {
    const HeldKey* key = heldKey(message.lParam);
    const Qt::KeyboardModifiers modifiers = key ? key->modifiers : Qt::NoModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    const HWND focus = isWithin(layer().focus, dialog) ? layer().focus : nullptr;
    const ControlBehaviour* behaviour = focus ? focus->control : nullptr;
    const int virtualKey = static_cast<int>(message.wParam);
    if (dialog->dialog->messageBox && scrollBoxText(dialog, virtualKey)) return true;

    switch (virtualKey) {
    case VK_TAB:
        if (control || alt) return false;
        if (const HWND next = nextTabStop(dialog, focus, !shift)) focusControlByKeyboard(next);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (behaviour && behaviour->wantsArrows()) return false;
        const bool forward = virtualKey == VK_RIGHT || virtualKey == VK_DOWN;
        if (const HWND next = nextChild(dialog, childHolding(dialog, focus), forward, canTakeFocus))
            focusControlByKeyboard(next);
        return true;
    }
    case VK_RETURN: {
        const int id = enterCommand(dialog, focus);
        const HWND button = GetDlgItem(dialog, id);
        if (button && !IsWindowEnabled(button))
            MessageBeep(0);
        else
            sendCommand(dialog, id);
        return true;
    }
    case VK_ESCAPE: sendCommand(dialog, IDCANCEL); return true;
    default: break;
    }
    if (control || !key) return false;
    QChar character = key->text.isEmpty() ? QChar() : key->text.at(0);
    if (character.isNull() && virtualKey < 0x100 && QChar(virtualKey).isLetterOrNumber())
        character = QChar(virtualKey);
    if (character.isNull() || !character.isPrint() || character.isSpace()) return false;
    // Without Alt a letter chooses a mnemonic only when the focused control does not type it.
    if (!alt && behaviour && behaviour->wantsChars()) return false;
    return chooseMnemonic(dialog, focus, character.toUpper());
}

} // namespace

HWND nextTabStop(HWND dialog, HWND from, bool forward) {
    if (!isDialog(dialog)) return nullptr;
    return nextChild(dialog, childHolding(dialog, from), forward, isTabStop);
}

void focusControlByKeyboard(HWND control) {
    moveFocus(control, FocusCause::Program);
    if (isAlive(control) && control->kind == WindowKind::Edit && layer().focus == control)
        sendToWindow(control, EM_SETSEL, 0, makeLParam(0, -1));
}

bool IsDialogMessage(HWND dialog, MSG* message) {
    if (!message || !isDialog(dialog) || !isAlive(message->hwnd) ||
        !isWithin(message->hwnd, dialog))
        return false;
    if ((message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN) &&
        (sendToWindow(dialog, WM_DIALOGKEY, message->wParam, message->lParam) ||
         dialogKey(dialog, *message))) {
        forgetHeldKey(message->lParam);
        return true;
    }
    TranslateMessage(message);
    DispatchMessage(message);
    return true;
}
