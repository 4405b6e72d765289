// SPDX-License-Identifier: GPL-3.0-or-later
// Start and end of the windowing system: the Qt application in the classic
// "Windows" style, the event translation and the message box handler.

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "platform/qt/layer.h"

namespace {

MessageBoxHandler previousBoxHandler = nullptr;

// While the application starts, Qt's notes wait: a display it cannot reach gives one
// line of ours instead of Qt's lines and its abort.
QtMessageHandler previousMessageHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>>* heldMessages = nullptr;
const char* programName = "korva";

void holdStartupMessages(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type == QtFatalMsg) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "%s: cannot open a window on the display \"%s\": set DISPLAY to a running "
                     "X server, or QT_QPA_PLATFORM (offscreen needs no display)\n",
                     programName, display ? display : "");
        _exit(1);
    }
    heldMessages->emplace_back(type, qFormatLogMessage(type, context, message));
}

void releaseStartupMessages() {
    qInstallMessageHandler(previousMessageHandler);
    for (const auto& [type, text] : *heldMessages) {
        if (previousMessageHandler)
            previousMessageHandler(type, QMessageLogContext(), text);
        else
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    delete heldMessages;
    heldMessages = nullptr;
}

bool platformChosen(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) return true;
    return false;
}

} // namespace

const char* missingDisplay(int argc, char** argv) {
    if (platformChosen(argc, argv) || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return nullptr;
    return "no display to open a window on: set DISPLAY (an X server) or WAYLAND_DISPLAY, "
           "or QT_QPA_PLATFORM (offscreen needs no display)";
}

HINSTANCE startWindowSystem(int& argc, char** argv, const ResourceLookup& resources) {
    Layer& state = layer();
    if (!state.instance) state.instance = std::make_unique<InstanceObject>();
    state.instance->resources = resources;
    if (state.application) return state.instance.get();
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.application = existing;
    } else {
        if (argc > 0 && argv[0]) {
            const char* slash = std::strrchr(argv[0], '/');
            programName = slash ? slash + 1 : argv[0];
        }
        heldMessages = new std::vector<std::pair<QtMsgType, QString>>;
        previousMessageHandler = qInstallMessageHandler(holdStartupMessages);
        state.application = new QApplication(argc, argv);
        releaseStartupMessages();
        state.ownsApplication = true;
    }
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    // The program ends when its loop takes the quit message, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setDesktopFileName(QStringLiteral("io.github.korva_editor.korva"));
    installEventTranslation();
    previousBoxHandler = setMessageBoxHandler(qtMessageBox);
    return state.instance.get();
}

void stopWindowSystem() {
    Layer& state = layer();
    if (!state.application) return;
    setMessageBoxHandler(previousBoxHandler);
    std::vector<HWND> windows;
    for (const WindowObject* window : state.live)
        if (!window->parent) windows.push_back(const_cast<HWND>(window));
    ++state.destroying; // what is left goes without messages: the program has ended
    for (HWND window : windows)
        if (window->widget) state.graveyard.push_back(window->widget);
    state.live.clear();
    state.windowOfWidget.clear();
    collectGraveyard();
    --state.destroying;
    delete state.helpViewer.data();
    state.records.clear();
    for (const BrushObject* brush : state.brushes)
        delete brush;
    state.brushes.clear();
    for (const BitmapObject* bitmap : state.bitmaps)
        delete bitmap;
    state.bitmaps.clear();
    state.icons.clear();
    state.queue.clear();
    state.heldKeys.clear();
    state.focus = nullptr;
    state.modalStack.clear();
    if (state.translator) QCoreApplication::instance()->removeEventFilter(state.translator.get());
    state.translator.reset();
    if (state.ownsApplication) delete state.application;
    // The next start finds the layer as the first did: no class, queue, hook or count left.
    state = Layer{};
}
