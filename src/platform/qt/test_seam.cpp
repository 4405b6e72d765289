// SPDX-License-Identifier: GPL-3.0-or-later
// The test seam: the layer's hooks filled with scripts and records, and input
// helpers that send real Qt events through QtTest.

#include "platform/qt/test_seam.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <cstdio>
#include <deque>
#include <unordered_set>

#include "platform/qt/layer.h"

namespace {

// What the hooks and the helpers share: tests put scripts in, the layer's loop takes them out
// through the hooks, and records and failures collect until a test reads them.
// stopTestWindowSystem replaces it whole, so nothing passes from one run to the next.
struct Seam {
    std::deque<ModalScript> modalScripts;
    std::deque<IdleScript> idleScripts;
    std::vector<std::string> failures;
    std::vector<ShownBox> boxes;
    // Dialogs that pumpMessages offers each message to while no modal dialog is open.
    std::vector<HWND> offered;
    std::unordered_set<HWND> scripted; // modal dialogs and boxes whose script has run
    // 0 means that no standing answer is set, and a box without a script is a failure.
    int unexpectedBoxAnswer = 0;
    int beeps = 0;
    // Above 0 while an idle script runs; pumpMessages then leaves the queue alone outside modal
    // dialogs.
    int inIdleScript = 0;
};

Seam& seam() {
    static Seam state;
    return state;
}

// Reads the dialog's data without a check, so the handle must belong to a dialog. The name goes
// into the failure texts.
std::string nameOf(HWND dialog) {
    if (dialog->dialog->messageBox)
        return "message box \"" + dialog->dialog->boxText.toStdString() + "\"";
    const DialogTemplate* source = dialog->dialog->source;
    return std::string("dialog ") + (source && source->name ? source->name : "(unnamed)");
}

void modalOpened(HWND dialog) {
    Seam& state = seam();
    const DialogData& data = *dialog->dialog;
    // Other dialogs leave no record. The answer starts as 0, which boxClosed takes to mean "still
    // open".
    if (data.messageBox)
        state.boxes.push_back(ShownBox{dialog->owner, data.boxText.toStdString(),
                                       data.boxCaption.toStdString(), data.boxHasOwnCaption,
                                       data.boxStyle, 0});
}

// The script acts once the dialog's loop waits, as a user does: what it ends
// synchronously (a click, a notification) has to end the loop with nothing queued.
bool modalWaiting(HWND dialog) {
    Seam& state = seam();
    if (!isAlive(dialog) || dialog->dialog->ended) {
        state.failures.push_back("the loop of the ended " + nameOf(dialog) + " went on waiting");
        queueMessage(MSG{nullptr, WM_NULL, 0, 0}); // so that the test goes on
        return true;
    }
    // Entered before the script runs, so that a further wait of the same dialog does not use up a
    // script meant for another. False lets takeMessage go on and wait for Qt's events.
    if (!state.scripted.insert(dialog).second) return false;
    if (state.modalScripts.empty()) {
        // The standing answer serves message boxes only, and only when no script is queued: a
        // script always comes first.
        if (dialog->dialog->messageBox && state.unexpectedBoxAnswer != 0) {
            EndDialog(dialog, state.unexpectedBoxAnswer);
            return true;
        }
        state.failures.push_back("no script for the " + nameOf(dialog));
        // Ending the dialog lets its loop return, so the test fails with a message instead of
        // hanging.
        EndDialog(dialog, -1);
        return true;
    }
    // Taken off the queue before it runs: the script may open another dialog, whose loop then has
    // to find the next script in front.
    const ModalScript script = std::move(state.modalScripts.front());
    state.modalScripts.pop_front();
    script(dialog);
    if (isAlive(dialog) && !dialog->dialog->ended) {
        state.failures.push_back("the script left the " + nameOf(dialog) + " open");
        EndDialog(dialog, -1);
    }
    return true;
}

// takeMessage calls this when no modal dialog is open, the queue is empty and no quit is pending.
// True sends it round again to look at what the script has queued.
bool loopIdle() {
    Seam& state = seam();
    if (!state.idleScripts.empty()) {
        const IdleScript script = std::move(state.idleScripts.front());
        state.idleScripts.pop_front();
        ++state.inIdleScript;
        script();
        --state.inIdleScript;
        return true;
    }
    state.failures.push_back("the message loop waited with no script left");
    // With nothing left to act, no input would ever come; the quit message ends the program's loop
    // and the failure tells why.
    PostQuitMessage(-1);
    return true;
}

void boxClosed(HWND box, int answer) {
    // The search starts with the newest record. If two boxes with the same text are open one over
    // the other, the inner one closes first and has to get its answer in the later record.
    for (auto it = seam().boxes.rbegin(); it != seam().boxes.rend(); ++it)
        if (it->text == box->dialog->boxText.toStdString() && it->answer == 0) {
            it->answer = answer;
            return;
        }
}

// Mouse events have to go to the widget that handles them: the viewport for a list, the control's
// own widget for other controls, and the client area for a window that is no control. The
// coordinates of the mouse helpers count from the corner of that widget.
QWidget* mouseWidgetOf(HWND window) {
    if (!isAlive(window)) return nullptr;
    if (auto* list = qobject_cast<QListWidget*>(window->widget.data())) return list->viewport();
    return window->control ? window->widget.data() : window->client.data();
}

// The layer's focus window comes first, and Qt's focus widget only when that gives none. Focus
// proxies are followed to the end, since a real key would reach the widget behind them.
QWidget* keyWidget() {
    const HWND focus = GetFocus();
    QWidget* widget = nullptr;
    if (focus) widget = focus->control ? focus->widget.data() : focus->client.data();
    if (!widget) widget = QApplication::focusWidget();
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    if (!widget) seam().failures.push_back("a key was pressed with no window to take it");
    return widget;
}

Qt::Key qtKey(Key key) {
    switch (key) {
    case Key::Tab: return Qt::Key_Tab;
    case Key::Enter: return Qt::Key_Return;
    case Key::Escape: return Qt::Key_Escape;
    case Key::Space: return Qt::Key_Space;
    case Key::Backspace: return Qt::Key_Backspace;
    case Key::Delete: return Qt::Key_Delete;
    case Key::Up: return Qt::Key_Up;
    case Key::Down: return Qt::Key_Down;
    case Key::Left: return Qt::Key_Left;
    case Key::Right: return Qt::Key_Right;
    case Key::F9: return Qt::Key_F9;
    case Key::PageUp: return Qt::Key_PageUp;
    case Key::PageDown: return Qt::Key_PageDown;
    case Key::Home: return Qt::Key_Home;
    case Key::End: return Qt::Key_End;
    }
    return Qt::Key_unknown;
}

Qt::KeyboardModifiers qtModifiers(unsigned modifiers) {
    Qt::KeyboardModifiers result;
    if (modifiers & ShiftKey) result |= Qt::ShiftModifier;
    if (modifiers & ControlKey) result |= Qt::ControlModifier;
    if (modifiers & AltKey) result |= Qt::AltModifier;
    return result;
}

// Shift+Tab is a key of its own for Qt, as the keyboard sends it.
Qt::Key withShift(Qt::Key key, unsigned modifiers) {
    return key == Qt::Key_Tab && (modifiers & ShiftKey) ? Qt::Key_Backtab : key;
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    // A move changes no button, so it names none; the buttons held down meanwhile are in buttons.
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The offscreen platform says so each time a window is raised or sized by hints;
// the tests' output is better without it.
QtMessageHandler previousMessageHandler = nullptr;

// Messages with this beginning are dropped. The others go to the handler that was there before or,
// if there was none, to stderr in Qt's own format.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

// ---- start and end

HINSTANCE startTestWindowSystem(const ResourceLookup& resources) {
    // Set only when the environment names no platform, so that a run can still choose one. Qt
    // reads it while the application object is created, hence before startWindowSystem.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static because Qt goes on using argc and argv for as long as the application object lives.
    static int argc = 1;
    static char name[] = "korva-test";
    static char* argv[] = {name, nullptr};
    previousMessageHandler = qInstallMessageHandler(quietMessages);
    const HINSTANCE instance = startWindowSystem(argc, argv, resources);
    // The hooks are set after the start and before any test code, so no dialog of a test opens
    // unseen.
    LayerHooks& hooks = layer().hooks;
    hooks.modalOpened = modalOpened;
    hooks.modalWaiting = modalWaiting;
    hooks.loopIdle = loopIdle;
    hooks.boxClosed = boxClosed;
    hooks.beeped = [] { ++seam().beeps; };
    return instance;
}

void stopTestWindowSystem() {
    // The hooks go first, so that nothing done while stopping runs a script or adds a record.
    layer().hooks = LayerHooks{};
    stopWindowSystem();
    qInstallMessageHandler(previousMessageHandler);
    seam() = Seam{};
}

// ---- scripts and failures

void expectModal(ModalScript script) {
    // Scripts run in the order they were added, one for each modal dialog that starts to wait.
    // Each must end its dialog; one left open is recorded as a failure and closed with -1.
    seam().modalScripts.push_back(std::move(script));
}

void expectIdle(IdleScript script) {
    seam().idleScripts.push_back(std::move(script));
}

int pendingScripts() {
    return static_cast<int>(seam().modalScripts.size() + seam().idleScripts.size());
}

// Hands over the failures and empties both script queues. One recorded failure and two modal
// scripts that never ran give three lines, and pendingScripts is 0 afterwards.
std::vector<std::string> takeSeamFailures() {
    Seam& state = seam();
    std::vector<std::string> failures;
    failures.swap(state.failures);
    for (size_t i = 0; i < state.modalScripts.size(); ++i)
        failures.push_back("a modal script was never run");
    for (size_t i = 0; i < state.idleScripts.size(); ++i)
        failures.push_back("an idle script was never run");
    state.modalScripts.clear();
    state.idleScripts.clear();
    return failures;
}

// Stays in force until it is changed; 0 makes an unexpected box a failure again.
void answerUnexpectedBoxes(int answer) {
    seam().unexpectedBoxAnswer = answer;
}

// ---- message boxes

const std::vector<ShownBox>& shownBoxes() {
    // A reference to the live list: the next box to open can move its elements, so a test should
    // copy a record it wants to keep.
    return seam().boxes;
}

void forgetShownBoxes() {
    seam().boxes.clear();
}

bool isMessageBox(HWND window) {
    return isDialog(window) && window->dialog->messageBox;
}

int beeps() {
    return seam().beeps;
}

// ---- input

void click(HWND control) {
    if (QWidget* widget = mouseWidgetOf(control)) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        // Qt's event only puts work into the program's queue or calls its handlers; pumping lets
        // what follows from it happen before the test looks.
        pumpMessages();
    }
}

void click(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    if (!control) seam().failures.push_back("no control " + std::to_string(id) + " to click");
    click(control);
}

// The full sequence a user's double click produces. The program's messages are pumped once, after
// the last release.
void doubleClick(HWND control) {
    QWidget* widget = mouseWidgetOf(control);
    if (!widget) return;
    const QPoint centre = widget->rect().center();
    QTest::mousePress(widget, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, centre);
    pumpMessages();
}

void clickAt(HWND window, int x, int y) {
    if (QWidget* widget = mouseWidgetOf(window)) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(x, y));
        pumpMessages();
    }
}

