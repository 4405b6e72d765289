// SPDX-License-Identifier: GPL-3.0-or-later
// Values typed into the fields, taken when the field loses the focus: the first
// three characters of a number, the byte following the typing clamped to its
// range, the tone card and tone number, and the name with its 24 sends.

#include <cstdio>
#include <gtest/gtest.h>
#include <span>
#include <string>

#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/panels/panel_fixture.h"
#include "ui/panels/panel_framework.h"

namespace {

struct TypedCase {
    const char* name;
    PanelId panel;
    int field;
    const char* typed;
    int offset;
    std::uint8_t whileTyping; // the byte while the field still has the focus
    std::uint8_t committed;   // once it has lost it
    const char* shown;
};

// The Level and Pitch fields: the byte follows the typing, kept in its range.
const TypedCase LevelPitchCases[] = {
    {"level -1 gives 0", LevelPanel, 202, "-1", 26, 0, 0, "  0"},
    {"level 300 gives 127", LevelPanel, 202, "300", 26, 127, 127, "127"},
    {"velocity -10 gives 1", LevelPanel, 205, "-10", 27, 1, 1, " -7"},
    {"velocity 9 gives 15", LevelPanel, 205, "9", 27, 15, 15, "  7"},
    {"velocity letters give 8", LevelPanel, 205, "ab", 27, 8, 8, "  0"},
    {"pressure 3 gives 11", LevelPanel, 208, "3", 28, 11, 11, "  3"},
    {"coarse -30 gives 8", PitchPanel, 312, "-30", 33, 8, 8, "-24"},
    {"fine -100 is read as -10", PitchPanel, 316, "-100", 34, 54, 54, "-10"},
    {"fine 1234 is read as 123, gives 114", PitchPanel, 316, "1234", 34, 114, 114, " 50"},
    {"bender upper 20 gives 12", PitchPanel, 322, "20", 36, 12, 12, " 12"},
    {"autobend rate 7", PitchPanel, 334, "7", 40, 7, 7, "  7"},
    {"detune blank then 4", PitchPanel, 337, " 4", 41, 4, 4, "  4"},
};

// The tone card and tone number are taken only on leaving the field.
constexpr std::uint8_t Untouched = 3;
const TypedCase NameCases[] = {
    {"tone card 12", NamePanel, 104, "12", 24, Untouched, 12, "12"},
    {"tone card 31", NamePanel, 104, "31", 24, Untouched, 31, "31"},
    {"tone card 32 gives 31", NamePanel, 104, "32", 24, Untouched, 31, "31"},
    {"tone card 99 gives 31", NamePanel, 104, "99", 24, Untouched, 31, "31"},
    {"tone card 0", NamePanel, 104, "0", 24, Untouched, 0, "0"},
    {"tone card 7", NamePanel, 104, "7", 24, Untouched, 7, "7"},
    {"tone card 150 is typed as 15", NamePanel, 104, "150", 24, Untouched, 15, "15"},
    {"tone card -4 gives 0", NamePanel, 104, "-4", 24, Untouched, 0, "0"},
    {"tone card 4x is read as 4", NamePanel, 104, "4x", 24, Untouched, 4, "4"},
    {"tone card x gives 0", NamePanel, 104, "x", 24, Untouched, 0, "0"},
    {"tone 0 gives 1", NamePanel, 106, "0", 25, Untouched, 0, "1"},
    {"tone -5 gives 1", NamePanel, 106, "-5", 25, Untouched, 0, "1"},
    {"tone 200 gives 128", NamePanel, 106, "200", 25, Untouched, 127, "128"},
    {"tone 1000 is read as 100", NamePanel, 106, "1000", 25, Untouched, 99, "100"},
    {"tone 64", NamePanel, 106, "64", 25, Untouched, 63, "64"},
};

class PanelTypingTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (int card : {0, 4, 7, 12, 15, 31, int{Untouched}})
            writeToneFile(card);
    }

    // Three steps a row: type over the field; see the byte while the field has the
    // focus and leave it with Tab; see the commit and its one message.
    void runRows(std::span<const TypedCase> rows) {
        std::vector<Step> steps;
        for (const TypedCase& row : rows) {
            steps.push_back([this, &row] {
                timbreBlock.bytes[row.offset] = Untouched;
                typeInto(panelWindow(row.panel), row.field, row.typed);
                autoSendOn(); // after the click, which committed the field left
            });
            steps.push_back([this, &row] {
                SCOPED_TRACE(row.name);
                EXPECT_EQ(focusedId(), row.field);
                EXPECT_EQ(byteAt(row.offset), row.whileTyping);
                EXPECT_EQ(sent(), std::vector<Sent>{});
                pressKey(Key::Tab);
            });
            steps.push_back([this, &row] {
                SCOPED_TRACE(row.name);
                EXPECT_NE(focusedId(), row.field);
                EXPECT_TRUE(focusIsIn(panelWindow(row.panel)));
                EXPECT_EQ(byteAt(row.offset), row.committed);
                EXPECT_EQ(fieldText(panelWindow(row.panel), row.field), row.shown);
                EXPECT_EQ(sent(), std::vector<Sent>({{1, row.offset, row.committed}}));
            });
        }
        runProgram(std::move(steps));
    }
};

