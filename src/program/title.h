// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's title text.
#pragma once

constexpr int TitleSize = 60;
constexpr const char ProgramVersion[] = "KORVA V. 3.00";
constexpr const char CreationTitle[] = "KORVA v. 3.00"; // until the first paint

// Ends the title while the starting timbre is compared in place of the edited one.
constexpr const char ComparingMark[] = " [original]";

// "KORVA V. 3.00 - <library or <untitled>>: <current timbre name>", and the
// comparing mark while it applies.
void formatTitle(char out[TitleSize]);

// Sets the formatted title as the main window's title.
void updateTitle();
