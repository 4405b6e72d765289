// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes and the beep. A box is a modal dialog of the layer's own, so that
// its keyboard interface and the test seam are those of every dialog: the icon,
// the text, OK (the default button) and, with MB_OKCANCEL, Cancel. Without a
// caption of its own the box reads "Error". The text is never cut: it is broken
// into lines and the box grows to hold them, up to the screen.

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/layer.h"

namespace {

constexpr int BoxTextId = 0xFFFF;
constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int ButtonWidth = 75, ButtonHeight = 23, ButtonGap = 8;
// Room the window manager's frame takes around the box.
constexpr int FrameWidth = 16, FrameHeight = 48;

// The box sends its buttons and keys here as WM_COMMAND with the id in wParam. EndDialog only
// marks the end: runModalLoop in showBox then returns the id given here as the answer. GetDlgItem
// finds a Cancel button only if showBox created one, so its presence decides what Escape means.
LRESULT boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return 1; // the focus goes to OK
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(wParam);
    if (id == IDOK) EndDialog(box, IDOK);
    // Escape in a box with OK alone answers OK.
    if (id == IDCANCEL) EndDialog(box, GetDlgItem(box, IDCANCEL) ? IDCANCEL : IDOK);
    return 1;
}

// A style with none of the three icon bits gives a null pixmap. showBox takes that as "no icon":
// it then reserves no column for it and creates no icon control.
QPixmap iconFor(unsigned style) {
    QStyle::StandardPixmap which;
    if (style & MB_ICONSTOP)
        which = QStyle::SP_MessageBoxCritical;
    else if (style & MB_ICONQUESTION)
        which = QStyle::SP_MessageBoxQuestion;
    else if (style & MB_ICONINFORMATION)
        which = QStyle::SP_MessageBoxInformation;
    else
        return {};
    return QApplication::style()->standardIcon(which).pixmap(IconSize, IconSize);
}

QRect screenArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Where the text goes and how it is broken: as wide as its longest line up to five
// eighths of the screen, as the system's boxes are; a text too tall for that is
// given the screen's whole width, and one too tall even then scrolls.
struct BoxText {
    QStringList lines;
    QSize size;      // of all the lines
    int shownHeight; // of the part in view
};

BoxText layOutText(const QFontMetrics& metrics, const QString& body, int iconColumn) {
    const QRect screen = screenArea();
    const int room = 3 * Margin + ButtonHeight + FrameHeight;
    const int tallest = screen.height() - room;
    const int widest = screen.width() - FrameWidth - 2 * Margin - iconColumn;
    BoxText text;
    for (const int width : {std::min(widest, screen.width() * 5 / 8), widest}) {
        text.lines = textLines(metrics, body, width);
        text.size = QSize(widestLine(metrics, text.lines) + 1,
                          static_cast<int>(text.lines.size()) * metrics.lineSpacing());
        if (text.size.height() <= tallest) break;
    }
    text.shownHeight = std::min(text.size.height(), tallest);
    return text;
}

// KORVA_BOX_LOG names a file that learns each box's layout and the lines it drew, so
// that the tests on a real display can read what the user reads.
void logDrawnBox(HWND box, const QRect& textArea, const QFontMetrics& metrics,
                 const QStringList& lines) {
    const char* path = std::getenv("KORVA_BOX_LOG");
    if (!path || !*path) return;
    std::FILE* log = std::fopen(path, "a");
    if (!log) return;
    const auto escaped = [](QByteArray bytes) {
        return bytes.replace('\\', "\\\\").replace('\n', "\\n").replace('\t', "\\t");
    };
    const DialogData& data = *box->dialog;
    const QSize client = box->client->size();
    std::fprintf(log, "box\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t%d\n", escaped(data.boxCaption).constData(),
                 client.width(), client.height(), textArea.x(), textArea.y(), textArea.width(),
                 textArea.height(), metrics.lineSpacing());
    std::fprintf(log, "text\t%s\n", escaped(data.boxText).constData());
    for (const QString& line : lines)
        std::fprintf(log, "line\t%d\t%s\n", metrics.horizontalAdvance(line),
                     escaped(toProgram(line)).constData());
    std::fputs("end\n", log);
    std::fclose(log);
}

// The text's static, in a scrolling view when it is taller than the screen allows.
void placeText(HWND box, HWND message, const QRect& view, const QSize& whole, int lineSpacing) {
    if (whole.height() <= view.height()) return;
    auto* scroller = new QScrollArea(box->client);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int bar = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    scroller->setGeometry(view.adjusted(0, 0, bar, 0));
    scroller->verticalScrollBar()->setSingleStep(lineSpacing);
    scroller->setWidget(message->widget);
    message->widget->setGeometry(QRect(QPoint(0, 0), whole));
    scroller->show();
}

