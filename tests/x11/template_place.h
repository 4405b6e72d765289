// SPDX-License-Identifier: GPL-3.0-or-later
// Where a control of a dialog template stands on the screen: its dialog units times
// the dialog's base units, measured from the size the dialog's window has on the
// screen, so that a change of font moves the clicks with the controls.
#pragma once

#include <string>

#include "platform/resource_types.h"
#include "x11/x_display.h"

class TemplatePlace {
  public:
    // window: the dialog's own X window as the manager holds it.
    TemplatePlace(const DialogTemplate& dialog, const XRect& window);

    bool measured() const { return baseX_ > 0 && baseY_ > 0; }
    std::string describeUnits() const; // for failure messages
    int baseX() const { return baseX_; }
    int baseY() const { return baseY_; }

    // The control's rectangle on the screen; a zero rectangle when the template has
    // no control of that number (occurrence counts repeated numbers such as -1).
    XRect control(int id, int occurrence = 0) const;
    // The static text whose template text is text, e.g. the label "&Files:".
    XRect label(const char* text) const;
    // Dialog units, relative to the client area, on the screen.
    XRect units(int x, int y, int width, int height) const;

    // The size a window of this template has with these base units.
    static XRect expectedWindow(const DialogTemplate& dialog, int baseX, int baseY);
    // The frame the windowing layer draws itself around a dialog without a title bar.
    static int borderOf(const DialogTemplate& dialog);

  private:
    const DialogTemplate* dialog_;
    XRect window_;
    int baseX_ = 0, baseY_ = 0;
};