TEST_F(PanelTypingTest, LevelAndPitchFields) {
    runRows(LevelPitchCases);
}

TEST_F(PanelTypingTest, ToneCardAndToneNumberFieldsAreSentOnTheirCommit) {
    runRows(NameCases);
}

TEST_F(PanelTypingTest, ToneNumberCommitShowsTheToneOfTheCardFile) {
    runProgram({[] { typeInto(editState.panels.nameBox, NameToneField, "42"); },
                [] { pressKey(Key::Tab); },
                [] {
                    EXPECT_EQ(fieldText(editState.panels.nameBox, NameToneNameText), "NAME 41");
                    EXPECT_EQ(fieldText(editState.panels.nameBox, NameToneTypeText), "TYPE 41");
                }});
}

// Save reads the block while the field may still have the focus: it must never
// find a byte out of its range there.
TEST_F(PanelTypingTest, LevelFollowsTheTypingClampedWhileTheFieldHasTheFocus) {
    runProgram({[] { typeInto(editState.panels.levelBox, LevelTimbreLevelField, "3"); },
                [] {
                    EXPECT_EQ(byteAt(26), 3);
                    typeText("00");
                },
                [] {
                    EXPECT_EQ(fieldText(editState.panels.levelBox, LevelTimbreLevelField), "300");
                    EXPECT_EQ(byteAt(26), 127);
                    pressKey(Key::Backspace);
                },
                [] { EXPECT_EQ(byteAt(26), 30); }});
}

std::vector<Sent> nameMessages(const char* name) {
    char padded[TimbreNameLength + 1];
    std::snprintf(padded, sizeof padded, "%-12.12s", name);
    std::vector<Sent> messages;
    for (int i = 0; i < TimbreNameLength; ++i) {
        const auto code = static_cast<unsigned char>(padded[i]);
        messages.push_back({1, 2 * i, code % 16});
        messages.push_back({1, 2 * i + 1, code / 16});
    }
    return messages;
}

TEST_F(PanelTypingTest, NameCommitPacksAndSendsBytes0To23InOrderEveryTimeTheFieldIsLeft) {
    runProgram({[] { typeInto(editState.panels.nameBox, NameTimbreField, "ABCDE"); },
                [this] {
                    autoSendOn();
                    pressKey(Key::Tab);
                },
                [this] {
                    EXPECT_EQ(sent(), nameMessages("ABCDE"));
                    EXPECT_EQ(fieldText(editState.panels.nameBox, NameTimbreField), "ABCDE");
                    EXPECT_EQ(focusedId(), NameCardField);
                    pressKey(Key::Tab, ShiftKey); // back, leaving the tone card field
                },
                [this] {
                    EXPECT_EQ(focusedId(), NameTimbreField);
                    autoSendOn();
                    pressKey(Key::Tab); // unchanged, and still committed
                },
                [this] { EXPECT_EQ(sent(), nameMessages("ABCDE")); }});
}

// Every card the packed form's five bits hold shows whole and stays when the field is
// only passed through with Tab; a byte beyond them, as a library record may hold,
// stays too until something else is typed.
TEST_F(PanelTypingTest, EveryToneCardStaysWhenItsFieldIsPassedThrough) {
    std::vector<Step> steps;
    for (int card : {10, 12, 15, 31, 40, 127}) {
        writeToneFile(card);
        steps.push_back([card] {
            timbreBlock.bytes[24] = static_cast<std::uint8_t>(card);
            editState.timbreValid = 1;
            broadcastRefresh();
            SetFocus(GetDlgItem(editState.panels.nameBox, NameCardField));
        });
        steps.push_back([] { pressKey(Key::Tab); });
        steps.push_back([card] {
            SCOPED_TRACE(card);
            EXPECT_EQ(byteAt(24), card);
            EXPECT_EQ(fieldText(editState.panels.nameBox, NameCardField), std::to_string(card));
        });
    }
    steps.push_back([] { typeInto(editState.panels.nameBox, NameCardField, "34"); });
    steps.push_back([] { pressKey(Key::Tab); });
    steps.push_back([] { EXPECT_EQ(byteAt(24), 31); });
    runProgram(std::move(steps));
}

TEST_F(PanelTypingTest, NameTakesOnlyTheFirstTwelveCharactersOfTheField) {
    std::string kept;
    runProgram({[] { typeInto(editState.panels.nameBox, NameTimbreField, "LONGERNAME1234"); },
                [this, &kept] {
                    kept = fieldText(editState.panels.nameBox, NameTimbreField).substr(0, 12);
                    autoSendOn();
                    pressKey(Key::Tab);
                },
                [this, &kept] {
                    EXPECT_EQ(kept.substr(0, 10), "LONGERNAME");
                    EXPECT_EQ(sent(), nameMessages(kept.c_str()));
                }});
}

} // namespace
