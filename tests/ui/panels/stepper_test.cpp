// SPDX-License-Identifier: GPL-3.0-or-later
// The steppers through real clicks: one row per case, on every panel, at the
// bounds and on the zero bytes Clear Timbre leaves; each row with Auto-Send on.

#include <gtest/gtest.h>
#include <optional>
#include <span>

#include "model/timbre_block.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "ui/panels/panel_fixture.h"
#include "ui/panels/panel_framework.h"

namespace {

// What a row presses: a push button, or an arrow of a scroll bar (up is left).
enum class Press { Button, UpArrow, DownArrow };

// A row is one press on one byte: the byte before it, the byte after it, and what the panel then
// shows. The tables are constants at namespace scope, so the steps that runRows queues can refer
// to the rows without copying them.
struct StepCase {
    const char* name;
    PanelId panel;
    int control; // the button or the scroll bar
    Press press;
    // Index into the timbre block, and also the second value of the message expected for the
    // press, so a wrong offset fails both checks.
    int offset;
    // Written to the block only when runRows is told to set bytes. In the rows after Clear Timbre
    // it is merely asserted, so it must be 0 there.
    std::uint8_t before;
    std::uint8_t after;
    // With 0 the text check is skipped and shown is never read, which is why such rows can leave
    // it nullptr.
    int shownId;                 // the field or text that shows the byte; 0: none
    const char* shown;           // its text afterwards
    // Empty skips the position check. 0 could not mean "unchecked", because it is a real position:
    // the rate bar at its left end is expected to stand there.
    std::optional<int> position; // the scroll bar's position afterwards
};

// The - button's id is one below its field's and the + button's one above: field 202 has its
// buttons at 201 and 203.
constexpr int Minus(int field) {
    return field - 1;
}
constexpr int Plus(int field) {
    return field + 1;
}

using enum Press;

// Level shows its byte as it is, 0 to 127. Velocity and pressure keep 1 to 15 and show the byte
// less 8, so 15 reads 7 and 1 reads -7. The result is clamped from either side: + on 40 comes back
// to 15, and - on 0 rises to 1. Texts are padded to three characters, and the spaces count in the
// comparison.
const StepCase LevelCases[] = {
    {"level + at 127 stays", LevelPanel, Plus(202), Button, 26, 127, 127, 202, "127", {}},
    {"level - at 0 stays", LevelPanel, Minus(202), Button, 26, 0, 0, 202, "  0", {}},
    {"level + steps", LevelPanel, Plus(202), Button, 26, 5, 6, 202, "  6", {}},
    {"velocity + at 15 stays", LevelPanel, Plus(205), Button, 27, 15, 15, 205, "  7", {}},
    {"velocity - at 1 stays", LevelPanel, Minus(205), Button, 27, 1, 1, 205, " -7", {}},
    {"velocity + on 0 gives 1", LevelPanel, Plus(205), Button, 27, 0, 1, 205, " -7", {}},
    {"velocity - on 0 gives 1", LevelPanel, Minus(205), Button, 27, 0, 1, 205, " -7", {}},
    {"pressure - steps", LevelPanel, Minus(208), Button, 28, 8, 7, 208, " -1", {}},
    {"pressure + above range pulls to 15",
     LevelPanel,
     Plus(208),
     Button,
     28,
     40,
     15,
     208,
     "  7",
     {}},
};

// Coarse shows its byte less 32 (8 to 56 reads -24 to 24) and fine its byte less 64 (14 to 114
// reads -50 to 50). Bender lower shows 0 for both 14 and 15, so only the byte check can tell
// whether + from 14 moved.
const StepCase PitchCases[] = {
    {"coarse + at 56 stays", PitchPanel, Plus(312), Button, 33, 56, 56, 312, " 24", {}},
    {"coarse - at 8 stays", PitchPanel, Minus(312), Button, 33, 8, 8, 312, "-24", {}},
    {"coarse - on 0 gives 8", PitchPanel, Minus(312), Button, 33, 0, 8, 312, "-24", {}},
    {"fine + at 114 stays", PitchPanel, Plus(316), Button, 34, 114, 114, 316, " 50", {}},
    {"fine + on 0 gives 14", PitchPanel, Plus(316), Button, 34, 0, 14, 316, "-50", {}},
    {"bender lower + from 13", PitchPanel, Plus(319), Button, 35, 13, 14, 319, "  0", {}},
    {"bender lower + from 14", PitchPanel, Plus(319), Button, 35, 14, 15, 319, "  0", {}},
    {"bender lower + at 15 stays", PitchPanel, Plus(319), Button, 35, 15, 15, 319, "  0", {}},
    {"bender lower - at 0 stays", PitchPanel, Minus(319), Button, 35, 0, 0, 319, "-36", {}},
    {"bender upper + at 12 stays", PitchPanel, Plus(322), Button, 36, 12, 12, 322, " 12", {}},
    {"bender upper - steps", PitchPanel, Minus(322), Button, 36, 5, 4, 322, "  4", {}},
    {"channel aftertouch + at 27 stays", PitchPanel, Plus(325), Button, 37, 27, 27, 325, " 12", {}},
    {"channel aftertouch - to 0", PitchPanel, Minus(325), Button, 37, 1, 0, 325, "-36", {}},
    {"poly aftertouch + from 14", PitchPanel, Plus(328), Button, 38, 14, 15, 328, "  1", {}},
    {"poly aftertouch + from 26", PitchPanel, Plus(328), Button, 38, 26, 27, 328, " 12", {}},
    {"autobend depth - at 0 stays", PitchPanel, Minus(331), Button, 39, 0, 0, 331, "-36", {}},
    {"autobend rate + at 15 stays", PitchPanel, Plus(334), Button, 40, 15, 15, 334, " 15", {}},
    {"autobend rate + steps", PitchPanel, Plus(334), Button, 40, 3, 4, 334, "  4", {}},
    {"detune - at 0 stays", PitchPanel, Minus(337), Button, 41, 0, 0, 337, "  0", {}},
    {"detune + at 15 stays", PitchPanel, Plus(337), Button, 41, 15, 15, 337, " 15", {}},
};

// The tone number's scroll bar: the field shows byte 25 + 1, right-aligned.
const StepCase NameCases[] = {
    {"tone up at 128 stays", NamePanel, NameToneScroll, UpArrow, 25, 127, 127, 106, "128", {}},
    {"tone down at 1 stays", NamePanel, NameToneScroll, DownArrow, 25, 0, 0, 106, "  1", {}},
    {"tone up steps", NamePanel, NameToneScroll, UpArrow, 25, 5, 6, 106, "  7", {}},
    {"tone down steps", NamePanel, NameToneScroll, DownArrow, 25, 99, 98, 106, " 99", {}},
};

// The top of a bar is the largest value: position 8 - value, shown value - 8.
const StepCase EnvelopeCases[] = {
    {"attack up at 15 stays", EnvelopePanel, 454, UpArrow, 29, 15, 15, 450, "7", -7},
    {"decay down at 1 stays", EnvelopePanel, 455, DownArrow, 30, 1, 1, 451, "-7", 7},
    {"sustain up on 0 gives 1", EnvelopePanel, 456, UpArrow, 31, 0, 1, 452, "-7", 7},
    {"release down on 0 gives 1", EnvelopePanel, 457, DownArrow, 32, 0, 1, 453, "-7", 7},
    {"attack up steps", EnvelopePanel, 454, UpArrow, 29, 8, 9, 450, "1", -1},
    {"release down steps", EnvelopePanel, 457, DownArrow, 32, 3, 2, 453, "-6", 6},
};

// Left is the up arrow of a horizontal bar; the position is the value itself.
const StepCase VibratoCases[] = {
    {"rate left at 0 stays", VibratoPanel, 700, UpArrow, 42, 0, 0, 0, nullptr, 0},
    {"rate right at 63 stays", VibratoPanel, 700, DownArrow, 42, 63, 63, 0, nullptr, 63},
    {"rate right steps", VibratoPanel, 700, DownArrow, 42, 10, 11, 0, nullptr, 11},
    {"depth left at 1 gives 0", VibratoPanel, 702, UpArrow, 44, 1, 0, 0, nullptr, 0},
    {"depth left at 0 stays", VibratoPanel, 702, UpArrow, 44, 0, 0, 0, nullptr, 0},
    {"delay right at 15 stays", VibratoPanel, 703, DownArrow, 45, 15, 15, 0, nullptr, 15},
    {"rise left on 0 stays 0", VibratoPanel, 704, UpArrow, 46, 0, 0, 0, nullptr, 0},
    {"modulation right on 0 gives 1", VibratoPanel, 705, DownArrow, 47, 0, 1, 0, nullptr, 1},
    {"channel after left steps", VibratoPanel, 706, UpArrow, 48, 9, 8, 0, nullptr, 8},
    {"poly after right steps", VibratoPanel, 707, DownArrow, 49, 14, 15, 0, nullptr, 15},
    {"waveform up at Random4 stays", VibratoPanel, 799, UpArrow, 43, 10, 10, 701, "Random4", {}},
    {"waveform down at Triangular stays",
     VibratoPanel,
     799,
     DownArrow,
     43,
     0,
     0,
     701,
     "Triangular",
     {}},
    {"waveform up steps", VibratoPanel, 799, UpArrow, 43, 0, 1, 701, "Sine", {}},
};

class PanelStepperTest : public PanelTest {
  protected:
    // One step per row: set the byte (unless the block was cleared), press, compare.
    void runRows(std::span<const StepCase> rows, bool setBytes, std::vector<Step> before = {}) {
        // Steps passed in go first, so a test can prepare the block before any row is pressed.
        std::vector<Step> steps = std::move(before);
        steps.push_back([] { click(editState.adsrButton); }); // the Envelope panel is open too
        // The steps run later, inside runProgram, after this loop has ended. Capturing row by
        // reference is still valid because it refers to the table's element, not to a loop copy.
        for (const StepCase& row : rows)
            steps.push_back([this, &row, setBytes] { runRow(row, setBytes); });
        runProgram(std::move(steps));
    }

