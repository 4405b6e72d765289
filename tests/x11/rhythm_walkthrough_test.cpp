// SPDX-License-Identifier: GPL-3.0-or-later
// The Rhythm set-up window under a real X server, by mouse alone and by keyboard alone:
// the edit buffer read when the window opens, a key chosen, a field typed in and beyond
// its range and sent at once as one per-parameter DT1, undone, the set-up saved to a
// file and written to a set-up verified. Each step is checked where it shows: the
// messages the instrument heard, the file and the boxes that came.
#include <algorithm>

#include "model/instrument_areas.h"
#include "model/rhythm_fields.h"
#include "model/roland_message.h"
#include "ports/sim/virtual_instrument.h"
#include "resources/resource_ids.h"
#include "resources/rhythm_layout.h"
#include "support/roland_bytes.h"
#include "x11/program_walk.h"

namespace {

// Walks one Rhythm set-up window from opening to closing in a single test, run once for each kind
// of input. Each step builds on the ones before it: the edits made in the window are repeated on
// setup, and the saved file and the written set-up are compared with those bytes. The variable
// from holds how many messages had been heard before a step, so that the step is judged by what it
// caused itself.
constexpr milliseconds Exchange{60000};

// Joins the keys with blanks and no leading one, as keys() is given them elsewhere: 3 gives "Tab
// Tab Tab", and 0 or less gives an empty string.
std::string tabs(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i)
        keys += keys.empty() ? "Tab" : " Tab";
    return keys;
}

// The DT1 expected for one field of one key: a three-byte address and a single data byte. Key 36
// is 0x24, the middle byte of the 11 24 xx named below.
Message keyParameter(int key, RhythmKey field, std::uint8_t value) {
    return rolandExclusive(
        0x12, {RhythmParameterHigh, rhythmKeyParameters(key), rhythmField(field).parameter},
        {value});
}

class RhythmWalk : public ProgramWalk {
  protected:
    // The log is read back in the F9 step, which looks at the notes sent and not at the
    // instrument's messages.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startWith({"--midi-log", session.file("sent.log")}));
    }

    // Return commits the text, which is what sends the DT1. The keyboard run passes an empty reach
    // when the focus is in the field already; the mouse run clicks the field and selects the old
    // text with ctrl+a first.
    void typeInto(const Shown& window, int id, const std::string& reach, const std::string& text) {
        use(window, id, reach);
        if (mouse()) keys("ctrl+a");
        typeText(text);
        keys("Return");
    }
};

