// SPDX-License-Identifier: GPL-3.0-or-later
// The "scrollbar" class. The bar reports what the user does and never moves its
// own thumb: the program sets range and position. A press on an arrow gives a
// line code (repeated while held) and, when let go, SB_ENDSCROLL; the shaft gives
// page codes; dragging the thumb gives SB_THUMBTRACK at each new position, then
// SB_THUMBPOSITION and SB_ENDSCROLL. The arrow keys on a focused bar give line
// codes and, when released, SB_ENDSCROLL. A bar with no range (both ends 0) shows
// its arrows as usable and reports them the same.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWheelEvent>

#include "platform/qt/layer.h"

namespace {

// The thumb is a square, as wide as the bar, whatever the range.
class SquareThumbStyle final : public QProxyStyle {
  public:
    // The base style is fixed by name, so that the desktop's own style does not decide how the bar
    // is divided. The proxy owns the style it is given.
    SquareThumbStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        // The smaller side is the thickness of the bar in either orientation: 16 for a bar of 16
        // by 200. Since the page step is 0, Qt computes a shorter thumb and raises it to this
        // minimum, which makes it square. Without a widget there is no size to take, and the base
        // style answers.
        if (metric == PM_ScrollBarSliderMin && widget)
            return std::min(widget->width(), widget->height());
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// One style object serves all scroll bars, because QWidget::setStyle does not take ownership. It
// is a child of the application and dies with it; the QPointer then turns null, so that a bar made
// under a later application gets a new style instead of a dangling pointer.
QStyle* squareThumbStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new SquareThumbStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

constexpr int FirstRepeatDelay = 400; // milliseconds, as a held arrow waits before repeating
constexpr int RepeatInterval = 80;

// Mouse, wheel and key input all end in tell, which sends the parent a scroll message. The bar's
// own value changes only through SetScrollPos and SetScrollRange, usually called by the program
// while it handles that message. A mouse press lives in pressed_ from mousePressEvent to
// mouseReleaseEvent, and repeat_ repeats its code in between.
class ScrollBarControl final : public QScrollBar, public ControlBehaviour {
  public:
    ScrollBarControl(HWND self, QWidget* parent, std::uint32_t style)
        : QScrollBar((style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent), self_(self),
          style_(style) {
        setRange(0, 0);
        setValue(0);
        setSingleStep(1);
        setPageStep(0); // the thumb keeps its smallest size, whatever the range
        setStyle(squareThumbStyle());
        // Qt::TabFocus leaves out focus by click, so a press of the mouse does not take the focus
        // from another control.
        setFocusPolicy((style & WS_TABSTOP) ? Qt::TabFocus : Qt::NoFocus);
        setContextMenuPolicy(Qt::NoContextMenu);
        connect(&repeat_, &QTimer::timeout, this, [this] { repeatStep(); });
    }

    // A held key arrives as several WM_KEYDOWN messages and gives a code for each, but its release
    // gives a single SB_ENDSCROLL. Both messages count as handled even when the key is no scroll
    // key.
    LRESULT controlMessage(HWND, UINT message, WPARAM wParam, LPARAM, bool& handled) override {
        switch (message) {
        case WM_KEYDOWN: {
            handled = true;
            const int code = codeOfKey(static_cast<int>(wParam));
            if (code >= 0) {
                keyScrolling_ = true;
                tell(code, value());
            }
            return 0;
        }
        case WM_KEYUP:
            handled = true;
            // A release ends a scroll only if the press was seen here. A key pressed in another
            // control and let go after the focus came to the bar reports nothing.
            if (keyScrolling_ && codeOfKey(static_cast<int>(wParam)) >= 0) {
                keyScrolling_ = false;
                tell(SB_ENDSCROLL, value());
            }
            return 0;
        default: handled = false; return 0;
        }
    }
    QString controlText() const override { return {}; }
    void setControlText(HWND, const QString&) override {}
    bool wantsArrows() const override { return true; }
    bool takesFocus(HWND self) const override {
        return (style_ & WS_TABSTOP) && ControlBehaviour::takesFocus(self);
    }

    // Parts 0 and 1 are the arrows, 2 is the shaft before the thumb, 4 the thumb, and any other
    // number the shaft after it. With a vertical groove from y 16 to 183 and a thumb from 50 to
    // 65, part 2 starts at 16 and is 34 high; the part after the thumb starts at 66 and is 183 -
    // 65 = 118 high, as QRect's bottom is the last row inside.
    QRect partRect(int part) const {
        const QStyleOptionSlider option = styleOption();
        switch (part) {
        case 0: return rectOf(option, QStyle::SC_ScrollBarSubLine);
        case 1: return rectOf(option, QStyle::SC_ScrollBarAddLine);
        case 4: return noRange() ? QRect() : rectOf(option, QStyle::SC_ScrollBarSlider);
        default: break;
        }
        const QRect groove = rectOf(option, QStyle::SC_ScrollBarGroove);
        // Without a thumb a single pixel in the middle of the groove stands in for it, so that the
        // two halves agree with the split that partAt makes.
        const QRect thumb = noRange() ? QRect(groove.center(), QSize(1, 1))
                                      : rectOf(option, QStyle::SC_ScrollBarSlider);
        const bool vertical = orientation() == Qt::Vertical;
        if (part == 2)
            return vertical ? QRect(groove.left(), groove.top(), groove.width(),
                                    thumb.top() - groove.top())
                            : QRect(groove.left(), groove.top(), thumb.left() - groove.left(),
                                    groove.height());
        return vertical ? QRect(groove.left(), thumb.bottom() + 1, groove.width(),
                                groove.bottom() - thumb.bottom())
                        : QRect(thumb.right() + 1, groove.top(), groove.right() - thumb.right(),
                                groove.height());
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (isAlive(self_)) {
            // The program's brush goes down first, under all that the style draws afterwards.
            const ColourAnswer colours = askColours(self_, CTLCOLOR_SCROLLBAR);
            if (colours.handled) painter.fillRect(rect(), colours.brush);
        }
        QStyleOptionSlider option = styleOption();
        const QStyle::SubControl pressed = subControlOf(pressed_);
        // A pressed arrow or shaft is drawn sunken; a dragged thumb keeps its normal look.
        if (pressed != QStyle::SC_None && pressed != QStyle::SC_ScrollBarSlider) {
            option.activeSubControls = pressed;
            option.state |= QStyle::State_Sunken;
        }
        if (noRange()) {
            // The shaft of a bar without a thumb is one page area from arrow to arrow.
            QStyleOptionSlider shaft = option;
            shaft.rect = rectOf(option, QStyle::SC_ScrollBarGroove);
            // A pressed arrow has set the sunken state in option, and the shaft copied from it
            // must not look pressed too.
            shaft.state &= ~QStyle::State_Sunken;
            style()->drawControl(QStyle::CE_ScrollBarAddPage, &shaft, &painter, this);
            // The shaft is painted already, so the style is left to draw the two arrows only.
            option.subControls = QStyle::SC_ScrollBarSubLine | QStyle::SC_ScrollBarAddLine;
        }
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || pressed_ != Part::None) return;
        const QPoint at = event->position().toPoint();
        lastMouse_ = at;
        // The part is stored before the first code goes out: tellWhilePressed looks at it
        // afterwards to learn whether the press still lasts.
        pressed_ = partAt(at);
        update();
        switch (pressed_) {
        case Part::LineUp: step(SB_LINEUP); break;
        case Part::LineDown: step(SB_LINEDOWN); break;
        case Part::PageUp: step(SB_PAGEUP); break;
        case Part::PageDown: step(SB_PAGEDOWN); break;
        case Part::Thumb: {
            // Starting from the present value, a thumb that is pressed and let go without a move
            // reports the unchanged position.
            track_ = value();
            // The distance from the start of the thumb to the pointer, kept for the whole drag so
            // that the thumb does not jump to the pointer.
            dragOffset_ = along(at) - along(thumbRect().topLeft());
            break;
        }
        case Part::None: break;
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        // Kept up to date for each part, not just the thumb, because repeatStep checks whether the
        // pointer is still over the pressed one.
        lastMouse_ = event->position().toPoint();
        if (pressed_ != Part::Thumb) return;
        const QStyleOptionSlider option = styleOption();
        const QRect groove = rectOf(option, QStyle::SC_ScrollBarGroove);
        const QRect thumb = rectOf(option, QStyle::SC_ScrollBarSlider);
        const int span = orientation() == Qt::Vertical ? groove.height() - thumb.height()
                                                       : groove.width() - thumb.width();
        // Where the thumb would start, counted from the start of the groove. With a groove of 168
        // from 16 on, a thumb of 16, the pointer at 100 and an offset of 6, this is 78 out of a
        // span of 152; in a range of 0 to 100 that gives position 51. Before the start or past the
        // span Qt answers with the minimum or maximum.
        const int start = along(lastMouse_) - dragOffset_ - along(groove.topLeft());
        const int position =
            QStyle::sliderValueFromPosition(minimum(), maximum(), start, std::max(span, 0));
        // Several pixels can stand for one position; only a change is reported.
        if (position == track_) return;
        track_ = position;
        tell(SB_THUMBTRACK, position);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || pressed_ == Part::None) return;
        // The press is cleared and the timer stopped before anything is told, since the program
        // may open a dialog while it handles the codes. After a press that tellWhilePressed has
        // already ended, the release finds Part::None and stays silent.
        const Part released = pressed_;
        pressed_ = Part::None;
        repeat_.stop();
        update();
        // The thumb has not moved by itself, so the dropped position comes from track_.
        // SB_ENDSCROLL follows with value(), which is by then whatever the program has set.
        if (released == Part::Thumb) tell(SB_THUMBPOSITION, track_);
        tell(SB_ENDSCROLL, value());
    }

