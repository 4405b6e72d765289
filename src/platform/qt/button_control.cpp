// SPDX-License-Identifier: GPL-3.0-or-later
// The "button" class: push buttons, plain or default, and check boxes. A click (or Space
// on the focused button) tells the parent BN_CLICKED; a check box turns itself on or off
// first.

#include <QCheckBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPushButton>

#include "platform/qt/layer.h"

namespace {

// As a held scroll arrow: the first repeat after 400 ms, then every 80 ms.
constexpr int FirstRepeatDelay = 400;
constexpr int RepeatInterval = 80;

class ButtonControl final : public QPushButton, public ControlBehaviour {
  public:
    ButtonControl(HWND self, QWidget* parent, const QString& text, std::uint32_t style)
        : QPushButton(parent), self_(self) {
        setButtonText(text);
        setAutoDefault(false);
        setDefault((style & BS_DEFPUSHBUTTON) != 0);
        setFocusPolicy(Qt::TabFocus);
        if (style & BS_AUTOREPEAT) {
            setAutoRepeat(true);
            setAutoRepeatDelay(FirstRepeatDelay);
            setAutoRepeatInterval(RepeatInterval);
        }
        connect(this, &QPushButton::clicked, this, [this] { notifyParent(self_, BN_CLICKED); });
    }

    LRESULT controlMessage(HWND, UINT, WPARAM, LPARAM, bool& handled) override {
        handled = false;
        return 0;
    }
    QString controlText() const override { return text(); }
    void setControlText(HWND, const QString& text) override { setButtonText(text); }

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (isAlive(self_)) {
            const ColourAnswer colours = askColours(self_, CTLCOLOR_BTN);
            if (colours.handled) QPainter(this).fillRect(rect(), colours.brush);
        }
        QPushButton::paintEvent(event);
    }

  private:
    // The mnemonic is the dialog manager's: Qt's shortcut for it is taken away.
    void setButtonText(const QString& text) {
        setText(text);
        setShortcut(QKeySequence());
    }

    HWND self_;
};

class CheckBoxControl final : public QCheckBox, public ControlBehaviour {
  public:
    CheckBoxControl(HWND self, QWidget* parent, const QString& text)
        : QCheckBox(parent), self_(self) {
        setBoxText(text);
        setFocusPolicy(Qt::TabFocus);
        connect(this, &QCheckBox::clicked, this, [this] { notifyParent(self_, BN_CLICKED); });
    }

    LRESULT controlMessage(HWND, UINT message, WPARAM wParam, LPARAM, bool& handled) override {
        handled = message == BM_GETCHECK || message == BM_SETCHECK;
        if (message == BM_SETCHECK) setChecked(wParam != 0);
        return message == BM_GETCHECK && isChecked() ? 1 : 0;
    }
    QString controlText() const override { return text(); }
    void setControlText(HWND, const QString& text) override { setBoxText(text); }

  protected:
    // Anywhere in the control, not only on the box and its text.
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() != Qt::Key_Space) QCheckBox::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
            click();
        else
            QCheckBox::keyReleaseEvent(event);
    }

  private:
    void setBoxText(const QString& text) {
        setText(text);
        setShortcut(QKeySequence());
    }

    HWND self_;
};

} // namespace

void createButton(HWND self, QWidget* parent, const char* text, std::uint32_t style) {
    if (style & BS_AUTOCHECKBOX) {
        auto* box = new CheckBoxControl(self, parent, fromProgram(text));
        self->control = box;
        attachWidget(self, box, box);
        return;
    }
    auto* widget = new ButtonControl(self, parent, fromProgram(text), style);
    self->control = widget;
    attachWidget(self, widget, widget);
}
