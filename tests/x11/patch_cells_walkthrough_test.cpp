// SPDX-License-Identifier: GPL-3.0-or-later
// The Patch window's cells under a real X server, by mouse alone and by keyboard alone:
// values typed in the instrument's terms (in the range, beyond it, meaningless), Page,
// Home and End, a held + repeating, F6 to the next group, F9's test note through the
// focused part, undo, redo and compare, and the velocity fields in the instrument model's
// terms. Each step is checked at the instrument: the messages it heard.
#include <algorithm>

#include "model/instrument_areas.h"
#include "model/patch_fields.h"
#include "model/roland_message.h"
#include "ports/sim/virtual_instrument.h"
#include "resources/patch_layout.h"
#include "resources/resource_ids.h"
#include "support/roland_bytes.h"
#include "x11/program_walk.h"

namespace {

// Edits patch cells in the running program and checks the exclusive messages that reach the
// instrument, once with the mouse and once with the keyboard. Both tests switch Auto-Send on
// first, so that an edit shows as a message, and then open the Patch window. The usual pattern is
// a mark taken with heardCount() before an action and a comparison with heardSince() after it;
// patchParameter() builds the expected messages. The steps of a test share one program and patch,
// so each starts from the value the step before left.
std::string tabs(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i)
        keys += keys.empty() ? "Tab" : " Tab";
    return keys;
}

class PatchWalk : public ProgramWalk {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startWith({"--midi-log", session.file("sent.log")}));
    }

    // A cell's value typed over and taken with Enter: reached by the keys given, or
    // clicked into and its text selected.
    void typeInto(const Shown& window, int id, const std::string& reach, const std::string& text) {
        use(window, id, reach);
        // A click only sets the caret, so the old text is selected for the new one to replace it.
        if (mouse()) keys("ctrl+a");
        typeText(text);
        keys("Return");
    }

    Bytes demoPatch(int slot) const {
        const VirtualInstrument demo;
        const auto& area = demo.bulkArea(BulkKind::PatchMemory);
        // Slots count from 0 and take 160 bytes each: slot 2 is patch 3, bytes 320 to 479.
        return Bytes(area.begin() + slot * 160, area.begin() + (slot + 1) * 160);
    }
};

// Address bytes hold 7 bits, so an offset past 127 carries into the middle byte: 135 becomes 10 05
// 07, while 24 becomes 10 04 18.
Message patchParameter(int offset, std::uint8_t value) {
    return rolandExclusive(0x12,
                           {0x10, static_cast<std::uint8_t>(0x04 + offset / 128),
                            static_cast<std::uint8_t>(offset % 128)},
                           {value});
}

