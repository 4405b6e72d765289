// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes and the beep. A box is a modal dialog of the layer's own, so that
// its keyboard interface and the test seam are those of every dialog: the icon,
// the text, OK (the default button) and, with MB_OKCANCEL, Cancel. Without a
// caption of its own the box reads "Error".

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

#include "platform/qt/layer.h"

namespace {

// The text control answers to this id; the icon beside it is created with -1.
constexpr int BoxTextId = 0xFFFF;
constexpr int Margin = 12;
constexpr int IconSize = 32;
constexpr int ButtonWidth = 75, ButtonHeight = 23, ButtonGap = 8;
constexpr int TextWidthLimit = 360;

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

// Measures the text, sizes the dialog around it, fills in the box's data, creates the controls and
// runs the modal loop until boxProcedure, or a hook, ends the dialog. The result is the id passed
// to EndDialog.
int showBox(HWND owner, const char* text, const char* caption, unsigned style) {
    const QString body = fromProgram(text);
    const QString title = caption ? fromProgram(caption) : QStringLiteral("Error");
    const QPixmap icon = iconFor(style);
    const bool cancel = (style & MB_OKCANCEL) != 0;

    const QFontMetrics metrics(QApplication::font());
    const QRect textArea = metrics.boundingRect(QRect(0, 0, TextWidthLimit, 10000),
                                                Qt::TextWordWrap | Qt::AlignLeft, body);
    const int iconColumn = icon.isNull() ? 0 : IconSize + Margin;
    const int buttons = cancel ? 2 * ButtonWidth + ButtonGap : ButtonWidth;
    // The wider of the content and the button row decides. With an icon, a text 100 wide and
    // Cancel, the content takes 32 + 12 + 100 = 144 and the buttons 2 * 75 + 8 = 158, so the box
    // is 158 + 24 = 182 wide.
    const int width = std::max(iconColumn + textArea.width(), buttons) + 2 * Margin;
    const int textTop = Margin + std::max(0, (IconSize - textArea.height()) / 2);
    const int bodyHeight = std::max(icon.isNull() ? 0 : IconSize, textArea.height());
    // With an icon and a text no taller than it, this is 12 + 32 + 12 + 23 + 12 = 91.
    const int height = Margin + bodyHeight + Margin + ButtonHeight + Margin;

    const HWND box = createBareDialog(title, WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE,
                                      QSize(width, height), owner, boxProcedure, true);
    DialogData& data = *box->dialog;
    // The hooks read these fields to record the box and later to find that record again, so they
    // are filled before the loop starts.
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
    const HWND message = createControl(
        box, ControlClass::Static, text, Visible | SS_LEFT | SS_NOPREFIX,
        QRect(Margin + iconColumn, textTop, textArea.width() + 1, textArea.height()), BoxTextId);
    setStaticMnemonics(message, false);
    const int buttonTop = height - Margin - ButtonHeight;
    // The row of buttons is centred as one block. In a box 182 wide with Cancel, OK starts at (182
    // - 158) / 2 = 12 and Cancel at 12 + 75 + 8 = 95.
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
    // The hook still reads the box's text and data, so it needs the handle to be usable after the
    // loop has ended.
    if (layer().hooks.boxClosed) layer().hooks.boxClosed(box, answer);
    return answer;
}

} // namespace

// Installed by startWindowSystem as the handler of MessageBox.
int qtMessageBox(HWND owner, const char* text, const char* caption, unsigned style) {
    return showBox(owner, text, caption, style);
}

// The kind of beep asked for is ignored: each call gives Qt's one beep and then tells the hook.
void MessageBeep(UINT) {
    QApplication::beep();
    if (layer().hooks.beeped) layer().hooks.beeped();
}