    // Each wheel event counts as one line, however large its angle, and closes with its own
    // SB_ENDSCROLL. The vertical angle wins; the horizontal one counts only when the vertical is
    // 0.
    void wheelEvent(QWheelEvent* event) override {
        const QPoint delta = event->angleDelta();
        const int amount = delta.y() != 0 ? delta.y() : delta.x();
        if (amount == 0) return;
        tell(amount > 0 ? SB_LINEUP : SB_LINEDOWN, value());
        tell(SB_ENDSCROLL, value());
        event->accept();
    }

    // Keys come as the program's messages (controlMessage); the slider's own
    // handling would move the thumb.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
    void keyReleaseEvent(QKeyEvent* event) override { event->ignore(); }

  private:
    enum class Part { None, LineUp, LineDown, PageUp, PageDown, Thumb };

    // Both pairs of arrow keys work whatever the orientation. A key that does not scroll gives -1,
    // and the callers test for a negative code.
    static int codeOfKey(int virtualKey) {
        switch (virtualKey) {
        case VK_UP:
        case VK_LEFT: return SB_LINEUP;
        case VK_DOWN:
        case VK_RIGHT: return SB_LINEDOWN;
        case VK_PRIOR: return SB_PAGEUP;
        case VK_NEXT: return SB_PAGEDOWN;
        case VK_HOME: return SB_TOP;
        case VK_END: return SB_BOTTOM;
        default: return -1;
        }
    }

