// SPDX-License-Identifier: GPL-3.0-or-later
// The tone card files of the internal tones and the SN-U110 cards, made from the
// published lists (model/tone_card_names.h): what the program installs for a user.
#pragma once

// Writes toneN.dat for card (0-15) into the current directory, replacing one there:
// each listed tone's shortened name and its card's type, the tones beyond the list
// empty. False when the file cannot be written.
bool writePublishedToneCard(int card);
