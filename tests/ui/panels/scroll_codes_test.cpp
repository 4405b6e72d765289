// SPDX-License-Identifier: GPL-3.0-or-later
// The scroll codes on the Envelope and Vibrato panels through the mouse and the
// keyboard: line steps, dragging the thumb, page and end-of-scrolling codes that
// change nothing, and the send of every notification with Auto-Send on.

#include <gtest/gtest.h>

#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/panels/panel_fixture.h"
#include "ui/panels/panel_framework.h"

namespace {

// Checks how mouse and keyboard scrolling on the Envelope and Vibrato panels changes timbre bytes
// and what reaches the instrument. Each test presets a byte, turns Auto-Send on, makes a gesture
// and compares the byte with the messages received. A gesture normally ends with a notification
// that changes nothing but is sent as well, so one arrow click logs its value twice; this helper
// builds such runs of equal messages for part 1. Checks that depend on a key being handled stand
// in a later step, after the loop has run.
std::vector<Sent> repeated(int offset, int value, int times) {
    return std::vector<Sent>(static_cast<std::size_t>(times), Sent{1, offset, value});
}

using PanelScrollCodesTest = PanelTest;

TEST_F(PanelScrollCodesTest, EnvelopeArrowClickSendsTwiceAndThePageChangesNothingButSends) {
    runProgram({[] { click(editState.adsrButton); },
                [this] {
                    const HWND adsr = editState.panels.adsrBox;
                    // Byte 8 is the middle of an Envelope bar, with text 0 at position 0. The text
                    // is the byte minus 8 and the position is its negative, so one line up gives
                    // byte 9, text 1 and position -1.
                    timbreBlock.bytes[30] = 8;
                    autoSendOn();
                    clickScrollPart(adsr, 455, ScrollPart::UpArrow); // line up, then the end
                    EXPECT_EQ(byteAt(30), 9);
                    EXPECT_EQ(fieldText(adsr, 451), "1");
                    EXPECT_EQ(scrollPosition(adsr, 455), -1);
                    EXPECT_EQ(sent(), repeated(30, 9, 2));

                    // Without this the page's two messages would join the arrow's two and the
                    // comparison would find four.
                    forgetSent();
                    clickScrollPart(adsr, 455, ScrollPart::PageAfter); // page down, then the end
                    EXPECT_EQ(byteAt(30), 9);
                    EXPECT_EQ(sent(), repeated(30, 9, 2));
                }});
}

// Every step of the drag is sent; the byte is 8 - the position, the top the largest.
TEST_F(PanelScrollCodesTest, EnvelopeThumbTrackAndPositionFollowTheDrag) {
    runProgram({[] { click(editState.adsrButton); },
                [this] {
                    const HWND adsr = editState.panels.adsrBox;
                    timbreBlock.bytes[32] = 8;
                    SendMessage(adsr, PanelRefresh, 0, 0); // not valid: no change
                    editState.timbreValid = 1;
                    // Brings the thumb to the byte's position before the drag, so that the drag
                    // starts from the known position 0.
                    SendMessage(adsr, PanelRefresh, 0, 0);
                    EXPECT_EQ(scrollPosition(adsr, 457), 0);
                    autoSendOn();
                    // Dragging down raises the position and lowers the byte: position 3 would mean
                    // byte 5 and text -3. How many positions 40 pixels cover depends on the bar's
                    // size, so the checks fix the direction and the relation, not the number.
                    dragThumb(adsr, 457, {20, 40});
                    const int position = scrollPosition(adsr, 457);
                    EXPECT_GT(position, 0);
                    EXPECT_EQ(byteAt(32), 8 - position);
                    EXPECT_EQ(fieldText(adsr, 453), std::to_string(-position));
                    // Two tracks, the position where the thumb was let go, the end.
                    const std::vector<Sent> messages = sent();
                    // Fatal on a wrong count, because the checks below index all four messages.
                    ASSERT_EQ(messages.size(), 4u);
                    EXPECT_GT(messages[0].value, messages[1].value);
                    EXPECT_EQ(messages[1].value, 8 - position);
                    EXPECT_EQ(messages[2], messages[1]);
                    EXPECT_EQ(messages[3], messages[1]);
                    for (const Sent& one : messages)
                        EXPECT_EQ(one.offset, 32);
                }});
}

TEST_F(PanelScrollCodesTest, EnvelopeArrowKeysOnTheFocusedBar) {
    runProgram({[] { click(editState.adsrButton); },
                [] {
                    // The panel's focus went to its first tab stop, the attack bar.
                    EXPECT_EQ(focusedId(), 454);
                    // A marker on the attack bar: the last step expects it still to be 5, which
                    // shows that the later keys moved only the bar that Tab reached.
                    timbreBlock.bytes[29] = 5;
                    pressKey(Key::Tab);
                },
                [this] {
                    EXPECT_EQ(focusedId(), 455);
                    timbreBlock.bytes[30] = 5;
                    autoSendOn();
                    // Press and release are in separate steps so that their messages can be
                    // counted apart: one after the press, a second after the release.
                    keyDown(Key::Down); // line down
                },
                [this] {
                    EXPECT_EQ(byteAt(30), 4);
                    EXPECT_EQ(sent(), repeated(30, 4, 1));
                    keyUp(Key::Down); // the end of scrolling
                },
                [this] {
                    EXPECT_EQ(byteAt(30), 4);
                    EXPECT_EQ(sent(), repeated(30, 4, 2));
                    forgetSent();
                    pressKey(Key::Home); // top: no change, then the end
                },
                [this] {
                    EXPECT_EQ(byteAt(30), 4);
                    EXPECT_EQ(fieldText(editState.panels.adsrBox, 451), "-4");
                    EXPECT_EQ(sent(), repeated(30, 4, 2));
                    EXPECT_EQ(byteAt(29), 5);
                }});
}

TEST_F(PanelScrollCodesTest, VibratoArrowClickAtABoundSendsTwiceUnchanged) {
    runProgram({[this] {
        const HWND vibrato = editState.panels.vibratoBox;
        // The rate bar's position is the byte itself, so the up arrow would lower it. At 0 there
        // is nothing below, and the value stays but is still sent.
        timbreBlock.bytes[42] = 0;
        autoSendOn();
        clickScrollPart(vibrato, VibRateScroll, ScrollPart::UpArrow); // left at 0
        EXPECT_EQ(byteAt(42), 0);
        EXPECT_EQ(sent(), repeated(42, 0, 2));

        forgetSent();
        clickScrollPart(vibrato, VibRateScroll, ScrollPart::PageAfter);
        EXPECT_EQ(byteAt(42), 0);
        EXPECT_EQ(sent(), repeated(42, 0, 2));
    }});
}

TEST_F(PanelScrollCodesTest, VibratoThumbDragSetsTheByteToThePosition) {
    runProgram({[this] {
        const HWND vibrato = editState.panels.vibratoBox;
        timbreBlock.bytes[46] = 1;
        autoSendOn();
        // Here dragging down raises the byte, the reverse of the Envelope bars. The moves are far
        // enough apart that each must reach a higher position than the one before, as the strict
        // comparisons below require.
        dragThumb(vibrato, VibRiseScroll, {30, 60, 90});
        const int position = scrollPosition(vibrato, VibRiseScroll);
        EXPECT_GT(position, 1);
        EXPECT_EQ(byteAt(46), position);
        const std::vector<Sent> messages = sent();
        ASSERT_EQ(messages.size(), 5u); // three tracks, the position, the end
        EXPECT_LT(messages[0].value, messages[1].value);
        EXPECT_LT(messages[1].value, messages[2].value);
        EXPECT_EQ(messages[2], (Sent{1, 46, position}));
        EXPECT_EQ(messages[3], messages[2]);
        EXPECT_EQ(messages[4], messages[2]);
    }});
}

TEST_F(PanelScrollCodesTest, VibratoWaveformArrowsStepTheNameAndSendEachNotification) {
    runProgram({[this] {
        const HWND vibrato = editState.panels.vibratoBox;
        // On this bar the up arrow raises the index, unlike the rate bar: 4 goes up to 5, Trill 1,
        // and two clicks down lead through 4 to 3, Saw Up.
        timbreBlock.bytes[43] = 4;
        autoSendOn();
        clickScrollPart(vibrato, VibWaveformScroll, ScrollPart::UpArrow);
        EXPECT_EQ(fieldText(vibrato, VibWaveformField), "Trill 1");
        clickScrollPart(vibrato, VibWaveformScroll, ScrollPart::DownArrow);
        clickScrollPart(vibrato, VibWaveformScroll, ScrollPart::DownArrow);
        EXPECT_EQ(fieldText(vibrato, VibWaveformField), "Saw Up");
        EXPECT_EQ(byteAt(43), 3);
        // Three clicks with two notifications each make six messages, and both of a pair carry the
        // value already stepped to.
        const std::vector<Sent> expected = {{1, 43, 5}, {1, 43, 5}, {1, 43, 4},
                                            {1, 43, 4}, {1, 43, 3}, {1, 43, 3}};
        EXPECT_EQ(sent(), expected);
    }});
}

} // namespace