    static QStyle::SubControl subControlOf(Part part) {
        switch (part) {
        case Part::LineUp: return QStyle::SC_ScrollBarSubLine;
        case Part::LineDown: return QStyle::SC_ScrollBarAddLine;
        case Part::PageUp: return QStyle::SC_ScrollBarSubPage;
        case Part::PageDown: return QStyle::SC_ScrollBarAddPage;
        case Part::Thumb: return QStyle::SC_ScrollBarSlider;
        case Part::None: break;
        }
        return QStyle::SC_None;
    }

    // Equal ends count as no range whatever their value, 5 to 5 as much as 0 to 0.
    bool noRange() const { return minimum() == maximum(); }

    // Qt greys the arrows of a bar without range; it is drawn as a bar of range
    // one without a thumb instead.
    QStyleOptionSlider styleOption() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        // The press to be shown comes from pressed_ in paintEvent, not from the state of the base
        // class.
        option.state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
        if (noRange()) {
            // Only the copy handed to the style gets the extra step; minimum() and maximum() stay
            // equal, so noRange still holds.
            option.maximum = option.minimum + 1;
            option.sliderPosition = option.sliderValue = option.minimum;
            option.subControls &= ~QStyle::SC_ScrollBarSlider;
        }
        return option;
    }

    QRect rectOf(const QStyleOptionSlider& option, QStyle::SubControl part) const {
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
    }

    QRect thumbRect() const { return rectOf(styleOption(), QStyle::SC_ScrollBarSlider); }

    int along(QPoint point) const { return orientation() == Qt::Vertical ? point.y() : point.x(); }

    // The arrows are tried first, then the groove. Without a range the middle of the groove
    // divides page up from page down; otherwise the thumb does.
    Part partAt(QPoint at) const {
        const QStyleOptionSlider option = styleOption();
        if (rectOf(option, QStyle::SC_ScrollBarSubLine).contains(at)) return Part::LineUp;
        if (rectOf(option, QStyle::SC_ScrollBarAddLine).contains(at)) return Part::LineDown;
        const QRect groove = rectOf(option, QStyle::SC_ScrollBarGroove);
        if (!groove.contains(at)) return Part::None;
        if (noRange()) return along(at) < along(groove.center()) ? Part::PageUp : Part::PageDown;
        const QRect thumb = rectOf(option, QStyle::SC_ScrollBarSlider);
        if (thumb.contains(at)) return Part::Thumb;
        return along(at) < along(thumb.topLeft()) ? Part::PageUp : Part::PageDown;
    }

    // The thumb and Part::None have no code to repeat; the -1 makes repeatStep stop the timer.
    int codeOf(Part part) const {
        switch (part) {
        case Part::LineUp: return SB_LINEUP;
        case Part::LineDown: return SB_LINEDOWN;
        case Part::PageUp: return SB_PAGEUP;
        case Part::PageDown: return SB_PAGEDOWN;
        default: return -1;
        }
    }

