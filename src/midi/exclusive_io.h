// SPDX-License-Identifier: GPL-3.0-or-later
// Whole exclusive messages through the MPU-401 driver, for the exchanges of many
// messages (the memory, the backup).
#pragma once

#include "model/roland_message.h"

// Every byte of the message; false (error 10 reported) when the interface took one not.
bool sendExclusive(const MidiBytes& message);

// The next exclusive message from F0 to F7, real-time bytes left out. Other bytes
// before it count against the bound of MaxSkippedReplyBytes, as in a part's read;
// false, nothing reported, on silence or past that bound.
bool receiveExclusive(MidiBytes& message);
