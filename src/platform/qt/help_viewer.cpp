// SPDX-License-Identifier: GPL-3.0-or-later
// WinHelp: the help document (HTML) in a simple viewer window of its own, opened
// at its index. One viewer serves every request; HELP_QUIT closes it.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextBrowser>
#include <QUrl>

#include "platform/file_system.h"
#include "platform/qt/layer.h"

namespace {

// The file of that name in the directory, whatever the case of either.
QString findIn(const QString& directory, const QString& name) {
    const QDir folder(directory);
    if (folder.exists(name)) return folder.absoluteFilePath(name);
    const QStringList entries = folder.entryList(QDir::Files);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder.absoluteFilePath(entry);
    return {};
}

QString locate(const char* helpFile) {
    const QString name = QString::fromLocal8Bit(helpFile ? helpFile : "");
    if (name.isEmpty()) return {};
    if (QFileInfo(name).isAbsolute()) return QFileInfo::exists(name) ? name : QString();
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString beside = findIn(programFolder, name);
    if (!beside.isEmpty()) return beside;
    // Installed, the document lives in the data folder, found from the program's own.
    const QString installed =
        findIn(programFolder + QStringLiteral("/" KORVA_DATA_FROM_BINARY), name);
    if (!installed.isEmpty()) return installed;
    return findIn(QString::fromStdString(fileSystem().currentDirectory()), name);
}

QTextBrowser* viewer() {
    Layer& state = layer();
    if (!state.helpViewer) {
        auto* browser = new QTextBrowser;
        browser->setWindowTitle(QStringLiteral("KORVA Help"));
        browser->setOpenLinks(true);
        browser->resize(640, 480);
        state.helpViewer = browser;
    }
    return static_cast<QTextBrowser*>(state.helpViewer.data());
}

} // namespace

bool WinHelp(HWND, const char* helpFile, UINT command, unsigned long) {
    Layer& state = layer();
    if (command == HELP_QUIT) {
        if (state.helpViewer) state.helpViewer->hide();
        return true;
    }
    QTextBrowser* browser = viewer();
    const QString path = locate(helpFile);
    if (path.isEmpty()) {
        browser->setHtml(
            QStringLiteral("<p>The help file %1 was found neither beside the program nor in its "
                           "data folder.</p>")
                .arg(QString::fromLocal8Bit(helpFile ? helpFile : "").toHtmlEscaped()));
    } else {
        browser->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
        browser->scrollToAnchor(QStringLiteral("index"));
    }
    browser->show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) browser->raise();
    browser->activateWindow();
    return !path.isEmpty();
}

// What the viewer shows, for the test seam: the document's path, empty when none.
QString helpViewerSource() {
    const Layer& state = layer();
    if (!state.helpViewer || !state.helpViewer->isVisible()) return {};
    const auto* browser = static_cast<const QTextBrowser*>(state.helpViewer.data());
    return browser->source().toLocalFile();
}
