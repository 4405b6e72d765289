// SPDX-License-Identifier: GPL-3.0-or-later
// The PART dialog as a user answers it, through Midi Send (the instrument tells
// which part the timbre went to), and the Auto-Send mode with its indicator.

#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "support/recorded_boxes.h"
#include "ui/command_fixture.h"
#include "ui/midi/part_dialog.h"

namespace {

// These tests run the whole program and open the PART dialog through Midi Send, Auto-Send and Midi
// Read, then look at which part the timbre or a changed byte went to. Each test hands runProgram a
// list of steps. A step queues the script that answers a dialog with expectModal before it gives
// the command, and a later step checks editState, the messages the instrument got and the boxes
// shown. Two tables of rows supply the cases for typed answers and for the keys after an error
// box.
constexpr std::size_t Dt1TimbreSize = 60;
// The part is coded in byte 6 of the message: 0x10 stands for part 1 and 0x15 for part 6.
constexpr int PartAddressByte = 6, FirstPartAddress = 0x10;
constexpr int ToneCardOffset = 24;
constexpr COLORREF Yellow = RGB(255, 255, 0);

// One try at the dialog. After a refused try the same text must still be in the field.
struct Answer {
    const char* typed; // over the field's text; "" empties it
    bool refused;      // error 9, the dialog stays
};

// The answers are typed in order and the accepted one has to come last: the script stops at it,
// and without one the dialog would stay open.
struct PartRow {
    const char* name;
    const char* earlierPart; // chosen in an earlier dialog first; null: none
    std::vector<Answer> answers;
    bool clickOk; // OK clicked, else Enter
    int part;
};

// 12 is taken as part 1 and not refused as out of range. The row with -3 shows that the field does
// hold two characters, since both must still be there after the refusal.
const PartRow PartRows[] = {
    {"SevenIsRefusedThenFiveIsTaken", nullptr, {{"7", true}, {"5", false}}, true, 5},
    {"TwelveGivesPartOne", nullptr, {{"12", false}}, false, 1},
    {"ZeroIsRefused", nullptr, {{"0", true}, {"6", false}}, false, 6},
    {"MinusSignIsRefused", nullptr, {{"-3", true}, {"2", false}}, true, 2},
    {"LetterIsRefused", nullptr, {{"A", true}, {"4", false}}, false, 4},
    {"EmptyFieldIsRefusedEvenAfterAnEarlierPart", "4", {{"", true}, {"3", false}}, true, 3},
};

// GoogleTest finds this by the argument's type and prints the row's name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const PartRow& row, std::ostream* out) {
    *out << row.name;
}

// The script keeps a reference to the row and runs later, inside the dialog, so the row has to
// outlive it.
ModalScript answerPart(const PartRow& row) {
    return [&row](HWND dialog) {
        for (const Answer& answer : row.answers) {
            SCOPED_TRACE(answer.typed);
            typeInto(dialog, PartField, answer.typed);
            // An empty string types no character, so Delete is what empties the field.
            if (!*answer.typed) pressKey(Key::Delete);
            // The box comes up while the click or the Enter below is handled, so its answer has to
            // be queued beforehand.
            if (answer.refused) expectModal(closeBox());
            if (row.clickOk)
                click(dialog, OkButton);
            else
                pressKey(Key::Enter);
            // An accepted answer closes the dialog, and its window and field can no longer be
            // asked.
            if (!answer.refused) return;
            EXPECT_TRUE(IsWindowVisible(dialog));
            EXPECT_EQ(itemText(dialog, PartField), answer.typed);
        }
    };
}

class PartDialogTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        // Byte 24 of each demo timbre names its tone card. With the files of all six there,
        // showing one brings no box about a missing tone file, which would upset the checks on the
        // boxes.
        for (int part = 1; part <= 6; ++part)
            writeToneFile(VirtualInstrument::demoTimbre(part)[ToneCardOffset]);
    }
    // The parts the whole timbre was sent to.
    std::vector<int> partsSentTo() {
        std::vector<int> parts;
        // Only messages of 60 bytes count. An address byte of 0x12 gives 0x12 - 0x10 + 1 = part 3.
        // Repeats are kept, so comparing with a list of one part also proves that the timbre went
        // out once.
        for (const VirtualInstrument::Message& message : sim_.instrument().receivedMessages())
            if (message.size() == Dt1TimbreSize)
                parts.push_back(message[PartAddressByte] - FirstPartAddress + 1);
        return parts;
    }
};

class PartRowTest : public PartDialogTest, public ::testing::WithParamInterface<PartRow> {};

