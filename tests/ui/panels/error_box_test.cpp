// SPDX-License-Identifier: GPL-3.0-or-later
// Error 5 of the Name/Tone panel, shown while a field commits or a scroll
// notification is handled: every answer closes the box, and the box itself
// causes no further commit, notification, message or box.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/panels/panel_fixture.h"

namespace {

constexpr int MissingCard = 5;   // no tone5.dat in the test's directory
constexpr std::uint8_t Tone = 9; // byte 25 before the row; field 106 left empty
constexpr int CardOffset = 24, ToneOffset = 25;

enum class Trigger { CardTypedThenTab, ToneArrowClicked };

struct BoxRow {
    const char* name;
    Trigger trigger;
    BoxAnswer answer;
    std::vector<Sent> sent; // with Auto-Send on
    std::uint8_t tone;      // byte 25 afterwards
    int focus;              // the control with the focus afterwards, which takes the keys
};

const BoxRow BoxRows[] = {
    {"CardEnter", Trigger::CardTypedThenTab, BoxAnswer::Enter, {{1, CardOffset, 5}}, Tone, 106},
    {"CardSpace", Trigger::CardTypedThenTab, BoxAnswer::Space, {{1, CardOffset, 5}}, Tone, 106},
    {"CardEscape", Trigger::CardTypedThenTab, BoxAnswer::Escape, {{1, CardOffset, 5}}, Tone, 106},
    {"CardClick", Trigger::CardTypedThenTab, BoxAnswer::Click, {{1, CardOffset, 5}}, Tone, 106},
    {"ArrowEnter", Trigger::ToneArrowClicked, BoxAnswer::Enter, {{1, ToneOffset, 10}}, 10, 106},
    {"ArrowSpace", Trigger::ToneArrowClicked, BoxAnswer::Space, {{1, ToneOffset, 10}}, 10, 106},
    {"ArrowEscape", Trigger::ToneArrowClicked, BoxAnswer::Escape, {{1, ToneOffset, 10}}, 10, 106},
    {"ArrowClick", Trigger::ToneArrowClicked, BoxAnswer::Click, {{1, ToneOffset, 10}}, 10, 106},
};

void PrintTo(const BoxRow& row, std::ostream* out) {
    *out << row.name;
}

class ErrorBoxTest : public PanelTest, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(ErrorBoxTest, ClosesOnEveryAnswerAndCausesNothingFurther) {
    const BoxRow& row = GetParam();
    const bool typed = row.trigger == Trigger::CardTypedThenTab;
    runProgram({[typed] {
                    const HWND panel = editState.panels.nameBox;
                    SetFocus(GetDlgItem(panel, typed ? NameCardField : NameToneField));
                    timbreBlock.bytes[ToneOffset] = Tone;
                    timbreBlock.bytes[CardOffset] = typed ? 0 : MissingCard;
                },
                [this, &row, typed] {
                    autoSendOn();
                    expectModal(answerBoxBy(row.answer));
                    if (typed) {
                        typeText("5");
                        pressKey(Key::Tab);
                    } else {
                        clickScrollPart(editState.panels.nameBox, NameToneScroll,
                                        ScrollPart::UpArrow);
                    }
                },
                [this, &row] {
                    const HWND panel = editState.panels.nameBox;
                    ASSERT_EQ(shownBoxes().size(), 1u);
                    EXPECT_EQ(shownBoxes()[0].text, "Tone file not found. No tone type and name.");
                    EXPECT_EQ(shownBoxes()[0].answer, IDOK);
                    EXPECT_EQ(byteAt(CardOffset), MissingCard);
                    EXPECT_EQ(byteAt(ToneOffset), row.tone);
                    EXPECT_EQ(sent(), row.sent);
                    EXPECT_EQ(focusedId(), row.focus);
                    EXPECT_TRUE(focusIsIn(panel));
                    typeText("a", ControlKey); // the keys reach the field
                    typeText("7");
                },
                [&row] {
                    EXPECT_EQ(fieldText(editState.panels.nameBox, row.focus), "7");
                    writeToneFile(MissingCard); // so that leaving the field shows no box
                    SetFocus(editState.mainWindow);
                    EXPECT_EQ(shownBoxes().size(), 1u);
                }});
}

INSTANTIATE_TEST_SUITE_P(Rows, ErrorBoxTest, ::testing::ValuesIn(BoxRows),
                         [](const ::testing::TestParamInfo<BoxRow>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
