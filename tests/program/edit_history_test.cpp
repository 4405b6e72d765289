// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history and the comparison without windows: which changes are steps and
// what they are called, what an undo puts back (the block and the title's flags),
// the starting timbre, and the list of differences.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/timbre_block.h"
#include "program/edit_history.h"
#include "program/edit_state.h"
#include "program/title.h"

namespace {

constexpr int Level = 26, VibRate = 42, Waveform = 43, Tone = 25, Velocity = 27;

class EditHistory : public ::testing::Test {
  protected:
    void SetUp() override {
        resetEditState();
        resetEditHistory();
    }
    void TearDown() override {
        resetEditState();
        resetEditHistory();
    }
    // A timbre taken as Load timbre takes one: named, valid, with its record.
    static void load(const char* name, int level, std::int16_t index) {
        std::memset(timbreBlock.bytes, 0, TimbreSize);
        packName(name);
        timbreBlock.bytes[Level] = static_cast<std::uint8_t>(level);
        editState.timbreValid = 1;
        copyText(editState.currentTimbreName, TextBufferSize, name);
        editState.currentIndex = index;
        takeStartingTimbre();
        recordEdit("Load timbre");
    }
    static void set(int offset, int value) {
        timbreBlock.bytes[offset] = static_cast<std::uint8_t>(value);
        recordEdit();
    }
    static std::string title() {
        char text[TitleSize];
        formatTitle(text);
        return text;
    }
};

TEST_F(EditHistory, NamesEachStepAndGreysWhatThereIsNot) {
    EXPECT_FALSE(canUndo());
    EXPECT_FALSE(canRedo());
    EXPECT_EQ("Undo", undoText());
    EXPECT_EQ("Redo", redoText());
    EXPECT_FALSE(hasStartingTimbre());

    load("PIANO", 100, 0);
    EXPECT_EQ("Undo Load timbre", undoText());
    set(Level, 90);
    EXPECT_EQ("Undo Level change", undoText());
    set(VibRate, 30);
    EXPECT_EQ("Undo Vib. Rate change", undoText());
    packName("ORGAN");
    recordEdit();
    EXPECT_EQ("Undo Name change", undoText());

    ASSERT_TRUE(undoEdit());
    EXPECT_EQ("Undo Vib. Rate change", undoText());
    EXPECT_EQ("Redo Name change", redoText());
    // A new change drops what could be redone.
    set(Tone, 5);
    EXPECT_FALSE(canRedo());
    EXPECT_EQ("Undo Tone nr change", undoText());
}

TEST_F(EditHistory, ARepeatedValueOrARefreshIsNoStep) {
    load("PIANO", 100, 0);
    set(Level, 100); // a press at a bound, a field left unchanged
    recordEdit("Midi Send");
    EXPECT_EQ("Undo Load timbre", undoText());
    // The panels' refresh pulled a byte into its range: the state shown takes it.
    timbreBlock.bytes[Velocity] = 1;
    keepRefreshedBlock();
    recordEdit();
    EXPECT_EQ("Undo Load timbre", undoText());
}

TEST_F(EditHistory, UndoAndRedoPutBackTheBlockAndTheTitlesFlags) {
    load("PIANO", 100, 0);
    const TimbreBlock piano = timbreBlock;
    load("BASS", 50, 1);
    const TimbreBlock bass = timbreBlock;
    // Clear Timbre: all zero, no name, not valid.
    std::memset(timbreBlock.bytes, 0, TimbreSize);
    editState.currentTimbreName[0] = '\0';
    editState.timbreValid = 0;
    recordEdit("Clear Timbre");
    EXPECT_EQ("Undo Clear Timbre", undoText());

    ASSERT_TRUE(undoEdit());
    EXPECT_EQ(0, std::memcmp(bass.bytes, timbreBlock.bytes, TimbreSize));
    EXPECT_STREQ("BASS", editState.currentTimbreName);
    EXPECT_EQ(1, editState.timbreValid);
    EXPECT_EQ(1, editState.currentIndex);
    ASSERT_TRUE(undoEdit());
    EXPECT_EQ(0, std::memcmp(piano.bytes, timbreBlock.bytes, TimbreSize));
    EXPECT_STREQ("PIANO", editState.currentTimbreName);
    EXPECT_EQ(0, editState.currentIndex);
    ASSERT_TRUE(undoEdit()); // back to the program's start
    EXPECT_FALSE(canUndo());
    EXPECT_EQ(0, editState.timbreValid);
    EXPECT_STREQ("", editState.currentTimbreName);

    ASSERT_TRUE(redoEdit());
    ASSERT_TRUE(redoEdit());
    ASSERT_TRUE(redoEdit());
    EXPECT_FALSE(canRedo());
    EXPECT_EQ(0, editState.timbreValid);
    EXPECT_EQ(0, timbreBlock.bytes[Level]);
}

// A Save names the timbre without changing it: no step, but the state takes the name,
// so that an undo back to it shows the saved name again.
TEST_F(EditHistory, ASaveIsNoStepButItsNameStays) {
    load("PIANO", 100, 0);
    set(Level, 90);
    copyText(editState.currentTimbreName, TextBufferSize, "LOUD PIANO");
    editState.currentIndex = 1;
    takeStartingTimbre();
    recordEdit();
    set(Level, 80);
    ASSERT_TRUE(undoEdit());
    EXPECT_STREQ("LOUD PIANO", editState.currentTimbreName);
    EXPECT_EQ(90, timbreBlock.bytes[Level]);
    EXPECT_EQ("", describeDifferences()); // as saved
}

// After another library was opened the old record number would name another record:
// the undone timbre keeps its name but has no record, so that Save appends it.
TEST_F(EditHistory, AnUndoneTimbreOfAnotherLibraryHasNoRecord) {
    copyText(editState.libraryPath, LibraryPathSize, "/music/ONE.TMB");
    load("PIANO", 100, 3);
    set(Level, 90);
    copyText(editState.libraryPath, LibraryPathSize, "/music/TWO.TMB");
    editState.currentIndex = NoCurrentRecord;
    recordEdit("Open library");
    ASSERT_TRUE(undoEdit());
    EXPECT_STREQ("PIANO", editState.currentTimbreName);
    EXPECT_EQ(NoCurrentRecord, editState.currentIndex);
}

TEST_F(EditHistory, CompareShowsTheStartingTimbreUntilAnEditEndsIt) {
    load("PIANO", 100, 0);
    set(Level, 90);
    set(VibRate, 30);
    const std::string edited = title();
    toggleCompare();
    EXPECT_TRUE(isComparing());
    EXPECT_EQ(100, timbreBlock.bytes[Level]);
    EXPECT_EQ(0, timbreBlock.bytes[VibRate]);
    EXPECT_EQ(edited + ComparingMark, title());
    toggleCompare();
    EXPECT_FALSE(isComparing());
    EXPECT_EQ(90, timbreBlock.bytes[Level]);
    EXPECT_EQ(edited, title());

    // An edit while comparing is made on the starting timbre, and is a step.
    toggleCompare();
    set(Waveform, 3);
    EXPECT_FALSE(isComparing());
    EXPECT_EQ(100, timbreBlock.bytes[Level]);
    EXPECT_EQ("Undo Waveform change", undoText());
    ASSERT_TRUE(undoEdit());
    EXPECT_EQ(90, timbreBlock.bytes[Level]);
    EXPECT_EQ(30, timbreBlock.bytes[VibRate]);

    // An undo while comparing goes back from the edited timbre.
    toggleCompare();
    ASSERT_TRUE(undoEdit());
    EXPECT_FALSE(isComparing());
    EXPECT_EQ(90, timbreBlock.bytes[Level]);
    EXPECT_EQ(0, timbreBlock.bytes[VibRate]);
}

TEST_F(EditHistory, DifferencesSpeakTheInstrumentsTerms) {
    load("PIANO", 100, 0);
    timbreBlock.bytes[VibRate] = 12;
    timbreBlock.bytes[Velocity] = 8;
    takeStartingTimbre();
    recordEdit("Midi Read");
    EXPECT_EQ("", describeDifferences());
    set(VibRate, 30);
    set(Velocity, 15);
    set(Tone, 9);
    set(Waveform, 4);
    packName("PIANO 2");
    recordEdit();
    const std::string expected = "Name \"PIANO       \" -> \"PIANO 2     \"\n"
                                 "Tone nr 1 -> 10\n"
                                 "Velocity Sens. 0 -> 7\n"
                                 "Vib. Rate 12 -> 30\n"
                                 "Waveform Triangular -> Saw Down";
    EXPECT_EQ(expected, describeDifferences());
    // Compared or not, the list is of the edited timbre.
    toggleCompare();
    EXPECT_EQ(expected, describeDifferences());
}

TEST_F(EditHistory, KeepsTheNewestStepsBeyondItsBound) {
    for (int i = 1; i <= MaxEditSteps + 10; ++i)
        set(Level, i % 2 == 0 ? 1 : 2);
    int undone = 0;
    while (undoEdit())
        ++undone;
    EXPECT_EQ(MaxEditSteps, undone);
    EXPECT_EQ(1, timbreBlock.bytes[Level]); // the oldest states went first
}

} // namespace
