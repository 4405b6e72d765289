// SPDX-License-Identifier: GPL-3.0-or-later
// The templates of the About box PRESENTATION, the part prompt PART and the
// keyboard configuration dialog CONFIG.

#include "resources/resource_ids.h"
#include "resources/resource_tables.h"

namespace {

using enum ControlClass;

// The letter icons stand in a row at y 11, 18 units apart from x 15, and spell
// the product name; the OK button is the first tab stop and takes the focus.
constexpr ControlTemplate PresentationControls[] = {
    {-1, Static, "LETTER_K", 15, 11, 18, 20, IconImage},
    {-1, Static, "LETTER_O", 33, 11, 18, 20, IconImage},
    {-1, Static, "LETTER_R", 51, 11, 18, 20, IconImage},
    {-1, Static, "LETTER_V", 69, 11, 18, 20, IconImage},
    {-1, Static, "LETTER_A", 87, 11, 18, 20, IconImage},
    {-1, Static, "krvicon", 2, 40, 19, 20, IconImage},
    // The version stands on a line of its own above the word-wrapped text.
    {-1, Static,
     "ver. 3.00 - 1991\nTimbre Editor Librarian for all Roland U-series instruments. Configure "
     "your deviceID and modelID before accessing to MIDI functions.",
     23, 46, 90, 69, CentredLabel},
    {OkButton, Button, "&OK", 44, 115, 46, 17, PushButton},
};

// The field scrolls, so that more than one character can be typed; only the
// first counts. It is the first tab stop and takes the focus.
constexpr ControlTemplate PartControls[] = {
    {-1, Static, "Enter part you want to read/send:", 7, 5, 75, 17, CentredLabel},
    {PartField, Edit, "", 40, 25, 11, 14, Field | ES_AUTOHSCROLL},
    {OkButton, Button, "OK", 70, 25, 14, 15, PushButton},
};

// PART's layout for Export timbre as .syx, which chooses a part for the file only.
constexpr ControlTemplate ExportPartControls[] = {
    {-1, Static, "Enter part to export:", 7, 5, 75, 17, CentredLabel},
    {PartField, Edit, "", 40, 25, 11, 14, Field | ES_AUTOHSCROLL},
    {OkButton, Button, "OK", 70, 25, 14, 15, PushButton},
};

// The fields scroll, so that a third character can be typed; only the first two count.
constexpr ControlTemplate ConfigControls[] = {
    {-1, Static, "&Model ID (decimal):", 6, 9, 68, 12, Label},
    {ConfigModelField, Edit, "", 78, 8, 14, 13, Field | ES_AUTOHSCROLL},
    {-1, Static, "&Device ID (decimal):", 6, 30, 67, 11, Label},
    {ConfigDeviceField, Edit, "", 78, 29, 14, 13, Field | ES_AUTOHSCROLL},
    {OkButton, Button, "OK", 33, 53, 32, 12, PushButton},
};

} // namespace

const DialogTemplate PresentationDialog =
    dialog("PRESENTATION", 108, 51, 136, 137, WS_POPUP | WS_VISIBLE | WS_DLGFRAME, nullptr, "Helv",
           8, PresentationControls);
// No font is given for PART: the system font, as for the panels.
const DialogTemplate PartDialog =
    dialog("PART", 103, 63, 90, 45, FramedPopup, nullptr, nullptr, 0, PartControls);
const DialogTemplate ExportPartDialog =
    dialog("EXPORTPART", 103, 63, 90, 45, FramedPopup, nullptr, nullptr, 0, ExportPartControls);
const DialogTemplate ConfigDialog =
    dialog("CONFIG", 92, 52, 99, 70, WS_POPUP | WS_CAPTION | DS_MODALFRAME,
           "Keyboard Configuration", nullptr, 0, ConfigControls);