TEST_P(RhythmWalk, AKeysFieldsAreEditedSentUndoneSavedAndWritten) {
    {
        SCOPED_TRACE("Auto-Send on");
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdAutoSend));
        answerPart(before, 1);
    }
    std::size_t from = heardCount();
    // Listed before the command is chosen: a list taken afterwards could hold the new window
    // already, and the wait could not tell it from the old ones.
    std::vector<XWindowInfo> before = session.otherWindows();
    ASSERT_NO_FATAL_FAILURE(choose(CmdEditRhythm));
    const Shown window = waitForDialog("RHYTHMBOX", before);
    EXPECT_EQ("Rhythm set-up", window.window.title);
    EXPECT_LE(window.window.rect.width, 1024) << describe(window.window.rect);
    EXPECT_LE(window.window.rect.height, 768) << describe(window.window.rect);
    // Address and size are in seven-bit bytes: 00 0C 20 asks for 12 * 128 + 32 = 1568 bytes, the
    // whole edit buffer in one request.
    EXPECT_EQ(std::vector<Message>{rolandExclusive(0x11, {0x00, 0x20, 0x00}, {0x00, 0x0C, 0x20})},
              heardSince(from, 1));
    {
        SCOPED_TRACE("Key B1 + to C2: nothing is sent");
        from = heardCount();
        // This leaves the window on key 36, which the note, the level edits and the expected
        // set-up below all count on.
        use(window, rhythmCellId(RhythmKeyCell, 2), "Up");
        heardSince(from, 0);
    }
    if (!mouse()) {
        SCOPED_TRACE("F9: the key shown, C2, on channel 10 (no patch was read)");
        // The log's length before F9, so that bytes sent earlier are left out of the comparison.
        const std::size_t note = sentBytes(session.file("sent.log")).size();
        keys("F9");
        std::vector<int> sent;
        EXPECT_TRUE(waitUntil([&] {
            sent = sentBytes(session.file("sent.log"));
            // Six bytes are a note on and a note off of three bytes each; 0x99 and 0x89 carry
            // channel 10 as 9 in their low half.
            return sent.size() >= note + 6;
        }));
        // The min keeps the start inside the vector if the wait failed and the log came back
        // shorter than before.
        EXPECT_EQ((std::vector<int>{0x99, 36, 100, 0x89, 36, 0}),
                  std::vector<int>(sent.begin() + static_cast<long>(std::min(note, sent.size())),
                                   sent.end()));
    }
    constexpr int level = rhythmCellOf(RhythmKey::Level);
    {
        SCOPED_TRACE("C2's level typed 30, then 40 (past 31): one DT1 each at 11 24 xx");
        from = heardCount();
        // By keyboard the focus still stands on the key's cell, so the number of Tabs is the
        // distance between the two cells.
        typeInto(window, rhythmCellId(level, 1), mouse() ? "" : tabs(level - RhythmKeyCell), "30");
        typeInto(window, rhythmCellId(level, 1), "", "40");
        // The 40 is held to the field's upper limit and goes out as 31.
        EXPECT_EQ((std::vector<Message>{keyParameter(36, RhythmKey::Level, 30),
                                        keyParameter(36, RhythmKey::Level, 31)}),
                  heardSince(from, 2));
        SCOPED_TRACE("Undo (Ctrl+Z): the level back to 30, sent");
        use(window, RhythmUndoButton, "ctrl+z");
        // Counting starts at from + 2, past the two level messages, so only the undo's own DT1 is
        // compared.
        EXPECT_EQ(std::vector<Message>{keyParameter(36, RhythmKey::Level, 30)},
                  heardSince(from + 2, 1));
    }
    {
        SCOPED_TRACE("Shift+F6 to the bender range, its upper + : one DT1 at 11 00 19");
        from = heardCount();
        use(window, rhythmCellId(2, 2), "shift+F6 Tab Up");
        EXPECT_EQ(std::vector<Message>{rolandExclusive(
                      0x12, {RhythmParameterHigh, RhythmCommonParameters, 0x19}, {3})},
                  heardSince(from, 1));
    }
    // The set-up the window should now hold: the edit buffer of a fresh instrument with the level,
    // bender and name changes put on it. The level is 30 and not 31, because the undo took the
    // second edit back.
    PackedRhythm setup{};
    {
        const VirtualInstrument demo;
        const std::vector<std::uint8_t>& edit = demo.bulkArea(BulkKind::RhythmEdit);
        std::copy(edit.begin(), edit.end(), setup.nibbles);
        setRhythmKeyValue(setup, 36, rhythmField(RhythmKey::Level), 30);
        setRhythmCommonValue(setup, rhythmField(RhythmCommon::BenderUpper), 3);
        setRhythmName(setup, "MY KIT");
    }
    {
        SCOPED_TRACE("The name typed over: its 24 nibbles in one DT1 at 11 00 00 when left");
        from = heardCount();
        use(window, RhythmNameField, "alt+n");
        // Twelve BackSpaces from the end empty the field even when the old name has its full 12
        // characters.
        keys("End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace "
             "BackSpace BackSpace BackSpace BackSpace BackSpace");
        typeText("MY KIT");
        use(window, rhythmCellId(RhythmKeyCell, 1), "Tab");
        // Each character is two nibbles, so the whole name goes out, 2 * 12 = 24 data bytes,
        // although only six characters were typed.
        EXPECT_EQ(std::vector<Message>{rolandExclusive(
                      0x12, {RhythmParameterHigh, RhythmCommonParameters, 0x00},
                      Bytes(setup.nibbles, setup.nibbles + 2 * RhythmNameLength))},
                  heardSince(from, 1));
    }
    const std::vector<std::uint8_t> expected(std::begin(setup.nibbles), std::end(setup.nibbles));
    {
        SCOPED_TRACE("Save...: the edited set-up as the edit buffer's 13 DT1s");
        before = session.otherWindows();
        use(window, RhythmSaveButton, "alt+v");
        answerPrompt(waitForDialog("SYXFILEBOX", before), "mine.syx");
        answerBox(waitForBox(before, "Rhythm set-up"), true, false);
        EXPECT_EQ(dataSets({0x00, 0x20, 0x00}, Bytes(expected.begin(), expected.end())),
                  readFileBytes(session.file("mine.syx")));
    }
    {
        SCOPED_TRACE("Write...: set-up 5 refused, then set-up 2 after the question, verified");
        before = session.otherWindows();
        use(window, RhythmWriteButton, "alt+w");
        answerPrompt(waitForDialog("RHYTHMSLOTBOX", before), "5");
        answerBox(waitForBox(before, "Rhythm set-up"), true, false);
        // Taken after the refused attempt, so that the indices below count from the accepted
        // write.
        from = heardCount();
        use(window, RhythmWriteButton, "alt+w");
        answerPrompt(waitForDialog("RHYTHMSLOTBOX", before), "2");
        answerBox(waitForBox(before, "Warning"), true, true);
        XWindowInfo progress;
        // The progress window has to be seen before its end is awaited; otherwise the next wait
        // could pass before the writing began.
        ASSERT_TRUE(session.waitForNewWindow(before, progress)) << "no progress window";
        EXPECT_TRUE(waitUntil([&] { return !session.isShown(progress.id); }, Exchange));
        answerBox(waitForBox(before, "Patch"), true, false); // "1 rhythm set-up written ..."
        // The set-up there read for the question, then the 13 DT1s of the edited one.
        const std::vector<Message> heard = session.messages();
        // One read for the question, 13 DT1s and at least one message more for the verifying. It
        // is an ASSERT because the lines below index into the list.
        ASSERT_GE(heard.size(), from + 15);
        // Set-up 2 lies one set-up's length, 00 0C 20, past 05 00 00.
        EXPECT_EQ(rolandExclusive(0x11, {0x05, 0x0C, 0x20}, {0x00, 0x0C, 0x20}), heard[from]);
        EXPECT_EQ(messagesOf(dataSets({0x05, 0x0C, 0x20}, Bytes(expected.begin(), expected.end()))),
                  std::vector<Message>(heard.begin() + static_cast<long>(from) + 1,
                                       heard.begin() + static_cast<long>(from) + 14));
    }
    use(window, OkButton, "Escape");
    expectGone(window.window, "the Rhythm set-up window");
}

INSTANTIATE_TEST_SUITE_P(By, RhythmWalk, ::testing::Values(Input::Mouse, Input::Keyboard),
                         inputName);

} // namespace
