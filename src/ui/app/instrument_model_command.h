// SPDX-License-Identifier: GPL-3.0-or-later
// Instrument > Instrument model...: whether the instrument is a U-220 or a U-20, kept in
// the user's settings, for the fields the two models hold differently in a patch.
#pragma once

void instrumentModelCommand(); // 151
