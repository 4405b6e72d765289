// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history of the edited patch and rhythm set-up as rows of steps: each row an
// action and the image shown after it, with what can be undone and redone.
#include <gtest/gtest.h>

#include "model/instrument_areas.h"
#include "program/image_history.h"

namespace {

enum class Act { Edit, Undo, Redo, Compare };

struct Row {
    Act act;
    std::uint8_t value; // for Edit: the image's first nibble becomes it
    std::uint8_t shown; // the first nibble shown after the action
    bool undo, redo;
};

void walk(std::size_t size, const std::vector<Row>& rows) {
    ImageHistory history;
    startImageHistory(history, EditImage(size, 0));
    int line = 0;
    for (const Row& row : rows) {
        ++line;
        switch (row.act) {
        case Act::Edit: {
            EditImage image = shownImage(history);
            image.front() = row.value;
            image.back() = row.value; // the whole image goes back, not the first nibble
            recordImageStep(history, image, "Level change");
            break;
        }
        case Act::Undo: undoImageStep(history); break;
        case Act::Redo: redoImageStep(history); break;
        case Act::Compare: toggleImageCompare(history); break;
        }
        EXPECT_EQ(row.shown, shownImage(history).front()) << "row " << line;
        EXPECT_EQ(row.shown, shownImage(history).back()) << "row " << line;
        EXPECT_EQ(row.undo, canUndoImage(history)) << "row " << line;
        EXPECT_EQ(row.redo, canRedoImage(history)) << "row " << line;
    }
}

using enum Act;

const std::vector<Row> Steps = {
    {Undo, 0, 0, false, false},                              // nothing to undo at the start
    {Edit, 5, 5, true, false},    {Edit, 5, 5, true, false}, // no change: no step
    {Edit, 9, 9, true, false},    {Undo, 0, 5, true, true},     {Undo, 0, 0, false, true},
    {Redo, 0, 5, true, true},     {Edit, 7, 7, true, false},    // an edit after an undo drops what
                                                                // could be redone
    {Redo, 0, 7, true, false},    {Compare, 0, 0, true, false}, // the starting image
    {Compare, 0, 7, true, false},                               // and back
    {Compare, 0, 0, true, false}, {Undo, 0, 5, true, true},     // an undo ends the comparison
    {Compare, 0, 0, true, true},  {Edit, 3, 3, true, false}, // an edit of the starting image shown
                                                             // is a new step
    {Undo, 0, 5, true, true},
};

TEST(ImageHistory, PatchStepsUndoRedoAndCompare) {
    walk(PackedPatchSize, Steps);
}

TEST(ImageHistory, RhythmSetupStepsUndoRedoAndCompare) {
    walk(PackedRhythmSize, Steps);
}

} // namespace
