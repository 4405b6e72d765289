// SPDX-License-Identifier: GPL-3.0-or-later
// What the five panels share: the refresh message and its broadcast, docking,
// the colour answer, closing, and the creation of the panels for the shell.
#pragma once

#include <cstdint>

#include "platform/window_system.h"
#include "ui/panels/panel_colours.h"

// Reload every control from the TimbreBlock; both parameters 0.
constexpr UINT PanelRefresh = 9999;

// A docked panel's place against the main window's top-left corner, and its size,
// all in pixels of the outer rectangles.
struct DockRecord {
    std::int16_t dx;
    std::int16_t dy;
    std::uint16_t width;
    std::uint16_t height;
};

constexpr int DockedPanelCount = EnvelopePanel; // the Envelope panel floats
extern DockRecord dockRecords[DockedPanelCount];

// The handle in EditState of a panel; null while it is closed.
HWND& panelWindow(PanelId panel);

// WM_INITDIALOG of a docked panel: records its place against its owner.
void fillDockRecord(HWND panel, PanelId id);
// WM_MOVE of a docked panel: moves back to the recorded place and size.
void redockPanel(HWND panel, PanelId id);
// WM_CTLCOLOR: the panel's brush for itself and its static texts, the system's
// colours for everything else and for every control when there is no brush.
LRESULT answerPanelColour(PanelId id, WPARAM wParam, LPARAM lParam);
// WM_CLOSE: destroys the panel and forgets its handle; the brush stays.
void closePanel(PanelId id);

// PanelRefresh to Level, Name/Tone, Pitch, Vibrato and Envelope, each that is open.
void broadcastRefresh();

// The same without the Auto-Send of the Level and Pitch panels (undo, compare).
void refreshPanelsQuietly();
extern bool panelsQuiet; // while refreshPanelsQuietly runs

// Clear Timbre: every panel destroyed, the docked ones made anew, the Envelope
// panel left closed.
void recreateDockedPanels();

// Start-up and Clear Timbre: LEVELBOX, VIBRATOBOX, PITCHBOX and NAMEBOX, owned by
// the main window, their handles kept.
void createDockedPanels();
// The A.D.S.R. button and Window > Envelope: ADSRBOX, unless it is open.
void openEnvelopePanel();