    // The code of a press; the press ends at once, and untold, if the program
    // showed a box meanwhile: the user let go of the mouse to answer it, and a box
    // must not bring about another notification.
    void step(int code) {
        // tellWhilePressed has just started the timer with the short interval. Starting it again
        // here gives the first wait of 400 ms; repeatStep then sets 80 ms for the rest.
        if (tellWhilePressed(code)) repeat_.start(FirstRepeatDelay);
    }

    void repeatStep() {
        repeat_.setInterval(RepeatInterval);
        const int code = codeOf(pressed_);
        if (code < 0) {
            repeat_.stop();
            return;
        }
        // With the pointer off the pressed part the timer runs on without a code, so the scrolling
        // resumes when the pointer returns. It also pauses paging once the thumb has come under
        // the pointer.
        if (partAt(lastMouse_) == pressed_) tellWhilePressed(code);
    }

    // False when a box came up meanwhile, which ended the press.
    bool tellWhilePressed(int code) {
        // A count that differs after the call shows that a modal loop ran while the program
        // handled the code.
        const int runsBefore = layer().modalRuns;
        repeat_.stop(); // no repeat while the program handles the code
        tell(code, value());
        if (layer().modalRuns == runsBefore) {
            // The release may have been handled during the call, and then the timer has to stay
            // off.
            if (pressed_ != Part::None) repeat_.start(RepeatInterval);
            return true;
        }
        pressed_ = Part::None;
        update();
        return false;
    }

    // The message goes to the parent, named by the orientation, with the code in wParam and the
    // position and the bar's id packed into lParam. The window is checked each time because the
    // handler of an earlier code, such as SB_THUMBPOSITION before SB_ENDSCROLL, may have destroyed
    // it.
    void tell(int code, int position) {
        if (!isAlive(self_)) return;
        const UINT message = orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
        sendToWindow(self_->parent, message, static_cast<WPARAM>(code),
                     makeLParam(position, self_->id));
    }

    HWND self_;
    std::uint32_t style_;
    Part pressed_ = Part::None;
    QPoint lastMouse_;
    int dragOffset_ = 0;
    // The last position reported in a drag. It is kept apart from value(), which the program may
    // leave as it was.
    int track_ = 0;
    // Set from the first scroll key pressed until one is released, so that one SB_ENDSCROLL closes
    // a held key.
    bool keyScrolling_ = false;
    QTimer repeat_;
};

// The check of the kind is what makes the cast valid. The functions below treat a null result as
// "no such bar" and do nothing or answer 0.
ScrollBarControl* scrollBarOf(HWND window, int bar) {
    if (bar != SB_CTL || !isAlive(window) || window->kind != WindowKind::ScrollBar) return nullptr;
    return static_cast<ScrollBarControl*>(window->control);
}

} // namespace

void createScrollBar(HWND self, QWidget* parent, std::uint32_t style) {
    auto* widget = new ScrollBarControl(self, parent, style);
    self->control = widget;
    // The one object is passed twice, as the widget and as the control's behaviour.
    attachWidget(self, widget, widget);
}

QRect scrollBarPartRect(HWND scrollBar, int part) {
    const ScrollBarControl* control = scrollBarOf(scrollBar, SB_CTL);
    return control ? control->partRect(part) : QRect();
}

// Returns the position before the call. Nothing is sent to the parent, so the program can call
// this while it handles a scroll message. The range has to be set first: a new bar has 0 to 0, and
// a position of 5 would stay 0.
int SetScrollPos(HWND scrollBar, int bar, int position, bool redraw) {
    ScrollBarControl* control = scrollBarOf(scrollBar, bar);
    if (!control) return 0;
    const int previous = control->value();
    control->setValue(position); // kept within the range
    if (redraw) control->update();
    return previous;
}

int GetScrollPos(HWND scrollBar, int bar) {
    const ScrollBarControl* control = scrollBarOf(scrollBar, bar);
    return control ? control->value() : 0;
}

void SetScrollRange(HWND scrollBar, int bar, int minimum, int maximum, bool redraw) {
    ScrollBarControl* control = scrollBarOf(scrollBar, bar);
    if (!control) return;
    // A maximum below the minimum is raised to it: 10 to 3 becomes 10 to 10, a bar without a
    // range. Qt moves the value inside the new ends.
    control->setRange(minimum, std::max(minimum, maximum));
    if (redraw) control->update();
}

// Either pointer may be null when the caller wants one end only. A handle that is no scroll bar
// gives 0 for both.
void GetScrollRange(HWND scrollBar, int bar, int* minimum, int* maximum) {
    const ScrollBarControl* control = scrollBarOf(scrollBar, bar);
    if (minimum) *minimum = control ? control->minimum() : 0;
    if (maximum) *maximum = control ? control->maximum() : 0;
}
