// SPDX-License-Identifier: GPL-3.0-or-later
// ADSRBOX: the floating Envelope panel, attack, decay, sustain and release
// (bytes 29-32) on vertical scroll bars whose top is the largest value.

#include <algorithm>
#include <cstdio>

#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/panels/panel_edits.h"
#include "ui/panels/panel_framework.h"
#include "ui/panels/panels.h"
#include "ui/panels/steppers.h"

namespace {

constexpr int FirstOffset = 29;

// i: 0..3, the parameter of scroll bar AdsrScroll + i. Shown is value - k, the
// position k - value, so that the top of the bar is the largest value.
const ParameterInfo& infoOf(int i) {
    return ParameterTable[FirstOffset + i];
}

void showValue(HWND panel, int i) {
    const int value = timbreBlock.bytes[FirstOffset + i];
    const int k = infoOf(i).displayOffset;
    char text[12];
    std::snprintf(text, sizeof text, "%d", value - k);
    SetDlgItemText(panel, AdsrValueText + i, text);
    SetScrollPos(GetDlgItem(panel, AdsrScroll + i), SB_CTL, k - value, true);
}

void showAll(HWND panel) {
    for (int i = 0; i < AdsrParameterCount; ++i)
        showValue(panel, i);
}

void open(HWND panel) {
    for (int i = 0; i < AdsrParameterCount; ++i) {
        const ParameterInfo& info = infoOf(i);
        SetScrollRange(GetDlgItem(panel, AdsrScroll + i), SB_CTL, info.displayOffset - info.max,
                       info.displayOffset - info.min, true);
    }
    if (editState.timbreValid == 1) showAll(panel);
}

void scroll(HWND panel, int scrollBar, int code, int position) {
    const int i = scrollBar - AdsrScroll;
    if (i < 0 || i >= AdsrParameterCount) return;
    const ParameterInfo& info = infoOf(i);
    std::uint8_t& value = timbreBlock.bytes[FirstOffset + i];
    switch (code) {
    case SB_LINEUP: value = static_cast<std::uint8_t>(std::min<int>(value + 1, info.max)); break;
    case SB_LINEDOWN: value = static_cast<std::uint8_t>(std::max<int>(value - 1, info.min)); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: value = static_cast<std::uint8_t>(info.displayOffset - position); break;
    default: break; // page, top, bottom and end of scrolling move nothing
    }
    showValue(panel, i);
    autoSendHook(FirstOffset + i);
}

} // namespace

LRESULT adsrBoxProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: open(panel); return 1; // the focus goes to scroll bar 454
    case WM_CTLCOLOR: return answerPanelColour(EnvelopePanel, wParam, lParam);
    case WM_CLOSE: closePanel(EnvelopePanel); return 1;
    case PanelRefresh:
        if (editState.timbreValid == 1) showAll(panel);
        return 0;
    case WM_VSCROLL:
        scroll(panel, highWord(lParam), static_cast<int>(wParam), signedLowWord(lParam));
        if (wParam != SB_THUMBTRACK) editEnded(); // a drag is one step, when it ends
        return 0;
    case WM_COMMAND:
        if (wParam != AdsrCloseButton) return 0;
        closePanel(EnvelopePanel);
        return 1;
    }
    return 0;
}
