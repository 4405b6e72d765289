// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/image_history.h"

// Keeps a row of whole images with a position in it, and a starting image held apart. Recording
// appends after the position. Undo and redo only move it, so the caller fetches the result through
// shownImage. Comparing is a flag that switches what shownImage returns and copies nothing.
ImageHistory patchHistory;
ImageHistory rhythmHistory;

void startImageHistory(ImageHistory& history, const EditImage& image) {
    history = ImageHistory{};
    history.steps.push_back({image, {}});
    history.starting = image;
}

// Needs at least one state, since steps is indexed unchecked.
const EditImage& shownImage(const ImageHistory& history) {
    return history.comparing ? history.starting : history.steps[history.position].image;
}

void recordImageStep(ImageHistory& history, const EditImage& image, const std::string& name) {
    if (history.steps.empty()) startImageHistory(history, image);
    // A history just started above also returns here, leaving name unused.
    if (image == shownImage(history)) return;
    history.comparing = false;
    // Drops the steps that could be redone: at position 1 of four states, 2 and 3 go.
    history.steps.erase(history.steps.begin() + static_cast<long>(history.position) + 1,
                        history.steps.end());
    history.steps.push_back({image, name});
    // One state more than MaxImageSteps, because the first is no step.
    if (history.steps.size() > MaxImageSteps + 1) history.steps.pop_front();
    history.position = history.steps.size() - 1;
}

bool canUndoImage(const ImageHistory& history) {
    return history.position > 0;
}

bool canRedoImage(const ImageHistory& history) {
    return history.position + 1 < history.steps.size();
}

bool undoImageStep(ImageHistory& history) {
    if (!canUndoImage(history)) return false;
    history.comparing = false;
    --history.position;
    return true;
}

bool redoImageStep(ImageHistory& history) {
    if (!canRedoImage(history)) return false;
    history.comparing = false;
    ++history.position;
    return true;
}

void toggleImageCompare(ImageHistory& history) {
    if (!history.steps.empty()) history.comparing = !history.comparing;
}
