// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/edit_history.h"

#include <cstring>
#include <deque>
#include <vector>

#include "model/parameter_names.h"
#include "program/edit_state.h"

namespace {

struct EditSnapshot {
    TimbreBlock block;
    std::int16_t timbreValid;
    std::int16_t currentIndex;
    char currentTimbreName[TextBufferSize];
    std::uint32_t library;  // which opening of a library currentIndex counts in
    std::uint32_t starting; // index into History::starting
    const char* stepName;   // what the step to this state did; null for the first
    bool parameterStep;     // stepName is a parameter: "<name> change"
};

struct History {
    std::deque<EditSnapshot> states;
    std::size_t position = 0;          // the state in the block (or behind the comparison)
    std::vector<TimbreBlock> starting; // 0: none taken yet (zeros)
    std::uint32_t activeStarting = 0;  // the starting timbre of the state now
    std::uint32_t library = 0;         // bumped whenever another library is open
    std::string libraryPath;           // of the open library, as last seen
    bool comparing = false;
    std::int16_t validBeforeCompare = 0;
};

History history;

int firstDifference(const TimbreBlock& a, const TimbreBlock& b) {
    for (int offset = 0; offset < TimbreSize; ++offset)
        if (a.bytes[offset] != b.bytes[offset]) return offset;
    return -1;
}

// An index into the open library belongs to the opening it was taken in.
void noteLibrary() {
    if (history.libraryPath == editState.libraryPath) return;
    history.libraryPath = editState.libraryPath;
    ++history.library;
}

void takeFlags(EditSnapshot& state) {
    state.timbreValid = editState.timbreValid;
    state.currentIndex = editState.currentIndex;
    copyText(state.currentTimbreName, TextBufferSize, editState.currentTimbreName);
    state.library = history.library;
    state.starting = history.activeStarting;
}

EditSnapshot current() {
    EditSnapshot state{};
    state.block = timbreBlock;
    takeFlags(state);
    return state;
}

// The block shown: the starting timbre while comparing, else the state's.
const TimbreBlock& shownBlock() {
    return history.comparing ? history.starting[history.activeStarting]
                             : history.states[history.position].block;
}

void push(EditSnapshot state) {
    history.states.erase(history.states.begin() + static_cast<long>(history.position) + 1,
                         history.states.end());
    history.states.push_back(state);
    if (history.states.size() > static_cast<std::size_t>(MaxEditSteps) + 1)
        history.states.pop_front();
    history.position = history.states.size() - 1;
}

void endCompare() {
    if (!history.comparing) return;
    history.comparing = false;
    const EditSnapshot& state = history.states[history.position];
    timbreBlock = state.block;
    editState.timbreValid = history.validBeforeCompare;
}

void restore(const EditSnapshot& state) {
    timbreBlock = state.block;
    editState.timbreValid = state.timbreValid;
    copyText(editState.currentTimbreName, TextBufferSize, state.currentTimbreName);
    // An index counted in a library since closed would point at another timbre's record.
    editState.currentIndex =
        state.library == history.library ? state.currentIndex : NoCurrentRecord;
    history.activeStarting = state.starting;
}

std::string stepText(const char* verb, const EditSnapshot& state) {
    std::string text = verb;
    if (!state.stepName) return text;
    text += ' ';
    text += state.stepName;
    if (state.parameterStep) text += " change";
    return text;
}

} // namespace

void resetEditHistory() {
    history = History{};
    history.libraryPath = editState.libraryPath;
    history.starting.push_back(TimbreBlock{});
    history.states.push_back(current());
}

void recordEdit(const char* commandName) {
    if (history.states.empty()) resetEditHistory();
    noteLibrary();
    EditSnapshot now = current();
    const EditSnapshot& last = history.states[history.position];
    const int changed = firstDifference(shownBlock(), timbreBlock);
    if (history.comparing) {
        if (changed < 0) {
            // A Save while comparing: the flags go with the edited timbre behind the comparison.
            takeFlags(history.states[history.position]);
            return;
        }
        history.comparing = false; // the edit was made on the timbre shown
    } else if (changed < 0 &&
               !(commandName && (now.timbreValid != last.timbreValid ||
                                 std::strcmp(now.currentTimbreName, last.currentTimbreName)))) {
        takeFlags(history.states[history.position]);
        return;
    }
    now.stepName = commandName ? commandName : parameterName(changed < 0 ? 0 : changed);
    now.parameterStep = commandName == nullptr;
    push(now);
}

void takeStartingTimbre() {
    if (history.states.empty()) resetEditHistory();
    history.starting.push_back(timbreBlock);
    history.activeStarting = static_cast<std::uint32_t>(history.starting.size() - 1);
}

bool canUndo() {
    return history.position > 0;
}

bool canRedo() {
    return history.position + 1 < history.states.size();
}

std::string undoText() {
    return canUndo() ? stepText("Undo", history.states[history.position]) : "Undo";
}

std::string redoText() {
    return canRedo() ? stepText("Redo", history.states[history.position + 1]) : "Redo";
}

bool undoEdit() {
    if (!canUndo()) return false;
    endCompare();
    noteLibrary();
    --history.position;
    restore(history.states[history.position]);
    return true;
}

bool redoEdit() {
    if (!canRedo()) return false;
    endCompare();
    noteLibrary();
    ++history.position;
    restore(history.states[history.position]);
    return true;
}

bool hasStartingTimbre() {
    return history.activeStarting != 0;
}

bool isComparing() {
    return history.comparing;
}

void toggleCompare() {
    if (history.comparing) {
        endCompare();
        return;
    }
    if (!hasStartingTimbre()) return;
    history.comparing = true;
    history.validBeforeCompare = editState.timbreValid;
    timbreBlock = history.starting[history.activeStarting];
    editState.timbreValid = 1; // the starting timbre was read, loaded or saved: one to show
}

std::string describeDifferences() {
    if (history.states.empty()) return {};
    const TimbreBlock& edited = history.states[history.position].block;
    const TimbreBlock& start = history.starting[history.activeStarting];
    std::string lines;
    for (int offset = 0; offset < TimbreSize; offset = parameterEnd(offset)) {
        const int end = parameterEnd(offset);
        if (std::memcmp(edited.bytes + offset, start.bytes + offset,
                        static_cast<std::size_t>(end - offset)) == 0)
            continue;
        if (!lines.empty()) lines += '\n';
        lines += parameterName(offset);
        lines += ' ';
        lines += shownParameter(start, offset);
        lines += " -> ";
        lines += shownParameter(edited, offset);
    }
    return lines;
}

void keepRefreshedBlock() {
    if (history.states.empty() || history.comparing) return;
    history.states[history.position].block = timbreBlock;
}
