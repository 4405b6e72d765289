// SPDX-License-Identifier: GPL-3.0-or-later
// VIBRATOBOX: the vibrato bytes 42-49; control n edits byte 42 + (n - 700). The
// numbers are shown only as scroll bar positions; the waveform by its name.

#include <algorithm>

#include "model/display_tables.h"
#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/panels/panel_edits.h"
#include "ui/panels/panel_framework.h"
#include "ui/panels/panels.h"
#include "ui/panels/steppers.h"

namespace {

constexpr int FirstOffset = 42;
constexpr int WaveformOffset = 43;
constexpr int ParameterScrolls[] = {
    VibRateScroll,     VibDepthScroll,        VibDelayScroll,         VibRiseScroll,
    VibModDepthScroll, VibChAftertouchScroll, VibPolyAftertouchScroll};

int offsetOf(int control) {
    return FirstOffset + (control - VibRateScroll);
}

void open(HWND panel) {
    for (int control : ParameterScrolls) {
        const ParameterInfo& info = ParameterTable[offsetOf(control)];
        HWND scrollBar = GetDlgItem(panel, control);
        SetScrollRange(scrollBar, SB_CTL, info.min, info.max, true);
        SetScrollPos(scrollBar, SB_CTL, info.min, true);
    }
}

void showWaveform(HWND panel) {
    char text[WaveformNameSize];
    waveformText(timbreBlock.bytes[WaveformOffset], text);
    SetDlgItemText(panel, VibWaveformField, text);
}

void refresh(HWND panel) {
    for (int control : ParameterScrolls)
        SetScrollPos(GetDlgItem(panel, control), SB_CTL, timbreBlock.bytes[offsetOf(control)],
                     true);
    showWaveform(panel);
}

void scrollParameterBar(HWND panel, int control, int code, int position) {
    if (control < VibRateScroll || control > VibPolyAftertouchScroll || control == VibWaveformField)
        return;
    const int offset = offsetOf(control);
    const ParameterInfo& info = ParameterTable[offset];
    std::uint8_t& value = timbreBlock.bytes[offset];
    switch (code) {
    case SB_LINELEFT:
        if (value > info.min) --value;
        value = static_cast<std::uint8_t>(clampToRange(value, info.min, info.max));
        break;
    case SB_LINERIGHT: value = static_cast<std::uint8_t>(std::min<int>(value + 1, info.max)); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: value = static_cast<std::uint8_t>(position); break;
    default: break; // page, far ends and end of scrolling move nothing
    }
    SetScrollPos(GetDlgItem(panel, control), SB_CTL, value, true);
    autoSendHook(offset);
}

// Scroll bar 799 is only a pair of arrows: its position is never set.
void scrollWaveform(HWND panel, int code) {
    const ParameterInfo& info = ParameterTable[WaveformOffset];
    std::uint8_t& value = timbreBlock.bytes[WaveformOffset];
    switch (code) {
    case SB_LINEUP: value = static_cast<std::uint8_t>(std::min<int>(value + 1, info.max)); break;
    case SB_LINEDOWN: // a waveform beyond the names, from the instrument, steps into them
        value = static_cast<std::uint8_t>(clampToRange(value - 1, info.min, info.max));
        break;
    default: break;
    }
    showWaveform(panel);
    autoSendHook(WaveformOffset);
}

} // namespace

LRESULT vibratoBoxProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        fillDockRecord(panel, VibratoPanel);
        open(panel);
        return 0; // the focus stays where it is, as for the Level panel
    case WM_MOVE: redockPanel(panel, VibratoPanel); return 1;
    case WM_CTLCOLOR: return answerPanelColour(VibratoPanel, wParam, lParam);
    case WM_CLOSE: closePanel(VibratoPanel); return 1;
    case PanelRefresh:
        if (editState.timbreValid == 1) refresh(panel);
        return 1;
    case WM_HSCROLL:
        scrollParameterBar(panel, highWord(lParam), static_cast<int>(wParam),
                           signedLowWord(lParam));
        if (wParam != SB_THUMBTRACK) editEnded(); // a drag is one step, when it ends
        return 1;
    case WM_VSCROLL:
        scrollWaveform(panel, static_cast<int>(wParam));
        editEnded();
        return 1;
    }
    return 0;
}
