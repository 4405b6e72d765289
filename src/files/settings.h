// SPDX-License-Identifier: GPL-3.0-or-later
// The user's settings file, korva.conf under the configuration folder (XDG:
// $XDG_CONFIG_HOME/korva, else ~/.config/korva): the MIDI port chosen in the program,
// the test note, the gap between exclusive messages and the names of the memory timbres
// last read. Lines "key = value"; "#"
// starts a comment; unknown keys are kept.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct Settings {
    std::string midiPort; // "" = none chosen: --midi, KORVA_MIDI or sim decide
    int testNote = 60;    // middle C
    int testVelocity = 100;
    int testLengthMs = 400;
    int testChannel = 0; // 1..16; 0 = the selected part's number
    int midiGapMs = 20;  // least time between two exclusive messages (ms), unless --midi-gap
    // The instrument's model, for what the Patch window shows: "U-220" or "U-20".
    std::string instrumentModel = "U-220";
    // The 128 memory timbres' names as last read, any bytes; empty when none was read.
    std::vector<std::string> memoryNames;
    std::vector<std::string> otherLines; // kept as they were, for a newer program's keys
    bool unreadable = false;             // the file is there but was not read: never written over
};

// The file's path; "" when neither XDG_CONFIG_HOME nor HOME is set.
std::string settingsPath();

// The lines of a settings file, of any length, into settings; a value out of its range
// is left at its default and named in problems ("; " between two).
void parseSettings(const std::string& text, Settings& settings, std::string& problems);

// The names on one line: each byte outside "!".."~", and "%" and ",", as %XX; a comma
// between two names.
std::string encodeMemoryNames(const std::vector<std::string>& names);
// False (names left alone) unless text holds exactly MemoryNameCount names.
bool decodeMemoryNames(const std::string& text, std::vector<std::string>& names);
constexpr int MemoryNameCount = 128;

// The file's text for settings: the lines kept, then every key of ours.
std::string settingsText(const Settings& settings);

// A missing file gives the defaults and succeeds; a value out of its range is left at
// its default and named in error (the rest is still read). A file that cannot be read
// (a folder, a FIFO, unreadable, too large) gives false with the reason in error.
bool loadSettings(const std::string& path, Settings& settings, std::string& error);

// The folder made if need be; written beside the file, then renamed over it; a link is
// followed and written at the file it names. Settings loaded from a file that could not
// be read are refused, so that it is not lost.
bool saveSettings(const std::string& path, const Settings& settings, std::string& error);

// The user's settings file read and changed by change: each key whose value changed has
// its line rewritten, every other line stays byte for byte (a value refused when read is
// kept as written), and nothing is written when nothing changed; written as saveSettings
// writes. False with the reason in error, "no configuration folder" when there is no path
// for it.
bool changeSettings(const std::function<void(Settings&)>& change, std::string& error);
