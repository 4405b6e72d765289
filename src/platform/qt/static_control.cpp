// SPDX-License-Identifier: GPL-3.0-or-later
// The "static" class: a label (left or centred, word-wrapped, with an underlined
// mnemonic), a text of data with SS_NOPREFIX (one line, never wrapped: what does not
// fit is shortened from the left with "...", as a long path keeps its last folders) or,
// with SS_ICON, an icon named by its text. Drawn here, so that the colours answered to WM_CTLCOLOR
// apply and Qt grabs no shortcut for the mnemonic.

#include <QFontMetrics>
#include <QPainter>

#include "platform/qt/layer.h"

namespace {

// Cuts one more character from the left until the dots and the rest fit, which keeps the longest
// end possible. If each character is 10 wide and there is room for 60, "abcdefgh" becomes
// "...fgh". Where not even one character fits beside the dots, the dots alone are returned, even
// if they are too wide.
QString shortenedFromLeft(const QFontMetrics& metrics, const QString& text, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString dots = QStringLiteral("...");
    for (qsizetype cut = 1; cut < text.size(); ++cut) {
        const QString shown = dots + text.mid(cut);
        if (metrics.horizontalAdvance(shown) <= width) return shown;
    }
    return dots;
}

// The text is either the label or, with SS_ICON, the name of the icon. Whatever its source, a
// pixmap in icon_ takes the place of the text when painting.
class StaticControl final : public QWidget, public ControlBehaviour {
  public:
    StaticControl(HWND self, QWidget* parent, const QString& text, std::uint32_t style)
        : QWidget(parent), self_(self), text_(text), style_(style) {
        setFocusPolicy(Qt::NoFocus);
        if (style & SS_ICON) loadIcon();
    }

    LRESULT controlMessage(HWND, UINT, WPARAM, LPARAM, bool& handled) override {
        handled = false;
        return 0;
    }
    QString controlText() const override { return text_; }
    void setControlText(HWND, const QString& text) override {
        text_ = text;
        // The new text names a new icon, which also replaces a pixmap given through setPixmap.
        if (style_ & SS_ICON) loadIcon();
        update();
    }
    bool takesFocus(HWND) const override { return false; }

    // Without an icon the size is invalid, which tells Qt that there is no preferred size.
    QSize sizeHint() const override { return icon_.isNull() ? QSize() : icon_.size(); }

    void setPixmap(const QPixmap& pixmap) {
        icon_ = pixmap;
        update();
    }
    void setMnemonicsShown(bool shown) { mnemonics_ = shown; }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!isAlive(self_)) return;
        const ColourAnswer colours = askColours(self_, CTLCOLOR_STATIC);
        QPainter painter(this);
        // If the program does not answer the colour question, the palette supplies the ground here
        // and the text colour below.
        painter.fillRect(rect(), colours.handled ? colours.brush : palette().window());
        if (!icon_.isNull()) {
            painter.drawPixmap(0, 0, icon_);
            return;
        }
        const bool oneLine = (style_ & SS_NOPREFIX) != 0;
        int flags = Qt::AlignTop | (oneLine ? Qt::TextSingleLine : Qt::TextWordWrap);
        flags |= (style_ & SS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
        // In a one-line text an ampersand is plain data, so it is drawn as it stands whatever
        // mnemonics_ says.
        flags |= oneLine || !mnemonics_ ? 0 : Qt::TextShowMnemonic;
        const QString shown =
            oneLine ? shortenedFromLeft(painter.fontMetrics(), text_, width()) : text_;
        // The answer can name a text background other than the brush. It fills only the rectangle
        // the text takes up, not the whole control.
        if (colours.handled && colours.background != colours.brush.color()) {
            const QRect used = painter.boundingRect(rect(), flags, shown);
            painter.fillRect(used, colours.background);
        }
        // The disabled colour comes before the program's own, so a disabled label looks greyed
        // whatever was answered.
        painter.setPen(!isEnabled()      ? palette().color(QPalette::Disabled, QPalette::WindowText)
                       : colours.handled ? colours.text
                                         : palette().color(QPalette::WindowText));
        painter.drawText(rect(), flags, shown);
    }

  private:
    // A name without a resource clears the old icon, and paintEvent then draws the name as text.
    void loadIcon() {
        const QByteArray name = toProgram(text_);
        if (const PixelImage* image = findImageResource(name.constData()))
            icon_ = QPixmap::fromImage(imageOf(*image, true));
        else
            icon_ = QPixmap();
    }

    HWND self_;
    QString text_;
    std::uint32_t style_;
    QPixmap icon_;
    bool mnemonics_ = true;
};

} // namespace

void createStatic(HWND self, QWidget* parent, const char* text, std::uint32_t style) {
    auto* widget = new StaticControl(self, parent, fromProgram(text), style);
    self->control = widget;
    attachWidget(self, widget, widget);
}

void setStaticPixmap(HWND control, const QPixmap& pixmap) {
    // The cast is valid only for a window of this kind; for others the call does nothing.
    if (isAlive(control) && control->kind == WindowKind::Static)
        static_cast<StaticControl*>(control->control)->setPixmap(pixmap);
}

void setStaticMnemonics(HWND control, bool shown) {
    if (isAlive(control) && control->kind == WindowKind::Static)
        static_cast<StaticControl*>(control->control)->setMnemonicsShown(shown);
}
