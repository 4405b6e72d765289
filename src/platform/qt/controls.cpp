// SPDX-License-Identifier: GPL-3.0-or-later
// The system control classes by name, and the making of a control: the record,
// then the widget of its kind (one file per kind), then what all controls share.

#include "platform/qt/layer.h"

namespace {

// Finds a control kind by its class name and builds controls of that kind. createControl makes the
// window record first, because the function for each kind receives it and the widget is read back
// from it afterwards. Font, geometry, enabled state and visibility are then set in one place for
// all kinds.
struct ClassName {
    const char* name;
    ControlClass kind;
};

constexpr ClassName ClassNames[] = {
    {"static", ControlClass::Static},     {"button", ControlClass::Button},
    {"edit", ControlClass::Edit},         {"listbox", ControlClass::ListBox},
    {"combobox", ControlClass::ComboBox}, {"scrollbar", ControlClass::ScrollBar},
};

WindowKind kindOf(ControlClass kind) {
    switch (kind) {
    case ControlClass::Static: return WindowKind::Static;
    case ControlClass::Button: return WindowKind::Button;
    case ControlClass::Edit: return WindowKind::Edit;
    case ControlClass::ListBox: return WindowKind::ListBox;
    case ControlClass::ComboBox: return WindowKind::ComboBox;
    case ControlClass::ScrollBar: return WindowKind::ScrollBar;
    }
    return WindowKind::Static;
}

} // namespace

// Case does not matter, so "BUTTON" finds Button. A null or unknown name also returns Static, so
// only *known tells it from a real "static"; known itself must not be null.
ControlClass controlClassNamed(const char* className, bool* known) {
    for (const ClassName& entry : ClassNames)
        if (className && qstricmp(entry.name, className) == 0) {
            *known = true;
            return entry.kind;
        }
    *known = false;
    return ControlClass::Static;
}

HWND createControl(HWND parent, ControlClass kind, const char* text, std::uint32_t style,
                   const QRect& pixels, int id) {
    // Checked before newWindow, so a refused call leaves no record behind.
    if (!isAlive(parent) || !parent->client) return nullptr;
    const HWND self = newWindow(kindOf(kind), parent, id, style);
    QWidget* area = parent->client;
    switch (kind) {
    case ControlClass::Static: createStatic(self, area, text, style); break;
    case ControlClass::Button: createButton(self, area, text, style); break;
    case ControlClass::Edit: createEdit(self, area, text, style); break;
    case ControlClass::ListBox: createListBox(self, area, style); break;
    case ControlClass::ComboBox: createComboBox(self, area, style, pixels); break;
    case ControlClass::ScrollBar: createScrollBar(self, area, style); break;
    }
    QWidget* widget = self->widget;
    // These kinds get the fixed-pitch face of namesFont. A static counts only with SS_NOPREFIX;
    // other labels keep the dialog's font.
    const bool showsNames = kind == ControlClass::Edit || kind == ControlClass::ListBox ||
                            kind == ControlClass::ComboBox ||
                            (kind == ControlClass::Static && (style & SS_NOPREFIX));
    if (showsNames) widget->setFont(namesFont(area->font()));
    // An icon static takes its icon's size; a combo box, the height of its edit part.
    const QSize natural = widget->sizeHint();
    // An icon static without a valid size hint takes the template's rectangle after all. A combo
    // box matches neither branch, since createComboBox has already placed it.
    if (kind == ControlClass::Static && (style & SS_ICON) && natural.isValid())
        widget->setGeometry(QRect(pixels.topLeft(), natural));
    else if (kind != ControlClass::ComboBox)
        widget->setGeometry(pixels);
    if (style & WS_DISABLED) widget->setEnabled(false);
    // The explicit hide matters: Qt shows a child along with its parent unless the child was
    // hidden by a call of its own.
    if (style & WS_VISIBLE)
        widget->show();
    else
        widget->hide();
    return self;
}
