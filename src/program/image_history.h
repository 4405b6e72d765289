// SPDX-License-Identifier: GPL-3.0-or-later
// Undo, redo and compare of an edited image kept whole: the edited patch's nibbles, the
// edited rhythm set-up's. Each step keeps the whole image after it and its name; the
// starting image is the one last read or loaded, and a comparison shows it in place of
// the edited one until it is toggled back, undone or edited.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

using EditImage = std::vector<std::uint8_t>;

struct ImageStep {
    EditImage image;
    std::string name; // what the step to it did: "Level change"; empty for the start
};

struct ImageHistory {
    std::deque<ImageStep> steps;
    std::size_t position = 0;
    EditImage starting;
    bool comparing = false;
};

// Steps kept: far beyond any session's edits; the oldest go first.
constexpr std::size_t MaxImageSteps = 10000;

// A new start: the image as read or loaded, nothing to undo.
void startImageHistory(ImageHistory& history, const EditImage& image);
// The image the window shows: the starting one while comparing.
const EditImage& shownImage(const ImageHistory& history);
// An edit of the image shown, named; a change while comparing ends the comparison.
void recordImageStep(ImageHistory& history, const EditImage& image, const std::string& name);
bool canUndoImage(const ImageHistory& history);
bool canRedoImage(const ImageHistory& history);
// The step back or forth (a comparison ends first); false when there is none.
bool undoImageStep(ImageHistory& history);
bool redoImageStep(ImageHistory& history);
void toggleImageCompare(ImageHistory& history);

// The program's: the edited patch's and the edited rhythm set-up's.
extern ImageHistory patchHistory;
extern ImageHistory rhythmHistory;
