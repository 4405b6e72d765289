// SPDX-License-Identifier: GPL-3.0-or-later
// The panels' colour scheme: a background, a text colour and one solid brush per
// panel, made once when the main window is created and kept for the whole run.
#pragma once

#include "platform/window_system.h"

enum PanelId { NamePanel, LevelPanel, PitchPanel, VibratoPanel, EnvelopePanel, PanelCount };

struct PanelColour {
    COLORREF background;
    COLORREF text;
    HBRUSH brush; // null until set up (or for good when krv.cfg was missing)
};

extern PanelColour PanelColours[PanelCount];

void setupPanelColours();
void releasePanelColours(); // at the program's end
