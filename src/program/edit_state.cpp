// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/edit_state.h"

#include <cstring>

#include "model/timbre_block.h"

// Defines the one shared edit state and the helpers that check its record index, copy bounded text
// and reset it with the timbre block.
EditState editState{};

bool hasCurrentRecord() {
    return editState.currentIndex >= 0 && editState.currentIndex < editState.recordCount &&
           editState.currentIndex < LibraryCapacity;
}

void copyText(char* target, int size, const char* source) {
    int i = 0;
    for (; i < size - 1 && source[i] != '\0'; ++i)
        target[i] = source[i];
    target[i] = '\0';
}

void resetEditState() {
    // Assigned, not zeroed: currentIndex must return to -1, since 0 is the first record's index.
    editState = EditState{};
    std::memset(&timbreBlock, 0, sizeof timbreBlock);
}
