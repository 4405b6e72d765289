// SPDX-License-Identifier: GPL-3.0-or-later
// PITCHBOX: pitch shift, bender range, aftertouch and autobend, bytes 33-41.

#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/panels/panel_framework.h"
#include "ui/panels/panels.h"
#include "ui/panels/stepper_rows.h"

namespace {

// Edits nine consecutive timbre bytes through one table that ties each field, and the buttons on
// either side of it, to a byte and a stepper. The window procedure passes the same table to
// rowCommand for clicks and typing and to refreshRows for a reload, so a new row needs no further
// code here.
constexpr StepperRow PitchRows[] = {
    {PitchCoarseField, 33, Stepper::Numeric},
    {PitchFineField, 34, Stepper::Numeric},
    {PitchBenderLowerField, 35, Stepper::BenderLower},
    {PitchBenderUpperField, 36, Stepper::Numeric},
    {PitchChAftertouchField, 37, Stepper::Sensitivity},
    {PitchPolyAftertouchField, 38, Stepper::Sensitivity},
    {PitchAutobendDepthField, 39, Stepper::Sensitivity},
    {PitchAutobendRateField, 40, Stepper::Numeric},
    {PitchDetuneDepthField, 41, Stepper::Numeric},
};

} // namespace

LRESULT pitchBoxProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        fillDockRecord(panel, PitchPanel);
        return 0; // the focus stays where it is, as for the Level panel
    case WM_MOVE: redockPanel(panel, PitchPanel); return 1;
    case WM_CTLCOLOR: return answerPanelColour(PitchPanel, wParam, lParam);
    case WM_CLOSE: closePanel(PitchPanel); return 1;
    case PanelRefresh:
        // Refreshing runs each row's stepper, which can clamp a byte and send it, so a block that
        // is not valid must not get this far.
        if (editState.timbreValid == 1) refreshRows(panel, PitchRows);
        return 1;
    case WM_COMMAND:
        // The bool becomes the message result: 1 for a control of some row, 0 for one that belongs
        // to none.
        return rowCommand(panel, PitchRows, static_cast<int>(wParam), highWord(lParam));
    }
    return 0;
}