void pressMouse(HWND window, int x, int y) {
    if (QWidget* widget = mouseWidgetOf(window)) {
        QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(x, y));
        pumpMessages();
    }
}

// The left button counts as held, so this belongs between pressMouse and releaseMouse. On a scroll
// bar's thumb the three together make a drag.
void moveMouse(HWND window, int x, int y) {
    if (QWidget* widget = mouseWidgetOf(window)) {
        sendMouse(widget, QEvent::MouseMove, QPoint(x, y), Qt::LeftButton);
        pumpMessages();
    }
}

void releaseMouse(HWND window, int x, int y) {
    if (QWidget* widget = mouseWidgetOf(window)) {
        QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(x, y));
        pumpMessages();
    }
}

// Press and release are both sent before the queue is pumped. To look at the state while the key
// is held, use keyDown and keyUp, which pump after each half.
void pressKey(Key key, unsigned modifiers) {
    if (QWidget* widget = keyWidget()) {
        QTest::keyClick(widget, withShift(qtKey(key), modifiers), qtModifiers(modifiers));
        pumpMessages();
    }
}

void keyDown(Key key, unsigned modifiers) {
    if (QWidget* widget = keyWidget()) {
        QTest::keyPress(widget, withShift(qtKey(key), modifiers), qtModifiers(modifiers));
        pumpMessages();
    }
}