TEST_P(PatchWalk, ACellTakesTypedValuesPagesEndsHeldButtonsAndTheTestNote) {
    {
        SCOPED_TRACE("Auto-Send on");
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdAutoSend));
        answerPart(before, 1);
    }
    std::vector<XWindowInfo> before = session.otherWindows();
    ASSERT_NO_FATAL_FAILURE(choose(CmdEditPatch));
    // The program holds no patch yet, so it reads one and says so in a box before the window
    // opens.
    answerBox(waitForBox(before, "Patch"), true, false);
    const Shown window = waitForDialog("PATCHBOX", before);
    EXPECT_LE(window.window.rect.width, 1024) << describe(window.window.rect);
    EXPECT_LE(window.window.rect.height, 768) << describe(window.window.rect);
    constexpr int level = patchCellOf(PatchPart::Level, 1);
    constexpr int levelAt = 128 + 7; // 10 05 07
    // The cell's index doubles as the count of Tab presses that reach it; the mouse goes there
    // directly.
    const std::string reach = mouse() ? "" : tabs(level);
    struct Typed {
        const char* text;
        std::vector<Message> heard; // none: refused, or the value it holds
    };
    // The rows build on each other: 127 is silent only because 200 was cut to 127 two rows before,
    // and the last row leaves 5, from which the held + counts on.
    const Typed typed[] = {
        {"64", {patchParameter(levelAt, 64)}},
        {"200", {patchParameter(levelAt, 127)}}, // into the range
        {"abc", {}},
        {"127", {}}, // the value it holds: nothing to send
        {"5", {patchParameter(levelAt, 5)}},
    };
    bool first = true;
    for (const Typed& row : typed) {
        SCOPED_TRACE(std::string("Level typed: ") + row.text);
        const std::size_t from = heardCount();
        // Only the first row travels to the cell. Enter leaves the focus there, and the same Tabs
        // again would end in another cell.
        typeInto(window, patchCellId(level, 1), first ? reach : "", row.text);
        first = false;
        EXPECT_EQ(row.heard, heardSince(from, row.heard.size()));
    }
    if (mouse()) {
        SCOPED_TRACE("+ held for a second: it repeats as a scroll arrow does, a DT1 a step");
        const std::size_t from = heardCount();
        const XRect plus = window.at(patchCellId(level, 2));
        ASSERT_TRUE(x().xdotool({"mousemove", std::to_string(plus.x + plus.width / 2),
                                 std::to_string(plus.y + plus.height / 2), "mousedown", "1",
                                 "sleep", "1", "mouseup", "1"}));
        EXPECT_TRUE(waitUntil([&] { return heardCount() >= from + 4; }));
        // Ends when a whole Quiet passes with no new message. Going on sooner would let late steps
        // fall behind the next block's mark.
        for (std::size_t count = 0; count != heardCount();) // the last steps arrive paced
            count = heardCount(), waitUntil([&] { return heardCount() > count; }, Quiet);
        const std::vector<Message> heard = session.messages();
        ASSERT_GE(heard.size(), from + 4);
        // The values must climb by one without a gap or repeat: the first after 5 is 6, the fourth
        // is 9.
        for (std::size_t i = from; i < heard.size(); ++i)
            EXPECT_EQ(patchParameter(levelAt, static_cast<std::uint8_t>(5 + 1 + (i - from))),
                      heard[i]);
    } else {
        SCOPED_TRACE("Page Down, Home, End and Up: a tenth of the range, the ends, a step");
        const std::size_t from = heardCount();
        // Next is the X name of Page Down; from 127 it goes down 13 to 114.
        keys("End Next Home Up");
        EXPECT_EQ((std::vector<Message>{patchParameter(levelAt, 127), patchParameter(levelAt, 114),
                                        patchParameter(levelAt, 0), patchParameter(levelAt, 1)}),
                  heardSince(from, 4));
        SCOPED_TRACE("F9 in part 3's cell: the test note on part 3's channel, not part 1's");
        const std::size_t note = sentBytes(session.file("sent.log")).size();
        // Two Tabs lead from part 1's level to part 3's. Status bytes 0x92 and 0x82 are note on
        // and note off on channel 3.
        keys("Tab Tab F9");
        std::vector<int> sent;
        EXPECT_TRUE(waitUntil([&] {
            sent = sentBytes(session.file("sent.log"));
            return sent.size() >= note + 6;
        }));
        // The comparison runs to the end of the log, so a byte too many fails as well; std::min
        // keeps the start inside the vector if the log is shorter than the mark.
        EXPECT_EQ((std::vector<int>{0x92, 60, 100, 0x82, 60, 0}),
                  std::vector<int>(sent.begin() + static_cast<long>(std::min(note, sent.size())),
                                   sent.end()));
    }
    {
        SCOPED_TRACE("F6 to the chorus, then its type typed by name");
        const std::size_t from = heardCount();
        constexpr int type = patchCellOf(PatchCommon::ChorusType);
        typeInto(window, patchCellId(type, 1), "F6", "flanger");
        EXPECT_EQ(std::vector<Message>{patchParameter(0x18, 3)}, heardSince(from, 1));
    }
    {
        SCOPED_TRACE("Undo, Redo (Ctrl+Z, Ctrl+Y): the chorus type back and again, a DT1 each");
        const std::size_t from = heardCount();
        use(window, PatchUndoButton, "ctrl+z"); // the mouse has the buttons
        EXPECT_EQ(std::vector<Message>{patchParameter(0x18, 0)}, heardSince(from, 1));
        use(window, PatchRedoButton, "ctrl+y");
        EXPECT_EQ(std::vector<Message>{patchParameter(0x18, 3)}, heardSince(from + 1, 1));
    }
    {
        SCOPED_TRACE("Compare (Ctrl+K): the patch as read goes out whole, then the edited one");
        const std::size_t from = heardCount();
        use(window, PatchCompareButton, "ctrl+k");
        EXPECT_EQ(messagesOf(dataSets({0x00, 0x06, 0x00}, demoPatch(0))), heardSince(from, 2));
        use(window, PatchCompareButton, "ctrl+k");
        const std::vector<Message> heard = heardSince(from + 2, 2);
        // Without this size check an empty list would satisfy the inequality below.
        ASSERT_EQ(2u, heard.size());
        EXPECT_NE(messagesOf(dataSets({0x00, 0x06, 0x00}, demoPatch(0))), heard);
    }
    use(window, OkButton, "Escape");
    expectGone(window.window, "the Patch window");
}