TEST_P(PartRowTest, MidiSendGoesToThePartConfirmed) {
    const PartRow& row = GetParam();
    std::vector<Step> steps;
    // The earlier dialog needs a step of its own, so that it is answered and done before the one
    // under test opens.
    if (row.earlierPart)
        steps.push_back([&row] {
            expectModal(typePart(row.earlierPart));
            command(CmdMidiSend);
        });
    steps.push_back([this, &row] {
        // Drops the timbre already sent to the earlier part, which partsSentTo would otherwise
        // report too.
        forgetSent();
        expectModal(answerPart(row));
        command(CmdMidiSend);
    });
    steps.push_back([this, &row] {
        EXPECT_EQ(editState.selectedPart, row.part);
        EXPECT_EQ(partsSentTo(), std::vector<int>{row.part});
        // One error text is expected for each refused answer. The row 7, 5 expects a single one,
        // and an earlier dialog must have added none.
        std::vector<std::string> errors;
        for (const Answer& answer : row.answers)
            if (answer.refused) errors.push_back(errorText(ErrPartRange));
        EXPECT_EQ(errorTexts(), errors);
    });
    runProgram(std::move(steps));
}

INSTANTIATE_TEST_SUITE_P(Rows, PartRowTest, ::testing::ValuesIn(PartRows),
                         [](const ::testing::TestParamInfo<PartRow>& row) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return std::string(row.param.name);
                         });

TEST_F(PartDialogTest, EscapeDoesNotCloseIt) {
    runProgram({[] {
                    expectModal([](HWND dialog) {
                        // Escape is tried on the untouched field and again after typing; the 3
                        // must survive the second one, as Enter then sends to part 3.
                        pressKey(Key::Escape);
                        EXPECT_TRUE(IsWindowVisible(dialog));
                        typeText("3");
                        pressKey(Key::Escape);
                        EXPECT_TRUE(IsWindowVisible(dialog));
                        pressKey(Key::Enter);
                    });
                    command(CmdMidiSend);
                },
                [this] {
                    EXPECT_EQ(partsSentTo(), std::vector<int>{3});
                    EXPECT_TRUE(shownBoxes().empty());
                }});
}

// How the box of error 9 is answered, and where the keys typed after it go: back
// to the control that had the focus when the box came. Enter leaves it in the
// field; a click on OK has moved it to the button (the field has lost it first).
struct RangeErrorRow {
    const char* name;
    bool clickOk; // PART's OK clicked, else Enter in the field
    BoxAnswer answer;
};

// Each of the four ways to answer the box is paired with both ways to confirm the dialog.
const RangeErrorRow RangeErrorRows[] = {
    {"EnterThenEnterOnTheBox", false, BoxAnswer::Enter},
    {"EnterThenSpaceOnTheBox", false, BoxAnswer::Space},
    {"EnterThenEscapeOnTheBox", false, BoxAnswer::Escape},
    {"EnterThenTheBoxClicked", false, BoxAnswer::Click},
    {"OkClickedThenEnterOnTheBox", true, BoxAnswer::Enter},
    {"OkClickedThenSpaceOnTheBox", true, BoxAnswer::Space},
    {"OkClickedThenEscapeOnTheBox", true, BoxAnswer::Escape},
    {"OkClickedThenTheBoxClicked", true, BoxAnswer::Click},
};

void PrintTo(const RangeErrorRow& row, std::ostream* out) {
    *out << row.name;
}

class RangeErrorTest : public PartDialogTest,
                       public ::testing::WithParamInterface<RangeErrorRow> {};

TEST_P(RangeErrorTest, TheKeysAfterTheBoxGoWhereTheFocusWas) {
    const RangeErrorRow& row = GetParam();
    runProgram({[&row] {
                    expectModal([&row](HWND dialog) {
                        const HWND field = GetDlgItem(dialog, PartField);
                        const HWND ok = GetDlgItem(dialog, OkButton);
                        typeText("9");
                        expectModal(answerBoxBy(row.answer));
                        if (row.clickOk)
                            click(ok);
                        else
                            pressKey(Key::Enter);
                        ASSERT_TRUE(IsWindowVisible(dialog));
                        EXPECT_EQ(GetFocus(), row.clickOk ? ok : field);
                        // With the focus in the field, Backspace and 4 turn the 9 into a 4. On the
                        // button both keys change nothing, so the field's text tells where they
                        // went.
                        pressKey(Key::Backspace);
                        typeText("4");
                        if (!row.clickOk) {
                            EXPECT_EQ(itemText(dialog, PartField), "4");
                            pressKey(Key::Enter);
                            return;
                        }
                        // The button took the keys: the field is as it was, and
                        // Space presses the button.
                        EXPECT_EQ(itemText(dialog, PartField), "9");
                        // Space presses OK with the 9 still in the field, so a second box comes
                        // and needs its own answer.
                        expectModal(closeBox());
                        pressKey(Key::Space);
                        EXPECT_EQ(GetFocus(), ok);
                        typeInto(dialog, PartField, "4");
                        click(ok);
                    });
                    command(CmdMidiSend);
                },
                [this, &row] {
                    EXPECT_EQ(partsSentTo(), std::vector<int>{4});
                    // One box for the 9, and after a click on OK a second one for the Space.
                    EXPECT_EQ(errorTexts(), std::vector<std::string>(row.clickOk ? 2 : 1,
                                                                     errorText(ErrPartRange)));
                }});
}

