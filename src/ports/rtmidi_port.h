// SPDX-License-Identifier: GPL-3.0-or-later
// rtmidi:NAME — an ALSA sequencer or JACK MIDI port through RtMidi, chosen by a part of
// its name. JACK is tried first (when a server runs, it is what the user's audio set-up
// uses), then the ALSA sequencer; the first where NAME matches both a port to send to
// and a port to receive from is taken.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ports/midi_stream.h"

enum class RtMidiSystem { Jack, AlsaSequencer };

// Whether the system is there (a JACK server runs; the sequencer device exists), found
// out without RtMidi or the libraries under it printing complaints; why not in why.
bool rtMidiSystemReachable(RtMidiSystem system, std::string& why);

// Null with a message for the user in error when no port matches or no MIDI system runs.
std::unique_ptr<MidiStream> openRtMidiStream(const std::string& name, std::string& error);

// The ports found, as --midi takes them: "rtmidi:NAME" with NAME the port's whole name
// when it both sends and receives (an ALSA sequencer port), else the client's name
// when that names a port each way (a JACK client with an in and an out port).
void listRtMidiPorts(std::vector<std::string>& ports);
