// SPDX-License-Identifier: GPL-3.0-or-later
// A short note to hear an edit: Note On, a wait, Note Off, through the MPU-401 in UART
// mode. Failures are reported by number (10) as by the other exchanges.
#pragma once

#include "midi/exchange.h"

// channel 1..16, note 0..127, velocity 1..127.
bool playTestNote(const Link& link, int channel, int note, int velocity, int lengthMs);