void keyUp(Key key, unsigned modifiers) {
    // The focus is looked up again, so if the press moved it, the release goes to the window that
    // has it now.
    if (QWidget* widget = keyWidget()) {
        QTest::keyRelease(widget, withShift(qtKey(key), modifiers), qtModifiers(modifiers));
        pumpMessages();
    }
}

void typeText(const char* text, unsigned modifiers) {
    for (const char* p = text; p && *p; ++p)
        if (QWidget* widget = keyWidget()) {
            QTest::keyClick(widget, *p, qtModifiers(modifiers));
            pumpMessages();
        }
}

void typeInto(HWND dialog, int id, const char* text) {
    const HWND field = GetDlgItem(dialog, id);
    if (!field) {
        seam().failures.push_back("no field " + std::to_string(id) + " to type into");
        return;
    }
    // The click brings the focus to the field, and Ctrl+A then selects what is there, so that the
    // first character typed replaces it. With an empty text nothing is typed, and the old content
    // stays, selected.
    click(field);
    if (QWidget* widget = keyWidget()) {
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        pumpMessages();
    }
    typeText(text);
}

void chooseLine(HWND listOrCombo, int index) {
    if (!isAlive(listOrCombo)) return;
    if (auto* list = qobject_cast<QListWidget*>(listOrCombo->widget.data())) {
        if (index < 0 || index >= list->count()) return;
        // The line must lie inside the viewport, or the click at its rectangle would miss the
        // list.
        list->scrollToItem(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(index)).center());
    } else if (auto* combo = qobject_cast<QComboBox*>(listOrCombo->widget.data())) {
        if (index < 0 || index >= combo->count()) return;
        // A click into the edit part gives the box the focus; Alt+Down opens the list.
        if (QLineEdit* edit = combo->lineEdit()) {
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
            pumpMessages();
            QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
            pumpMessages();
        } else {
            combo->showPopup();
        }
        // Without this check the click below would go to a hidden list and the test would go on
        // with the old choice.
        if (!combo->view()->isVisible()) {
            seam().failures.push_back("the combo box's list did not open");
            return;
        }
        QAbstractItemView* view = combo->view();
        // The row has to be asked for in the column the combo box shows and under the view's root,
        // or visualRect would not give the visible line.
        const QModelIndex line =
            view->model()->index(index, combo->modelColumn(), view->rootIndex());
        view->scrollTo(line);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(line).center());
    }
    pumpMessages();
}

