// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own message queue: posted messages and the keyboard input wait
// here, and GetMessage drains it while it waits on Qt's event loop.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <algorithm>

#include "platform/qt/layer.h"

void wakeLoop() {
    if (auto* dispatcher = QCoreApplication::eventDispatcher()) dispatcher->wakeUp();
}

void queueMessage(const MSG& message) {
    layer().queue.push_back(message);
    wakeLoop();
}

namespace {

bool holdsKey(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

} // namespace

void dropMessagesFor(HWND window) {
    auto& queue = layer().queue;
    for (auto it = queue.begin(); it != queue.end();) {
        if (it->hwnd == window) {
            if (holdsKey(it->message)) forgetHeldKey(it->lParam);
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
}

void collectGraveyard() {
    auto& graveyard = layer().graveyard;
    // A widget may already have gone with a parent deleted before it.
    std::vector<QPointer<QWidget>> widgets;
    widgets.swap(graveyard);
    for (const QPointer<QWidget>& widget : widgets)
        delete widget.data();
}

namespace {

// The innermost modal loop has to return once its dialog has ended, however that
// came about: a click or a notification ends it synchronously, with nothing queued.
bool innermostModalEnded() {
    const Layer& state = layer();
    if (state.modalStack.empty()) return false;
    const HWND top = state.modalStack.back();
    return !isAlive(top) || top->dialog->ended;
}

} // namespace

bool takeMessage(MSG* message, bool wait, bool remove) {
    Layer& state = layer();
    for (;;) {
        // A null message lets the modal loop see that its dialog has ended; what
        // is queued stays for the loop outside.
        if (wait && innermostModalEnded()) {
            *message = MSG{nullptr, WM_NULL, 0, 0};
            return true;
        }
        if (!state.queue.empty()) {
            *message = state.queue.front();
            if (remove) state.queue.pop_front();
            return true;
        }
        // As on the system the program was written for, the quit message comes
        // only when nothing else is waiting.
        if (state.quitPosted) {
            *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(state.quitCode), 0};
            if (remove) state.quitPosted = false;
            return true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!state.queue.empty() || state.quitPosted) continue;
        if (!wait) return false;
        if (state.modalStack.empty() && state.hooks.loopIdle && state.hooks.loopIdle()) continue;
        if (!state.modalStack.empty() && state.hooks.modalWaiting &&
            state.hooks.modalWaiting(state.modalStack.back()))
            continue;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window && !isAlive(window)) return false;
    queueMessage(MSG{window, message, wParam, lParam});
    return true;
}

void PostQuitMessage(int exitCode) {
    Layer& state = layer();
    state.quitPosted = true;
    state.quitCode = exitCode;
    wakeLoop();
}

namespace {

// The modifiers of a key message become those the dialog manager sees.
void noteModifiers(const MSG& message) {
    if (!holdsKey(message.message)) return;
    if (const HeldKey* key = heldKey(message.lParam)) layer().currentModifiers = key->modifiers;
}

} // namespace

bool GetMessage(MSG* message, HWND, UINT, UINT) {
    if (!message) return false;
    // Only the outermost loop deletes widgets of destroyed windows: no handler of
    // theirs can be running then.
    if (layer().modalStack.empty()) collectGraveyard();
    takeMessage(message, true, true);
    noteModifiers(*message);
    return message->message != WM_QUIT;
}

bool PeekMessage(MSG* message, HWND, UINT, UINT, UINT remove) {
    if (!message) return false;
    const bool got = takeMessage(message, false, remove == PM_REMOVE);
    if (got) noteModifiers(*message);
    return got;
}

bool TranslateMessage(const MSG* message) {
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return false;
    const HeldKey* key = heldKey(message->lParam);
    if (!key || key->text.isEmpty()) return false;
    const QChar character = key->text.at(0);
    if (character.unicode() > 0xFF || character.unicode() < 0x20) return false;
    // The character comes next, before anything queued after the key.
    layer().queue.push_front(
        MSG{message->hwnd, message->message == WM_SYSKEYDOWN ? UINT(WM_SYSCHAR) : UINT(WM_CHAR),
            character.unicode(), message->lParam & 0xFFFF});
    return true;
}

LRESULT DispatchMessage(const MSG* message) {
    if (!message || !message->hwnd || message->message == WM_QUIT) return 0;
    const LRESULT result =
        sendToWindow(message->hwnd, message->message, message->wParam, message->lParam);
    if (holdsKey(message->message)) forgetHeldKey(message->lParam);
    return result;
}
