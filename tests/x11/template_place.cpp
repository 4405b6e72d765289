// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11/template_place.h"

#include <cstdio>
#include <cstring>

namespace {

// Dialog units to pixels as the window system rounds them: x * base / 4, y * base / 8.
int scaled(int units, int base, int divisor) {
    // The product is widened before multiplying so that it cannot overflow an int. Half the
    // divisor is added away from zero, since integer division cuts towards zero: 5 units at base 6
    // over 4 give (30 + 2) / 4 = 8, and -5 units give -8.
    const long long product = static_cast<long long>(units) * base;
    return static_cast<int>((product + (product >= 0 ? divisor / 2 : -divisor / 2)) / divisor);
}

// The base unit that turns units into exactly pixels; 0 when none does.
int baseFor(int units, int pixels, int divisor) {
    // The smallest matching base wins. Few units fit several bases (2 units over 4 give 1 pixel at
    // base 1 and at base 2), so only a wide or tall dialog fixes its base exactly.
    for (int base = 1; base <= 64; ++base)
        if (scaled(units, base, divisor) == pixels) return base;
    // A base of 0 makes measured() false.
    return 0;
}

} // namespace

int TemplatePlace::borderOf(const DialogTemplate& dialog) {
    if (dialog.style & WS_CAPTION) return 0; // the manager's frame is outside our window
    if (dialog.style & (WS_DLGFRAME | DS_MODALFRAME | WS_THICKFRAME)) return 4;
    if (dialog.style & WS_BORDER) return 1;
    return 0;
}

XRect TemplatePlace::expectedWindow(const DialogTemplate& dialog, int baseX, int baseY) {
    const int border = borderOf(dialog);
    return {0, 0, scaled(dialog.width, baseX, 4) + 2 * border,
            scaled(dialog.height, baseY, 8) + 2 * border};
}

// Only the template's address is kept, so the template must outlive this object.
TemplatePlace::TemplatePlace(const DialogTemplate& dialog, const XRect& window)
    : dialog_(&dialog), window_(window) {
    // The border comes off both sides before the base is sought: 160 units in a window 248 wide
    // with a border of 4 leave 240 pixels, hence base 6.
    const int border = borderOf(dialog);
    baseX_ = baseFor(dialog.width, window.width - 2 * border, 4);
    baseY_ = baseFor(dialog.height, window.height - 2 * border, 8);
}

std::string TemplatePlace::describeUnits() const {
    char text[160];
    std::snprintf(text, sizeof text, "%s in %s: base units %d x %d", dialog_->name,
                  describe(window_).c_str(), baseX_, baseY_);
    return text;
}

XRect TemplatePlace::units(int x, int y, int width, int height) const {
    const int border = borderOf(*dialog_);
    return {window_.x + border + scaled(x, baseX_, 4), window_.y + border + scaled(y, baseY_, 8),
            scaled(width, baseX_, 4), scaled(height, baseY_, 8)};
}

XRect TemplatePlace::control(int id, int occurrence) const {
    for (int i = 0; i < dialog_->controlCount; ++i) {
        const ControlTemplate& control = dialog_->controls[i];
        // The count drops only on a matching id, because && stops at a mismatch; occurrence 1 thus
        // passes over the first match and takes the second.
        if (control.id == id && occurrence-- == 0)
            return units(control.x, control.y, control.width, control.height);
    }
    return {};
}

XRect TemplatePlace::label(const char* text) const {
    for (int i = 0; i < dialog_->controlCount; ++i) {
        const ControlTemplate& control = dialog_->controls[i];
        if (control.controlClass == ControlClass::Static && control.text &&
            std::strcmp(control.text, text) == 0)
            return units(control.x, control.y, control.width, control.height);
    }
    return {};
}
