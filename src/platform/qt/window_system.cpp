// Start and end of the windowing system: the Qt application in the classic
// "Windows" style, the event translation and the message box handler.

#include <QApplication>
#include <QStyleFactory>

#include "platform/qt/layer.h"

namespace {
MessageBoxHandler previousBoxHandler = nullptr;
}

HINSTANCE startWindowSystem(int& argc, char** argv, const ResourceLookup& resources) {
    Layer& state = layer();
    if (!state.instance) state.instance = std::make_unique<InstanceObject>();
    state.instance->resources = resources;
    if (state.application) return state.instance.get();
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.application = existing;
    } else {
        state.application = new QApplication(argc, argv);
        state.ownsApplication = true;
    }
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows")))
        QApplication::setStyle(classic);
    // The program ends when its loop takes the quit message, not when a window closes.
    QApplication::setQuitOnLastWindowClosed(false);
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
    state.application = nullptr;
    state.ownsApplication = false;
}
