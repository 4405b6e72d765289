// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/panels/panel_framework.h"

#include "program/edit_state.h"
#include "ui/panels/panels.h"

// Shared plumbing for the panel windows: a PanelId selects the handle in editState.panels, the
// dock record and the colours. A panel fills its dock record in WM_INITDIALOG, and later moves
// read it to put the panel back against its owner. Only ids below DockedPanelCount may index the
// records, so the Envelope panel has none. Refreshes reach the open panels as messages, and
// panelsQuiet holds back the sending and recording they would cause.
DockRecord dockRecords[DockedPanelCount];
bool panelsQuiet = false;

// Returns a reference so that callers can store a new handle or null in EditState itself, not in a
// copy.
HWND& panelWindow(PanelId panel) {
    switch (panel) {
    case NamePanel: return editState.panels.nameBox;
    case LevelPanel: return editState.panels.levelBox;
    case PitchPanel: return editState.panels.pitchBox;
    case VibratoPanel: return editState.panels.vibratoBox;
    case EnvelopePanel:
    case PanelCount: break;
    }
    return editState.panels.adsrBox;
}

void fillDockRecord(HWND panel, PanelId id) {
    RECT owner, own;
    GetWindowRect(GetParent(panel), &owner);
    GetWindowRect(panel, &own);
    // Both rectangles are in screen pixels: an owner at left 100 and a panel at left 340 give dx
    // 240, which redockPanel adds to the owner's current corner.
    dockRecords[id] = {static_cast<std::int16_t>(own.left - owner.left),
                       static_cast<std::int16_t>(own.top - owner.top),
                       static_cast<std::uint16_t>(own.right - own.left),
                       static_cast<std::uint16_t>(own.bottom - own.top)};
}

void redockPanel(HWND panel, PanelId id) {
    RECT owner;
    GetWindowRect(GetParent(panel), &owner);
    const DockRecord& dock = dockRecords[id];
    if (dock.width == 0 || dock.height == 0) return; // a move before the record was filled
    MoveWindow(panel, owner.left + dock.dx, owner.top + dock.dy, dock.width, dock.height, true);
}

LRESULT answerPanelColour(PanelId id, WPARAM wParam, LPARAM lParam) {
    const PanelColour& colour = PanelColours[id];
    if (!colour.brush) return 0;
    switch (highWord(lParam)) {
    case CTLCOLOR_DLG: return reinterpret_cast<LRESULT>(colour.brush);
    case CTLCOLOR_STATIC: {
        HDC context = reinterpret_cast<HDC>(wParam);
        SetBkColor(context, colour.background);
        SetTextColor(context, colour.text);
        return reinterpret_cast<LRESULT>(colour.brush);
    }
    default: return 0;
    }
}

void closePanel(PanelId id) {
    HWND& window = panelWindow(id);
    DestroyWindow(window);
    // A stale handle here would make broadcastRefresh send to a destroyed window and
    // openEnvelopePanel refuse to open a new one.
    window = nullptr;
}

void broadcastRefresh() {
    const PanelId order[] = {LevelPanel, NamePanel, PitchPanel, VibratoPanel, EnvelopePanel};
    for (PanelId id : order)
        if (HWND window = panelWindow(id)) SendMessage(window, PanelRefresh, 0, 0);
}

void refreshPanelsQuietly() {
    // SendMessage returns after the panel has handled the refresh, so the flag covers all the work
    // done before it is cleared.
    panelsQuiet = true;
    broadcastRefresh();
    panelsQuiet = false;
}

void recreateDockedPanels() {
    const PanelId panels[] = {NamePanel, LevelPanel, PitchPanel, VibratoPanel, EnvelopePanel};
    for (PanelId id : panels) {
        HWND& panel = panelWindow(id);
        if (panel) DestroyWindow(panel);
        panel = nullptr;
    }
    createDockedPanels(); // the Envelope panel stays closed
}

void createDockedPanels() {
    struct Docked {
        PanelId id;
        const char* templateName;
        DLGPROC procedure;
    };
    static const Docked order[] = {{LevelPanel, "LEVELBOX", levelBoxProc},
                                   {VibratoPanel, "VIBRATOBOX", vibratoBoxProc},
                                   {PitchPanel, "PITCHBOX", pitchBoxProc},
                                   {NamePanel, "NAMEBOX", nameBoxProc}};
    for (const Docked& panel : order)
        panelWindow(panel.id) = CreateDialog(editState.instance, panel.templateName,
                                             editState.mainWindow, panel.procedure);
}

void openEnvelopePanel() {
    if (!editState.panels.adsrBox)
        editState.panels.adsrBox =
            CreateDialog(editState.instance, "ADSRBOX", editState.mainWindow, adsrBoxProc);
}
