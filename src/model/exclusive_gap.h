// SPDX-License-Identifier: GPL-3.0-or-later
// The least time between two outgoing exclusive messages (--midi-gap, the settings
// file's midi-gap): what the interface waits by default, and the most a user may ask.
#pragma once

constexpr int DefaultSysexGapMs = 20; // Roland's advice between packets
constexpr int MaxSysexGapMs = 500;    // well inside the driver's readiness wait of about 1 s
