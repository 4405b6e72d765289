// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file edited line by line, so that a change of one key leaves every other
// line as the user wrote it: comments, keys of a newer program and values we refuse.
#pragma once

#include <string>

// The key of one line of the file, "key = value"; "" for a comment, a blank line or a
// line without "=".
std::string settingsLineKey(const std::string& line);

// text with key's value made value: the last line of the key (the one a reader takes)
// rewritten, or a line added at the end; with an empty value every line of the key
// removed. Every other byte stays.
std::string withSettingsLine(const std::string& text, const std::string& key,
                             const std::string& value);

// The file a settings path names, symbolic link after link (a dotfiles set-up), so that
// it is written where it lives and the links stay; false with the reason in error when
// the links go round.
bool settingsFileTarget(const std::string& path, std::string& target, std::string& error);
