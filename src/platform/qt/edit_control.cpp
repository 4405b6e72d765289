// SPDX-License-Identifier: GPL-3.0-or-later
// The "edit" class: a single-line field. It tells its parent EN_SETFOCUS,
// EN_CHANGE (typing, and SetWindowText) and EN_KILLFOCUS; it honours upper case,
// right alignment and the text limit. Without ES_AUTOHSCROLL and without a limit set
// it lets the user type only what fits its visible width; a field with a limit takes
// text up to it whatever the font, since the layouts come from a narrower one.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/qt/layer.h"

namespace {

constexpr int NoLimit = 32767;

class EditControl final : public QLineEdit, public ControlBehaviour {
  public:
    EditControl(HWND self, QWidget* parent, const QString& text, std::uint32_t style)
        : QLineEdit(parent), self_(self), style_(style) {
        setFrame((style & WS_BORDER) != 0);
        setAlignment((style & ES_RIGHT) ? Qt::AlignRight | Qt::AlignVCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter);
        setMaxLength(NoLimit);
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
        setFocusPolicy(Qt::TabFocus);
        setText(text);
        setCursorPosition(0);
        connect(this, &QLineEdit::textEdited, this, [this] { notifyParent(self_, EN_CHANGE); });
    }

    LRESULT controlMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                           bool& handled) override {
        handled = true;
        switch (message) {
        case EM_LIMITTEXT:
            // Kept apart from Qt's own maximum, which would cut text the program sets.
            limit_ = wParam == 0 || wParam > NoLimit ? NoLimit : static_cast<int>(wParam);
            limitSet_ = true;
            return 0;
        case EM_SETSEL: {
            const int first = signedLowWord(lParam);
            const int end = signedHighWord(lParam) < 0 ? static_cast<int>(text().size())
                                                       : signedHighWord(lParam);
            setSelection(first, end - first);
            return 0;
        }
        default: handled = false; return 0;
        }
    }
    QString controlText() const override { return text(); }
    void setControlText(HWND, const QString& text) override {
        setText(text);
        setCursorPosition(0); // the field shows the text's beginning
        notifyParent(self_, EN_CHANGE);
    }
    bool wantsArrows() const override { return true; }
    bool wantsChars() const override { return true; }
    void focusGained(HWND) override { notifyParent(self_, EN_SETFOCUS); }
    void focusLost(HWND) override {
        deselect();
        notifyParent(self_, EN_KILLFOCUS);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste)) {
            typeText(QApplication::clipboard()->text());
            return;
        }
        const QString typed = event->text();
        if (typed.isEmpty() || !typed.at(0).isPrint() ||
            (event->modifiers() & Qt::ControlModifier)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        typeText(typed);
    }

    void paintEvent(QPaintEvent* event) override {
        if (isAlive(self_)) applyTextColours(*this, self_, CTLCOLOR_EDIT);
        QLineEdit::paintEvent(event);
    }

  private:
    // Typed or pasted characters, one by one, as far as the field takes them.
    void typeText(const QString& characters) {
        for (QChar character : characters) {
            if (character.unicode() > 0xFF || !character.isPrint()) continue; // not Latin-1
            if (style_ & ES_UPPERCASE) character = character.toUpper();
            if (!fits(character)) {
                QApplication::beep();
                break;
            }
            insert(QString(character)); // emits textEdited, hence EN_CHANGE
        }
    }

    bool fits(QChar character) const {
        QString result = text();
        const int start = hasSelectedText() ? selectionStart() : cursorPosition();
        result.replace(start, static_cast<int>(selectedText().size()), character);
        if (result.size() > limit_) return false;
        if ((style_ & ES_AUTOHSCROLL) || limitSet_) return true;
        return fontMetrics().horizontalAdvance(result) <= typingWidth();
    }

    int typingWidth() const {
        QStyleOptionFrame option;
        initStyleOption(&option);
        QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        area = area.marginsRemoved(textMargins());
        constexpr int LineEditMargin = 2; // Qt's own margin on either side of the text
        constexpr int Cursor = 1;
        return area.width() - 2 * LineEditMargin - Cursor;
    }

    HWND self_;
    std::uint32_t style_;
    int limit_ = NoLimit;   // characters typing may reach
    bool limitSet_ = false; // EM_LIMITTEXT was sent: the limit, not the width, bounds typing
};

} // namespace

void createEdit(HWND self, QWidget* parent, const char* text, std::uint32_t style) {
    auto* widget = new EditControl(self, parent, fromProgram(text), style);
    self->control = widget;
    attachWidget(self, widget, widget);
}
