// SPDX-License-Identifier: GPL-3.0-or-later
// Undo, redo and compare of the edited timbre. Every change of the TimbreBlock is a
// step, kept as the whole state after it: the block and the EditState flags the
// title shows. The starting timbre is the block as last read, loaded or saved;
// compare puts it in the block in place of the edited one and back.
#pragma once

#include <cstdint>
#include <string>

#include "model/timbre_block.h"

// Steps kept: far beyond any session's edits, a few megabytes; the oldest go first.
constexpr int MaxEditSteps = 100000;

// Back to the program's start: one state, the TimbreBlock and EditState as they are.
void resetEditHistory();

// A step ends (a panel's commit, click or scroll notification, a menu command):
// when the block differs from the last state (or, after a command, the timbre's
// name or valid flag does), a new state is kept, named after the command
// (commandName, e.g. "Midi Read") or, with none, after the parameter that
// changed ("Level change"). Otherwise the last state takes the flags as they are
// now (a Save names the timbre without changing it). A change while comparing
// ends the comparison on the timbre shown.
void recordEdit(const char* commandName = nullptr);

// The block as it is now becomes the starting timbre (read, loaded, saved).
void takeStartingTimbre();

bool canUndo();
bool canRedo();
// "Undo Level change", "Redo Midi Read"; "Undo" and "Redo" when there is nothing.
std::string undoText();
std::string redoText();

// The state before (after) the last step back into the TimbreBlock and EditState;
// a comparison ends first. False when there is nothing to undo (redo).
bool undoEdit();
bool redoEdit();

// True once a timbre was read, loaded or saved: there is something to compare with.
bool hasStartingTimbre();
bool isComparing();
// The starting timbre into the block in place of the edited one, or back.
void toggleCompare();

// The parameters in which the edited timbre differs from the starting one, one a
// line, "Vib. Rate 12 -> 30"; empty when none does.
std::string describeDifferences();

// The panels' refresh brought bytes into their ranges: the state shown takes them.
void keepRefreshedBlock();
