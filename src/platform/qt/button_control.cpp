// SPDX-License-Identifier: GPL-3.0-or-later
// The "button" class: push buttons, plain or default. A click (or Space on the
// focused button) tells the parent BN_CLICKED.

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

} // namespace

void createButton(HWND self, QWidget* parent, const char* text, std::uint32_t style) {
    auto* widget = new ButtonControl(self, parent, fromProgram(text), style);
    self->control = widget;
    attachWidget(self, widget, widget);
}
