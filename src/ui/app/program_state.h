// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the program keeps for a run, and its one reset, so that a second run in
// one process (as the tests make) starts as a new process does:
//   editState and the TimbreBlock       program/edit_state.h, model/timbre_block.h
//   the tone table                      files/tone_file.h
//   the message heads                   midi/roland_link.h
//   the installed port                  midi/mpu_port.h
//   PanelColours and the dock records   ui/panels
//   what the dialogs keep               ui/files
//   the About box's brush, the start-up report, the Instrument menu's progress
//   window and prompts, the MIDI port dialog, the memory names   ui/app
// The message box handler is the windowing layer's: it installs and restores it.
#pragma once

void resetProgramState();
