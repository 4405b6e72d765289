// SPDX-License-Identifier: GPL-3.0-or-later
// Brushes, the drawing context of WM_CTLCOLOR, and the colour query itself: a
// control asks its parent (a dialog, its own background) as it paints, and keeps
// the system's colours when the answer is no brush.

#include <QApplication>
#include <QPalette>

#include "platform/qt/layer.h"

namespace {

// Manages brushes and asks windows which colours to paint with. Brush and bitmap handles are
// looked up in the layer's sets before they are followed or deleted. askColours lends the asked
// window a context through WM_CTLCOLOR; the window may change it with SetTextColor and SetBkColor,
// and the brush it returns decides whether those changes count. In a COLORREF red lies in bits 16
// to 23 and blue in the lowest eight, so 0xFF0000 is red.
QColor toColour(COLORREF colour) {
    return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

COLORREF toColourRef(const QColor& colour) {
    return RGB(colour.red(), colour.green(), colour.blue());
}

} // namespace

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto* brush = new BrushObject{QBrush(toColour(colour))};
    layer().brushes.insert(brush);
    return brush;
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    if (!bitmap || !layer().bitmaps.count(bitmap)) return nullptr;
    auto* brush = new BrushObject{QBrush(bitmap->pixmap)};
    layer().brushes.insert(brush);
    return brush;
}

bool DeleteObject(HBRUSH brush) {
    // erase gives 0 for a handle not in the set, so a second deletion returns false before the
    // pointer is followed.
    if (!brush || !layer().brushes.erase(brush)) return false;
    delete brush;
    return true;
}

bool DeleteObject(HBITMAP bitmap) {
    if (!bitmap || !layer().bitmaps.erase(bitmap)) return false;
    delete bitmap;
    return true;
}

COLORREF SetBkColor(HDC context, COLORREF colour) {
    if (!context) return 0;
    const COLORREF previous = toColourRef(context->background);
    context->background = toColour(colour);
    // Lets askColours tell a chosen background from the palette's starting value.
    context->backgroundSet = true;
    return previous;
}

COLORREF SetTextColor(HDC context, COLORREF colour) {
    if (!context) return 0;
    const COLORREF previous = toColourRef(context->text);
    context->text = toColour(colour);
    context->textSet = true;
    return previous;
}

ColourAnswer askColours(HWND window, int type) {
    ColourAnswer answer;
    if (!isAlive(window)) return answer;
    const HWND asked = type == CTLCOLOR_DLG ? window : window->parent;
    if (!isAlive(asked)) return answer;
    const QPalette palette = window->widget ? window->widget->palette() : QApplication::palette();
    // The context lives only for this call, so its handle must not be kept after the message
    // returns. It starts with the palette's colours, which stand if the window sets none.
    DrawingContext context;
    context.text = palette.color(QPalette::WindowText);
    context.background = palette.color(QPalette::Window);
    const int id = type == CTLCOLOR_DLG ? 0 : window->id;
    const LRESULT result =
        sendToWindow(asked, WM_CTLCOLOR, reinterpret_cast<WPARAM>(&context), makeLParam(id, type));
    const auto* brush = reinterpret_cast<const BrushObject*>(result);
    // A brush deleted meanwhile (or any other value) counts as no answer.
    if (!brush || !layer().brushes.count(brush)) return answer;
    answer.handled = true;
    answer.brush = brush->brush;
    answer.text = context.text;
    answer.background = context.backgroundSet ? context.background : brush->brush.color();
    return answer;
}

void applyTextColours(QWidget& widget, HWND window, int type) {
    const ColourAnswer colours = askColours(window, type);
    // Starting from the application's palette, not the widget's present one, drops the colours of
    // an earlier answer when the parent no longer gives a brush.
    QPalette colouring = QApplication::palette(&widget);
    if (colours.handled) {
        colouring.setBrush(QPalette::Base, colours.brush);
        colouring.setColor(QPalette::Text, colours.text);
    }
    // Setting a palette makes Qt update the widget, so an unchanged one is not set again;
    // otherwise a query made while painting could cause endless repaints.
    if (colouring != widget.palette()) widget.setPalette(colouring);
}