TEST_P(PatchWalk, TheVelocityFieldsAreShownInTheInstrumentModelsTerms) {
    {
        SCOPED_TRACE("Auto-Send on");
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdAutoSend));
        answerPart(before, 1);
    }
    constexpr int level = patchCellOf(PatchPart::VelocityLow, 1);
    constexpr int levelAt = 128 + 5; // 10 05 05
    const std::string reach = mouse() ? "" : tabs(level);
    struct Step {
        const char* model; // the model chosen first, or none
        const char* text;
        std::vector<Message> heard;
    };
    // The steps are a chain: U-20 is chosen in the third and still holds in the fourth, where 90
    // goes out as it was typed.
    const Step steps[] = {
        {nullptr, "below", {patchParameter(levelAt, 1)}}, // a U-220: above or below
        {nullptr, "90", {}},                              // past Below: at Below already
        {"U-20", "below", {}},                            // a U-20: a velocity, no word
        {nullptr, "90", {patchParameter(levelAt, 90)}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("velocity typed: ") + step.text);
        std::vector<XWindowInfo> before = session.otherWindows();
        if (step.model) {
            ASSERT_NO_FATAL_FAILURE(choose(CmdInstrumentModel));
            answerBox(waitForBox(before, "Instrument model"), true, true);
            // The next window must open under the new model, so the step waits until the settings
            // file in the session's config folder names it.
            EXPECT_TRUE(waitUntil([&] {
                const Bytes kept = readFileBytes(session.file("config/korva/korva.conf"));
                return std::string(kept.begin(), kept.end()).find("instrument = U-20") !=
                       std::string::npos;
            }));
        }
        ASSERT_NO_FATAL_FAILURE(choose(CmdEditPatch));
        // The first step alone reads a patch and gets its box; later windows open on the patch
        // already held.
        const bool first = &step == &steps[0];
        if (first) answerBox(waitForBox(before, "Patch"), true, false);
        const Shown window = waitForDialog("PATCHBOX", before);
        // Taken after the window is open, so the request that reads the patch is not counted.
        const std::size_t from = heardCount();
        // The window is new in each step, so the keyboard walks the whole way again.
        use(window, patchCellId(level, 1), reach);
        if (mouse()) keys("ctrl+a");
        typeText(step.text);
        keys("Return");
        EXPECT_EQ(step.heard, heardSince(from, step.heard.size()));
        use(window, OkButton, "Escape");
        expectGone(window.window, "the Patch window");
    }
}

INSTANTIATE_TEST_SUITE_P(By, PatchWalk, ::testing::Values(Input::Mouse, Input::Keyboard),
                         inputName);

} // namespace
