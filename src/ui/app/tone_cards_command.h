// SPDX-License-Identifier: GPL-3.0-or-later
// The tone cards the user has (the settings file's tone-cards): asked once, the first time
// a loaded timbre plays a card while the program works in the user folder (where the
// published cards are installed; the demo folder holds demo cards), and changed from
// Instrument > Installed cards...; a loaded timbre whose card is not among them is marked
// by a box. Never asked, every card counts as installed.
#pragma once

void installedCardsCommand(); // 166

// Whether Load timbre asks once which cards the user has (korva --user-folder).
void askToneCardsOnLoad(bool ask);

// After Load timbre: the timbre named name plays card (byte 24).
void markMissingToneCard(int card, const char* name);

// Card 1-15's published title without its series: "Sax and Trombone".
const char* toneCardTitle(int card);
