// SPDX-License-Identifier: GPL-3.0-or-later
// The "static" class: a label (left or centred, word-wrapped, with an underlined
// mnemonic), a text of data with SS_NOPREFIX (one line, never wrapped: what does not
// fit is shortened from the left with "...", as a long path keeps its last folders),
// a message box's text (broken into lines by textLines, never shortened) or, with
// SS_ICON, an icon named by its text. Drawn here, so that the colours answered to
// WM_CTLCOLOR apply and Qt grabs no shortcut for the mnemonic.

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <functional>

#include "platform/qt/layer.h"

namespace {

// Cuts one more character from the left on each pass and returns the first result that fits, so
// the longest possible tail is kept. With every character 10 wide and a width of 80, "C:/one/two"
// (100) becomes "...e/two" at cut 5.
QString shortenedFromLeft(const QFontMetrics& metrics, const QString& text, int width) {
    if (metrics.horizontalAdvance(text) <= width) return text;
    const QString dots = QStringLiteral("...");
    for (qsizetype cut = 1; cut < text.size(); ++cut) {
        const QString shown = dots + text.mid(cut);
        if (metrics.horizontalAdvance(shown) <= width) return shown;
    }
    // Not even one character fits behind the dots; they are returned even when they are wider than
    // the width themselves.
    return dots;
}

// One object is both the Qt widget and the behaviour that sendToWindow and SetWindowText reach
// through the window record. Setters only store state; paintEvent works everything out afresh,
// taking an icon first, then drawn lines, then the label.
class StaticControl final : public QWidget, public ControlBehaviour {
  public:
    StaticControl(HWND self, QWidget* parent, const QString& text, std::uint32_t style)
        : QWidget(parent), self_(self), text_(text), style_(style) {
        setFocusPolicy(Qt::NoFocus);
        if (style & SS_ICON) loadIcon();
    }

    LRESULT controlMessage(HWND, UINT, WPARAM, LPARAM, bool& handled) override {
        // Left unhandled, each message goes on to controlDefault, so WM_SETTEXT and WM_GETTEXT
        // come back through setControlText and controlText.
        handled = false;
        return 0;
    }
    QString controlText() const override { return text_; }
    void setControlText(HWND, const QString& text) override {
        text_ = text;
        if (style_ & SS_ICON) loadIcon();
        update();
    }
    bool takesFocus(HWND) const override { return false; }

    QSize sizeHint() const override { return icon_.isNull() ? QSize() : icon_.size(); }

    // Leaves text_ alone, so with SS_ICON a later setControlText replaces this pixmap by the icon
    // the new text names.
    void setPixmap(const QPixmap& pixmap) {
        icon_ = pixmap;
        update();
    }
    void setMnemonicsShown(bool shown) { mnemonics_ = shown; }
    // Drawn lines show an "&" as it stands, so no mnemonic counts as shown then, whatever
    // mnemonics_ says.
    bool mnemonicsShown() const { return mnemonics_ && !drawnLines_; }
    void setLinesDrawn(std::function<void(const QStringList&)> drawn) {
        drawnLines_ = std::move(drawn);
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        // DestroyWindow forgets the window at once but leaves the widget in the graveyard for
        // later deletion, so a paint can still come for a dead handle.
        if (!isAlive(self_)) return;
        const ColourAnswer colours = askColours(self_, CTLCOLOR_STATIC);
        QPainter painter(this);
        painter.fillRect(rect(), colours.handled ? colours.brush : palette().window());
        if (!icon_.isNull()) {
            painter.drawPixmap(0, 0, icon_);
            return;
        }
        if (drawnLines_) {
            paintLines(painter, colours);
            return;
        }
        const bool oneLine = (style_ & SS_NOPREFIX) != 0;
        int flags = Qt::AlignTop | (oneLine ? Qt::TextSingleLine : Qt::TextWordWrap);
        flags |= (style_ & SS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
        // Without this flag Qt draws the "&" as an ordinary character.
        flags |= oneLine || !mnemonics_ ? 0 : Qt::TextShowMnemonic;
        const QString shown =
            oneLine ? shortenedFromLeft(painter.fontMetrics(), text_, width()) : text_;
        // The text's own background covers only the box the text takes up, measured with the same
        // flags and string as the drawing. If it equals the brush colour, the fill above has
        // already painted it.
        if (colours.handled && colours.background != colours.brush.color()) {
            const QRect used = painter.boundingRect(rect(), flags, shown);
            painter.fillRect(used, colours.background);
        }
        painter.setPen(textColour(colours));
        painter.drawText(rect(), flags, shown);
    }

  private:
    QColor textColour(const ColourAnswer& colours) const {
        // Being disabled comes before the answered colour, so a disabled label looks grey even
        // when the program chose a text colour.
        return !isEnabled()      ? palette().color(QPalette::Disabled, QPalette::WindowText)
               : colours.handled ? colours.text
                                 : palette().color(QPalette::WindowText);
    }

    // A box's text: the lines it was sized for, each drawn whole, and told to the box.
    void paintLines(QPainter& painter, const ColourAnswer& colours) {
        const QFontMetrics metrics = painter.fontMetrics();
        const QStringList lines = textLines(metrics, text_, width());
        painter.setPen(textColour(colours));
        int top = 0;
        for (const QString& line : lines) {
            // drawText at a point takes the baseline, not the top: with an ascent of 12 and a line
            // spacing of 16 the baselines are 12, 28 and 44.
            painter.drawText(QPoint(0, top + metrics.ascent()), line);
            top += metrics.lineSpacing();
        }
        // Called on every paint, with the painter still active, and given all lines, including
        // those below the widget's bottom edge.
        drawnLines_(lines);
    }

    void loadIcon() {
        const QByteArray name = toProgram(text_);
        // The lookup gives null for an unknown name or when no image resources were supplied; the
        // old icon is then cleared rather than kept.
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
    // Empty for an ordinary label; setting it is what switches paintEvent to paintLines.
    std::function<void(const QStringList&)> drawnLines_;
};

StaticControl* staticOf(HWND control) {
    // The kind must be checked first, because static_cast verifies nothing and another control's
    // behaviour would be misread as a StaticControl.
    if (!isAlive(control) || control->kind != WindowKind::Static) return nullptr;
    return static_cast<StaticControl*>(control->control);
}

} // namespace

void createStatic(HWND self, QWidget* parent, const char* text, std::uint32_t style) {
    auto* widget = new StaticControl(self, parent, fromProgram(text), style);
    self->control = widget;
    // The widget is its own client area, so client coordinates start at its top left corner.
    attachWidget(self, widget, widget);
}

void setStaticPixmap(HWND control, const QPixmap& pixmap) {
    if (StaticControl* widget = staticOf(control)) widget->setPixmap(pixmap);
}

void setStaticMnemonics(HWND control, bool shown) {
    if (StaticControl* widget = staticOf(control)) widget->setMnemonicsShown(shown);
}

bool staticShowsMnemonics(HWND control) {
    const StaticControl* widget = staticOf(control);
    return widget && widget->mnemonicsShown();
}

void drawStaticAsLines(HWND control, std::function<void(const QStringList&)> drawn) {
    if (StaticControl* widget = staticOf(control)) widget->setLinesDrawn(std::move(drawn));
}
