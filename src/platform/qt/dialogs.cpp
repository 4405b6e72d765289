// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs from templates: the dialog window and its frame, dialog units, the
// dialog manager's default handling, modal loops, DialogBox, CreateDialog and
// EndDialog.
//
// Contents
//   fonts and dialog units
//   the dialog window
//   creation
//   the dialog procedure and its defaults
//   modal loop and the public operations

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "platform/qt/layer.h"

// ---- fonts and dialog units

namespace {

int mulDiv(int value, int multiplier, int divisor) {
    const long long product = static_cast<long long>(value) * multiplier;
    return static_cast<int>((product + (product >= 0 ? divisor / 2 : -divisor / 2)) / divisor);
}

QFont systemFont() {
    QFont font = QApplication::font();
    font.setPixelSize(12);
    return font;
}

// "Helv" was the system's small sans serif, drawn with 6 x 13 base units. Its layouts
// give a 12-character name, an 8.3 file name beside a scroll bar and a tone line of 32
// characters no room to spare, and our sans serifs are wider: a fixed-pitch face takes
// its place, in which every name of n characters is as wide as any other, so that what
// fits for WWWWWWWWWWWW fits for all; the tone lines' columns line up as their format
// means them to.
constexpr int HelvPixelsPerPoint3 = 4; // 96 dpi: a point is 4/3 of a pixel

QFont fixedPitchFont(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("Nimbus Mono PS")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixels);
    return font;
}

QFont helvFont(int points) {
    return fixedPitchFont((points * HelvPixelsPerPoint3 + 1) / 3);
}

QFont templateFont(const DialogTemplate* dialog) {
    if (!dialog || !dialog->fontName) return systemFont();
    const int points = dialog->pointSize > 0 ? dialog->pointSize : 8;
    if (qstricmp(dialog->fontName, "Helv") == 0) return helvFont(points);
    QFont font;
    font.setFamily(QString::fromLatin1(dialog->fontName));
    font.setPointSize(points);
    return font;
}

// The panels rely on 2 pixels a unit for the system font: its base units are fixed
// at 8 x 16. A fixed-pitch font's horizontal unit is its cell and a third, standing
// for the average letter of the proportional face the layouts were drawn for, whose
// widest letters were about a third wider than its average; other fonts give theirs
// from their average letter. The vertical unit is the line height.
void baseUnitsOf(const DialogTemplate* dialog, const QFont& font, int* baseX, int* baseY) {
    if (!dialog || !dialog->fontName) {
        *baseX = 8;
        *baseY = 16;
        return;
    }
    const QFontMetrics metrics(font);
    *baseY = std::max(1, metrics.height());
    if (QFontInfo(font).fixedPitch()) {
        const int cell = metrics.horizontalAdvance(QStringLiteral("WWWWWWWWWWWW"));
        *baseX = std::max(1, (cell * 4 + 12 * 3 - 1) / (12 * 3)); // ceil(cell * 4/3 / 12)
        return;
    }
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    *baseX = std::max(1, (letters / 26 + 1) / 2);
}

} // namespace

// The panels' labels keep the system font's proportional face, which their layouts
// fit; a 12-character name in it would not fit the fields and texts that show it.
QFont namesFont(const QFont& font) {
    if (QFontInfo(font).fixedPitch()) return font;
    return fixedPitchFont(QFontInfo(font).pixelSize());
}

namespace {

QRect toPixels(int x, int y, int width, int height, int baseX, int baseY) {
    return {mulDiv(x, baseX, 4), mulDiv(y, baseY, 8), mulDiv(width, baseX, 4),
            mulDiv(height, baseY, 8)};
}

// ---- the dialog window

class DialogClient final : public QWidget {
  public:
    DialogClient(HWND self, QWidget* parent) : QWidget(parent), self_(self) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!isAlive(self_)) return;
        const ColourAnswer colours = askColours(self_, CTLCOLOR_DLG);
        QPainter painter(this);
        painter.fillRect(rect(), colours.handled ? colours.brush : palette().window());
    }

  private:
    HWND self_;
};

// The outer window. Without a title bar the window system draws nothing around it,
// so the dialog frame or border is drawn here, around the client area.
class DialogWindow final : public QWidget {
  public:
    DialogWindow(QWidget* owner, Qt::WindowFlags flags, int border)
        : QWidget(owner, flags), border_(border) {}
    void setClient(QWidget* client) { client_ = client; }
    int border() const { return border_; }