INSTANTIATE_TEST_SUITE_P(Rows, RangeErrorTest, ::testing::ValuesIn(RangeErrorRows),
                         [](const ::testing::TestParamInfo<RangeErrorRow>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(PartDialogTest, AutoSendTwiceKeepsOneIndicatorAndTheSecondPart) {
    // Shared by the steps through a reference, so it has to live until runProgram returns.
    HWND first = nullptr;
    runProgram(
        {[this] {
             EXPECT_NE(pixelAt(editState.mainWindow, AutoSendX + 1, AutoSendY), Yellow);
             forgetSent();
             expectModal(typePart("3"));
             command(CmdAutoSend);
         },
         [this, &first] {
             first = GetDlgItem(editState.mainWindow, AutoSendIndicatorId);
             ASSERT_NE(first, nullptr);
             EXPECT_EQ(first, editState.autoSendIndicator);
             EXPECT_EQ(editState.autoSend, 1);
             EXPECT_EQ(editState.selectedPart, 3);
             // The icon's yellow ground at 340, 80, 32 pixels square.
             EXPECT_EQ(pixelAt(editState.mainWindow, AutoSendX + 1, AutoSendY), Yellow);
             EXPECT_EQ(pixelAt(editState.mainWindow, AutoSendX + 31, AutoSendY + 31), Yellow);
             // The icon covers offsets 0 to 31, so 33 lies just outside and shows that the yellow
             // ends there.
             EXPECT_NE(pixelAt(editState.mainWindow, AutoSendX + 33, AutoSendY + 31), Yellow);
             EXPECT_TRUE(sim_.instrument().receivedMessages().empty()); // nothing is sent
             expectModal(typePart("6"));
             command(CmdAutoSend);
         },
         [&first] {
             // The same handle shows that the second command kept the indicator and made no new
             // one.
             EXPECT_EQ(GetDlgItem(editState.mainWindow, AutoSendIndicatorId), first);
             EXPECT_EQ(editState.selectedPart, 6);
             command(CmdSendOnRequest);
         },
         [&first] {
             // A second indicator would still be there.
             EXPECT_EQ(GetDlgItem(editState.mainWindow, AutoSendIndicatorId), nullptr);
             EXPECT_FALSE(IsWindow(first));
             EXPECT_EQ(editState.autoSendIndicator, nullptr);
             EXPECT_EQ(editState.autoSend, 0);
             EXPECT_NE(pixelAt(editState.mainWindow, AutoSendX + 1, AutoSendY), Yellow);
             // Given once more with the mode already off, which must change nothing and show no
             // box.
             command(CmdSendOnRequest);
         },
         [] {
             EXPECT_EQ(editState.autoSend, 0);
             EXPECT_EQ(editState.selectedPart, 6);
             EXPECT_TRUE(shownBoxes().empty());
         }});
}

TEST_F(PartDialogTest, MidiReadForPart2WhileAutoSendIsOnForPart5MovesTheSendsToPart2) {
    runProgram({[] {
                    expectModal(typePart("5"));
                    command(CmdAutoSend);
                },
                [this] {
                    click(editState.panels.levelBox, LevelTimbreLevelField + 1);
                    // Stops the step here if nothing was sent, since the next lines read the first
                    // element.
                    ASSERT_EQ(sent().size(), 1u);
                    EXPECT_EQ(sent()[0].part, 5);
                    EXPECT_EQ(sent()[0].offset, LevelOffset);
                    // Midi Read asks for the part in the same dialog and stores it in the
                    // selectedPart that Auto-Send uses, so the read also redirects later sends.
                    expectModal(typePart("2"));
                    command(CmdMidiRead);
                },
                [this] {
                    EXPECT_EQ(editState.selectedPart, 2);
                    EXPECT_EQ(editState.autoSend, 1);
                    const std::uint8_t read = sim_.instrument().part(2)[LevelOffset];
                    EXPECT_EQ(byteAt(LevelOffset), read);
                    SetFocus(editState.mainWindow); // no field is left by the click
                    forgetSent();
                    click(editState.panels.levelBox, LevelTimbreLevelField + 1);
                    // Part 2 shows where the change went, and read + 1 that it started from the
                    // byte just read.
                    EXPECT_EQ(sent(), (std::vector<Sent>{{2, LevelOffset, read + 1}}));
                }});
}

} // namespace
