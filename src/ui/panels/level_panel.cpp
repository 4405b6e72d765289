// SPDX-License-Identifier: GPL-3.0-or-later
// LEVELBOX: timbre level, velocity and channel pressure sensitivity, bytes 26-28.

#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/panels/panel_framework.h"
#include "ui/panels/panels.h"
#include "ui/panels/stepper_rows.h"

namespace {

constexpr StepperRow LevelRows[] = {
    {LevelTimbreLevelField, 26, Stepper::Numeric},
    {LevelVelocitySensField, 27, Stepper::Numeric},
    {LevelChPressureSensField, 28, Stepper::Numeric},
};

} // namespace

LRESULT levelBoxProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        fillDockRecord(panel, LevelPanel);
        // The focus stays where it is: a field focused now would commit its empty
        // text as soon as the next panel is created.
        return 0;
    case WM_MOVE: redockPanel(panel, LevelPanel); return 1;
    case WM_CTLCOLOR: return answerPanelColour(LevelPanel, wParam, lParam);
    case WM_CLOSE: closePanel(LevelPanel); return 1;
    case PanelRefresh:
        if (editState.timbreValid == 1) refreshRows(panel, LevelRows);
        return 1;
    case WM_COMMAND:
        // Enter and Escape (commands 1 and 2) belong to no row and do nothing.
        return rowCommand(panel, LevelRows, static_cast<int>(wParam), highWord(lParam));
    }
    return 0;
}