  protected:
    void resizeEvent(QResizeEvent*) override {
        if (client_)
            client_->setGeometry(border_, border_, std::max(0, width() - 2 * border_),
                                 std::max(0, height() - 2 * border_));
    }
    void paintEvent(QPaintEvent*) override {
        if (border_ == 0) return;
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (border_ > 1) {
            const QRect band = rect().adjusted(1, 1, -1, -1);
            painter.fillRect(band, palette().button());
            painter.drawRect(rect().adjusted(border_ - 1, border_ - 1, -border_, -border_));
        }
    }

  private:
    int border_;
    QWidget* client_ = nullptr;
};

int borderFor(std::uint32_t style) {
    if (style & WS_CAPTION) return 0; // the window system's frame
    if (style & (WS_DLGFRAME | DS_MODALFRAME | WS_THICKFRAME)) return 4;
    if (style & WS_BORDER) return 1;
    return 0;
}

Qt::WindowFlags flagsFor(std::uint32_t style, bool modal) {
    Qt::WindowFlags flags = modal ? Qt::Dialog : Qt::Tool;
    if (style & WS_CAPTION) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    return flags;
}

HWND makeDialog(const QString& caption, std::uint32_t style, QSize clientSize, QPoint position,
                HWND owner, DLGPROC procedure, bool modal, const QFont& font) {
    owner = isAlive(owner) ? topLevelOf(owner) : nullptr;
    const HWND self = newWindow(WindowKind::Dialog, nullptr, 0, style);
    self->owner = owner;
    self->dialog = std::make_unique<DialogData>();
    self->dialog->procedure = procedure;
    self->dialog->modal = modal;
    self->dialog->focusBefore = layer().focus;

    const int border = borderFor(style);
    auto* window = new DialogWindow(topLevelWidget(owner), flagsFor(style, modal), border);
    auto* client = new DialogClient(self, window);
    window->setClient(client);
    window->setFont(font);
    setProgramTitle(window, caption);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (modal) window->setWindowModality(Qt::ApplicationModal);
    const QSize outer = clientSize + QSize(2 * border, 2 * border);
    window->move(position);
    if (style & WS_THICKFRAME)
        window->resize(outer);
    else
        window->setFixedSize(outer);
    client->setGeometry(border, border, clientSize.width(), clientSize.height());
    attachWidget(self, window, client);
    return self;
}

} // namespace

bool isDialog(HWND window) {
    return isAlive(window) && window->kind == WindowKind::Dialog;
}

// ---- creation

HWND createDialogWindow(const DialogTemplate* dialog, HWND owner, DLGPROC procedure, LPARAM,
                        bool modal) {
    if (!dialog) return nullptr;
    const QFont font = templateFont(dialog);
    int baseX = 8, baseY = 16;
    baseUnitsOf(dialog, font, &baseX, &baseY);
    const QRect place = toPixels(dialog->x, dialog->y, dialog->width, dialog->height, baseX, baseY);
    // Placed relative to the owner's client area, as an owned dialog is.
    const HWND top = isAlive(owner) ? topLevelOf(owner) : nullptr;
    const QPoint position = (top ? clientOrigin(top) : QPoint()) + place.topLeft();
    const HWND self = makeDialog(fromProgram(dialog->caption), dialog->style, place.size(),
                                 position, owner, procedure, modal, font);
    self->dialog->source = dialog;
    self->dialog->baseX = baseX;
    self->dialog->baseY = baseY;
    for (int i = 0; i < dialog->controlCount; ++i) {
        const ControlTemplate& control = dialog->controls[i];
        const QRect pixels =
            toPixels(control.x, control.y, control.width, control.height, baseX, baseY);
        createControl(self, control.controlClass, control.text, control.style, pixels, control.id);
        if ((control.style & BS_DEFPUSHBUTTON) && self->dialog->defaultId == 0)
            self->dialog->defaultId = control.id;
    }
    return self;
}

HWND createBareDialog(const QString& caption, std::uint32_t style, QSize clientSize, HWND owner,
                      DLGPROC procedure, bool modal) {
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 800, 600);
    const QPoint position =
        screen.center() - QPoint(clientSize.width() / 2, clientSize.height() / 2);
    return makeDialog(caption, style, clientSize, position, owner, procedure, modal,
                      QApplication::font());
}

