// SPDX-License-Identifier: GPL-3.0-or-later
// The program's MIDI port: owned here from start-up on, switched by Instrument > MIDI
// port... (and remembered in the settings file), and the test note that lets an edit be
// heard.
#pragma once

#include <memory>
#include <string>

#include "midi/mpu_port_io.h"
#include "platform/window_system.h"
#include "ui/app/options.h"

constexpr WPARAM TestNoteKey = VK_F1 + 8; // F9, anywhere in the program, as the menu item shows

// The port opened at start-up, under the options it was opened with.
void adoptProgramMidi(std::unique_ptr<MpuPortIo> port, const ProgramOptions& options);
void releaseProgramMidi();

void midiPortCommand(); // 67
void resetPortDialog(); // forgets what PORTBOX showed and what was chosen
void testNoteCommand(); // 68
// The test note on a channel (1-16) of the caller's, with the settings' velocity and
// length, and their note unless the caller names one.
void testNoteOnChannel(int channel, int note = -1);
