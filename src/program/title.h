// The main window's title text.
#pragma once

constexpr int TitleSize = 60;
constexpr const char ProgramVersion[] = "KORVA V. 3.00";
constexpr const char CreationTitle[] = "KORVA v. 3.00"; // until the first paint

// "KORVA V. 3.00 - <library or <untitled>>: <current timbre name>"
void formatTitle(char out[TitleSize]);

// Sets the formatted title as the main window's title.
void updateTitle();