void finishDialogCreation(HWND dialog, LPARAM parameter) {
    // A dialog hears of its moves only after it has been made.
    dialog->reportedPosition = clientOrigin(dialog);
    dialog->reportedSize = dialog->client->size();
    const HWND first = nextTabStop(dialog, nullptr, true);
    const LRESULT focusFirst =
        sendToWindow(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), parameter);
    if (!isAlive(dialog)) return;
    if (focusFirst) {
        if (first)
            focusControlByKeyboard(first);
        else
            moveFocus(dialog, FocusCause::Program);
    }
    if (!isAlive(dialog) || dialog->dialog->ended) return;
    if ((dialog->style & WS_VISIBLE) || dialog->dialog->modal) {
        dialog->style |= WS_VISIBLE;
        dialog->widget->show();
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) dialog->widget->raise();
        const Layer& state = layer();
        if (isWithin(state.focus, dialog)) moveFocus(state.focus, FocusCause::Program);
    }
}

// ---- the dialog procedure and its defaults

LRESULT dialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const DLGPROC procedure = dialog->dialog->procedure;
    const LRESULT answer = procedure ? procedure(dialog, message, wParam, lParam) : 0;
    if (answer || !isAlive(dialog)) return answer;
    switch (message) {
    case WM_CLOSE: {
        // The window's close command asks for command 2; only the procedure ends the dialog.
        const int cancel = GetDlgItem(dialog, IDCANCEL) ? IDCANCEL : 0;
        sendToWindow(dialog, WM_COMMAND, IDCANCEL, makeLParam(cancel, BN_CLICKED));
        return 0;
    }
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_SETREDRAW: return DefWindowProc(dialog, message, wParam, lParam);
    default: return 0;
    }
}

// ---- modal loop and the public operations

int runModalLoop(HWND dialog) {
    Layer& state = layer();
    state.modalStack.push_back(dialog);
    ++state.modalRuns;
    if (isAlive(dialog) && !dialog->dialog->ended && state.hooks.modalOpened)
        state.hooks.modalOpened(dialog);
    while (isAlive(dialog) && !dialog->dialog->ended) {
        MSG message;
        if (!GetMessage(&message, nullptr, 0, 0)) {
            // The quit message ends the dialog and goes on to the loop outside.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (!IsDialogMessage(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
    state.modalStack.erase(std::remove(state.modalStack.begin(), state.modalStack.end(), dialog),
                           state.modalStack.end());
    const int result = dialog->dialog->result;
    if (isAlive(dialog)) {
        // The focus goes first, so that the window system has no window to fall back on.
        giveFocusBack(dialog);
        if (dialog->widget) dialog->widget->hide();
        DestroyWindow(dialog);
    }
    return result;
}

int DialogBoxIndirect(HINSTANCE, const DialogTemplate* dialog, HWND owner, DLGPROC procedure) {
    if (!dialog) return -1;
    const HWND self = createDialogWindow(dialog, owner, procedure, 0, true);
    finishDialogCreation(self, 0);
    return runModalLoop(self);
}

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure) {
    const InstanceObject* source = instance ? instance : layer().instance.get();
    const DialogTemplate* dialog =
        source && source->resources.dialog ? source->resources.dialog(templateName) : nullptr;
    return DialogBoxIndirect(instance, dialog, owner, procedure);
}

HWND CreateDialogIndirect(HINSTANCE, const DialogTemplate* dialog, HWND owner, DLGPROC procedure) {
    if (!dialog) return nullptr;
    const HWND self = createDialogWindow(dialog, owner, procedure, 0, false);
    finishDialogCreation(self, 0);
    return isAlive(self) ? self : nullptr;
}

HWND CreateDialog(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure) {
    const InstanceObject* source = instance ? instance : layer().instance.get();
    const DialogTemplate* dialog =
        source && source->resources.dialog ? source->resources.dialog(templateName) : nullptr;
    return CreateDialogIndirect(instance, dialog, owner, procedure);
}

bool EndDialog(HWND dialog, int result) {
    if (!isDialog(dialog)) return false;
    dialog->dialog->ended = true;
    dialog->dialog->result = result;
    if (!dialog->dialog->modal && dialog->widget) dialog->widget->hide();
    wakeLoop();
    return true;
}

void MapDialogRect(HWND dialog, RECT* rect) {
    if (!rect || !isDialog(dialog)) return;
    const int baseX = dialog->dialog->baseX, baseY = dialog->dialog->baseY;
    *rect = {mulDiv(rect->left, baseX, 4), mulDiv(rect->top, baseY, 8),
             mulDiv(rect->right, baseX, 4), mulDiv(rect->bottom, baseY, 8)};
}