    // A failed ASSERT returns from this function, so a row whose panel is absent or whose byte is
    // wrong at the start is never pressed.
    void runRow(const StepCase& row, bool setBytes) {
        // All rows fail on the same lines of code, so the name is what tells them apart in the
        // output.
        SCOPED_TRACE(row.name);
        const HWND panel = panelWindow(row.panel);
        ASSERT_TRUE(IsWindow(panel));
        // No refresh follows, so the field may still show an older value. The row expects the
        // press to step from the byte itself, 5 to 6, whatever the field says.
        if (setBytes) timbreBlock.bytes[row.offset] = row.before;
        // When the byte was not set here, this proves that it is still as Clear Timbre left it and
        // that no earlier row changed it.
        ASSERT_EQ(byteAt(row.offset), row.before);
        // The messages are compared as a whole below, so none from an earlier row may be left when
        // the press comes.
        autoSendOn();
        switch (row.press) {
        case Button: click(panel, row.control); break;
        case UpArrow: clickScrollPart(panel, row.control, ScrollPart::UpArrow); break;
        case DownArrow: clickScrollPart(panel, row.control, ScrollPart::DownArrow); break;
        }
        EXPECT_EQ(byteAt(row.offset), row.after);
        if (row.shownId) {
            EXPECT_EQ(fieldText(panel, row.shownId), row.shown);
        }
        if (row.position) {
            EXPECT_EQ(scrollPosition(panel, row.control), *row.position);
        }
        // A click on a button sends once; on an arrow twice, the line step and the end.
        const Sent one{1, row.offset, row.after};
        // The message is expected even when the byte stays at its bound: level + at 127 still
        // sends 127 once. Tone up from 5 must send offset 25 with 6 twice.
        const std::vector<Sent> expected(row.press == Button ? 1 : 2, one);
        EXPECT_EQ(sent(), expected);
    }
};

TEST_F(PanelStepperTest, LevelButtons) {
    runRows(LevelCases, true);
}

TEST_F(PanelStepperTest, PitchButtons) {
    runRows(PitchCases, true);
}

TEST_F(PanelStepperTest, ToneNumberScrollBar) {
    // The Name panel takes a tone's name and type from its card's file, so the file of card 0 is
    // written before the program runs.
    writeToneFile(0);
    runRows(NameCases, true);
}

// These bytes keep 1 to 15, so from 0 even the down arrow ends at 1. From 8, the up arrow gives 9,
// shown as 1, and moves the bar to -1.
TEST_F(PanelStepperTest, EnvelopeScrollBars) {
    runRows(EnvelopeCases, true);
}

// The up arrow lowers the byte on the horizontal bars but raises it on waveform's bar, 799, where
// 0 becomes 1, Sine. That bar is checked by its text alone.
TEST_F(PanelStepperTest, VibratoScrollBars) {
    runRows(VibratoCases, true);
}

// After Clear Timbre every byte is 0, and the first step pulls it into its range.
const StepCase AfterClearCases[] = {
    {"velocity + gives 1", LevelPanel, Plus(205), Button, 27, 0, 1, 205, " -7", {}},
    {"coarse - gives 8", PitchPanel, Minus(312), Button, 33, 0, 8, 312, "-24", {}},
    {"fine + gives 14", PitchPanel, Plus(316), Button, 34, 0, 14, 316, "-50", {}},
    {"bender lower - stays 0", PitchPanel, Minus(319), Button, 35, 0, 0, 319, "-36", {}},
    {"level - stays 0", LevelPanel, Minus(202), Button, 26, 0, 0, 202, "  0", {}},
    {"attack up gives 1", EnvelopePanel, 454, UpArrow, 29, 0, 1, 450, "-7", 7},
    {"decay down gives 1", EnvelopePanel, 455, DownArrow, 30, 0, 1, 451, "-7", 7},
    {"vibrato depth left stays 0", VibratoPanel, 702, UpArrow, 44, 0, 0, 0, nullptr, {}},
    {"vibrato delay right gives 1", VibratoPanel, 703, DownArrow, 45, 0, 1, 0, nullptr, 1},
    {"waveform down stays Triangular",
     VibratoPanel,
     799,
     DownArrow,
     43,
     0,
     0,
     701,
     "Triangular",
     {}},
};

// Each row uses an offset of its own. A second row on the same byte would find the first one's
// result instead of 0 and fail before its press.
TEST_F(PanelStepperTest, AfterClearTimbreFromZeroBytes) {
    writeToneFile(0);
    // False keeps runRow from writing the bytes, so the zeros the rows start from are those of
    // Clear Timbre itself.
    runRows(AfterClearCases, false,
            {[] {
                 // Filled with a value other than 0 first, so that a clear that did nothing, or
                 // missed a byte, is noticed in the next step.
                 for (std::uint8_t& byte : timbreBlock.bytes)
                     byte = 9;
                 clearTimbre(IDOK);
             },
             [] {
                 const std::vector<int> block(std::begin(timbreBlock.bytes),
                                              std::end(timbreBlock.bytes));
                 // Comparing whole vectors checks the block's length against TimbreSize as well as
                 // every byte.
                 EXPECT_EQ(block, std::vector<int>(TimbreSize, 0));
             }});
}

} // namespace