int showBox(HWND owner, const char* text, const char* caption, unsigned style) {
    const QString body = fromProgram(text);
    const QString title = caption ? fromProgram(caption) : QStringLiteral("Error");
    const QPixmap icon = iconFor(style);
    const bool cancel = (style & MB_OKCANCEL) != 0;

    const QFontMetrics metrics(QApplication::font());
    const int iconColumn = icon.isNull() ? 0 : IconSize + Margin;
    const BoxText laid = layOutText(metrics, body, iconColumn);
    const bool scrolls = laid.shownHeight < laid.size.height();
    const int bar = scrolls ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int buttons = cancel ? 2 * ButtonWidth + ButtonGap : ButtonWidth;
    const int width = std::max(iconColumn + laid.size.width() + bar, buttons) + 2 * Margin;
    const int textTop = Margin + std::max(0, (IconSize - laid.shownHeight) / 2);
    const int bodyHeight = std::max(icon.isNull() ? 0 : IconSize, laid.shownHeight);
    const int height = Margin + bodyHeight + Margin + ButtonHeight + Margin;

    const HWND box = createBareDialog(title, WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE,
                                      QSize(width, height), owner, boxProcedure, true);
    DialogData& data = *box->dialog;
    data.messageBox = true;
    data.boxText = text ? QByteArray(text) : QByteArray();
    data.boxCaption = toProgram(title);
    data.boxHasOwnCaption = caption != nullptr;
    data.boxStyle = style;
    data.defaultId = IDOK;

    constexpr std::uint32_t Visible = WS_CHILD | WS_VISIBLE;
    if (!icon.isNull()) {
        const HWND picture = createControl(box, ControlClass::Static, "", Visible | SS_ICON,
                                           QRect(Margin, Margin, IconSize, IconSize), -1);
        setStaticPixmap(picture, icon);
    }
    const QRect view(Margin + iconColumn, textTop, laid.size.width(), laid.shownHeight);
    const HWND message =
        createControl(box, ControlClass::Static, text, Visible | SS_LEFT, view, BoxTextId);
    message->widget->setFont(QApplication::font());
    placeText(box, message, view, laid.size, metrics.lineSpacing());
    bool logged = false;
    drawStaticAsLines(message, [box, view, metrics, &logged](const QStringList& lines) {
        if (logged || !isAlive(box)) return;
        logged = true;
        logDrawnBox(box, view, metrics, lines);
    });
    const int buttonTop = height - Margin - ButtonHeight;
    int left = (width - buttons) / 2;
    createControl(box, ControlClass::Button, "OK", Visible | BS_DEFPUSHBUTTON | WS_TABSTOP,
                  QRect(left, buttonTop, ButtonWidth, ButtonHeight), IDOK);
    if (cancel) {
        left += ButtonWidth + ButtonGap;
        createControl(box, ControlClass::Button, "Cancel", Visible | BS_PUSHBUTTON | WS_TABSTOP,
                      QRect(left, buttonTop, ButtonWidth, ButtonHeight), IDCANCEL);
    }
    lendFocusToBox(box);
    finishDialogCreation(box, 0);
    const int answer = runModalLoop(box);
    drawStaticAsLines(message, [](const QStringList&) {}); // logged dies with this frame
    if (layer().hooks.boxClosed) layer().hooks.boxClosed(box, answer);
    return answer;
}

} // namespace

bool scrollBoxText(HWND box, int virtualKey) {
    const auto* scroller = isAlive(box) ? box->client->findChild<QScrollArea*>() : nullptr;
    if (!scroller) return false;
    QScrollBar* bar = scroller->verticalScrollBar();
    switch (virtualKey) {
    case VK_UP: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case VK_DOWN: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case VK_PRIOR: bar->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
    case VK_NEXT: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
    case VK_HOME: bar->triggerAction(QAbstractSlider::SliderToMinimum); return true;
    case VK_END: bar->triggerAction(QAbstractSlider::SliderToMaximum); return true;
    default: return false;
    }
}

// Installed by startWindowSystem as the handler of MessageBox.
int qtMessageBox(HWND owner, const char* text, const char* caption, unsigned style) {
    return showBox(owner, text, caption, style);
}

// The kind of beep asked for is ignored: each call gives Qt's one beep and then tells the hook.
void MessageBeep(UINT) {
    QApplication::beep();
    if (layer().hooks.beeped) layer().hooks.beeped();
}