void doubleClickLine(HWND list, int index) {
    auto* widget = isAlive(list) ? qobject_cast<QListWidget*>(list->widget.data()) : nullptr;
    if (!widget || index < 0 || index >= widget->count()) return;
    widget->scrollToItem(widget->item(index));
    QWidget* area = widget->viewport();
    const QPoint centre = widget->visualItemRect(widget->item(index)).center();
    QTest::mousePress(area, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(area, Qt::LeftButton, {}, centre);
    QTest::mouseDClick(area, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(area, Qt::LeftButton, {}, centre);
    pumpMessages();
}

// Triggers the action directly, without opening a menu. The command number is the action's data.
// An action with no data would convert to 0 and match command 0, hence the test for valid data
// first.
bool chooseMenuCommand(HWND window, int command) {
    auto* frame = isAlive(window) ? qobject_cast<QMainWindow*>(window->widget.data()) : nullptr;
    if (!frame) return false;
    for (QAction* action : frame->findChildren<QAction*>())
        if (action->data().isValid() && action->data().toInt() == command) {
            action->trigger();
            pumpMessages();
            return true;
        }
    return false;
}

// ---- what the user sees

COLORREF pixelAt(HWND window, int x, int y) {
    if (!isAlive(window)) return 0;
    QWidget* widget = window->control ? window->widget.data() : window->client.data();
    // Draws the widget into an image, so the colour is the one its paint code gives at present. A
    // point outside, or a window that is gone, gives 0, which cannot be told from black.
    const QImage image = widget->grab().toImage();
    if (!image.valid(x, y)) return 0;
    const QColor colour = image.pixelColor(x, y);
    return RGB(colour.red(), colour.green(), colour.blue());
}

std::string helpShown() {
    return helpViewerSource().toStdString();
}

// ---- scroll bars

bool scrollPartCentre(HWND scrollBar, ScrollPart part, int* x, int* y) {
    // The number of the part is the one partRect takes. A part that is not there, such as the
    // thumb of a bar without a range, gives false and leaves x and y untouched.
    const QRect area = scrollBarPartRect(scrollBar, static_cast<int>(part));
    if (area.isEmpty()) return false;
    *x = area.center().x();
    *y = area.center().y();
    return true;
}

// ---- the loop

void offerMessagesTo(std::vector<HWND> dialogs) {
    seam().offered = std::move(dialogs);
}

// Plays the part of the program's loop for the tests: Qt's events first, then the queue until it
// is empty. With a modal dialog open, each message goes to that dialog first; otherwise to the
// offered dialogs, and only then to translation and dispatch.
void pumpMessages() {
    QCoreApplication::processEvents();
    Layer& state = layer();
    while (!state.queue.empty()) {
        MSG message;
        if (!state.modalStack.empty()) {
            const HWND top = state.modalStack.back();
            // Checked before each message, since PeekMessage does not look whether the dialog has
            // ended and would take messages that belong to the loop outside.
            if (!isAlive(top) || top->dialog->ended) return; // the rest is for the loop outside
            PeekMessage(&message, nullptr, 0, 0, PM_REMOVE);
            if (!IsDialogMessage(top, &message)) {
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        } else {
            if (seam().inIdleScript) return; // the program's loop takes them
            PeekMessage(&message, nullptr, 0, 0, PM_REMOVE);
            bool taken = false;
            // The dialogs are asked in the order they were given, and after the first that takes
            // the message no other is asked.
            for (HWND dialog : seam().offered)
                if (!taken && isAlive(dialog) && IsDialogMessage(dialog, &message)) taken = true;
            if (!taken) {
                // A character made from a key goes to the front of the queue, so the next round
                // delivers it before anything else.
                TranslateMessage(&message);
                DispatchMessage(&message);
            }
        }
        // Handlers may have caused new Qt events, which can queue further messages; they are
        // fetched before the loop tests for an empty queue.
        QCoreApplication::processEvents();
    }
}
