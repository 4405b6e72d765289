// SPDX-License-Identifier: GPL-3.0-or-later
// korva --startup-report: measures start-up instead of running. The program shows
// its windows as always, closes the About box by itself, answers every message box
// (error 12 in a folder without krv.cfg) with OK at once, noting its text on stderr,
// and prints the moment of the main window's first paint (CLOCK_MONOTONIC, so another
// process can compare it with its own clock) and the resident memory once start-up is
// done; then it quits.
#pragma once

extern bool startupReportRequested;

void resetStartupReport(); // not requested, nothing painted yet

void beginStartupReport(); // once the windowing system runs: boxes answer themselves
void noteFirstPaint();     // from the main window's paint
void noteStartupDone();    // before the message loop; asks the main window to close
