// SPDX-License-Identifier: GPL-3.0-or-later
// The Edit menu under a real X server, by mouse alone and by keyboard alone (its menu
// by mnemonics and Ctrl+K, Ctrl+Z): a timbre read, a Level edit, Compare switching the
// instrument between the timbre read and the edited one with one whole DT1 each time,
// the title's mark, an undo heard through the next comparison, and the differences box,
// last with every parameter of the read timbre cleared.
#include <algorithm>

#include "model/timbre_block.h"
#include "resources/resource_ids.h"
#include "x11/program_walk.h"

namespace {

constexpr std::size_t WholeTimbreSize = 60;
constexpr std::size_t LevelInMessage = 8 + 26; // after F0 41 dev model 12 and the address
constexpr char ComparingMark[] = " [original]";

class EditWalk : public ProgramWalk {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startWith({})); }

    Shown panel(const char* name) {
        const XWindowInfo& window = panels.at(name);
        return {window, TemplatePlace(dialogTemplate(name), window.rect)};
    }

    // Edit > Compare by the menu, or by Ctrl+K with the keyboard when byKey: the level
    // of the one whole timbre the instrument hears.
    int compare(bool byKey) {
        const std::size_t from = heardCount();
        if (byKey)
            keys("ctrl+k");
        else
            choose(CmdCompare);
        const std::vector<Message> heard = heardSince(from, 1);
        EXPECT_EQ(1u, heard.size());
        if (heard.empty()) return -1;
        EXPECT_EQ(WholeTimbreSize, heard[0].size()) << describeMessages(heard, 0);
        EXPECT_EQ(0x10, heard[0][6]) << "for part 1";
        return heard[0].size() > LevelInMessage ? heard[0][LevelInMessage] : -1;
    }
};

TEST_P(EditWalk, CompareSwitchesBetweenTheTimbreReadAndTheEditedOne) {
    const std::string title = std::string(ProgramTitle) + "<untitled>: ";
    int read = -1;
    {
        SCOPED_TRACE("Midi Read of part 1");
        const std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdMidiRead));
        answerPart(before, 1);
        heardSince(from, 1);
    }
    const Shown level = panel("LEVELBOX");
    int edited = -1;
    {
        SCOPED_TRACE("Level changed: + clicked, or 50 typed");
        if (mouse()) {
            clickAt(level.at(LevelTimbreLevelField + 1));
        } else {
            ASSERT_NO_FATAL_FAILURE(choose(CmdWindowLevel));
            EXPECT_TRUE(session.waitForFocus(level.window.id));
            keys("End BackSpace BackSpace BackSpace");
            typeText("50");
            keys("Tab");
        }
    }
    {
        SCOPED_TRACE("Compare: the timbre read, marked on the title");
        read = compare(!mouse());
        EXPECT_TRUE(session.waitForTitle(title + ComparingMark)) << session.mainTitle();
        SCOPED_TRACE("Compare again: the edited timbre, the mark gone");
        edited = compare(false);
        EXPECT_TRUE(session.waitForTitle(title)) << session.mainTitle();
        EXPECT_EQ(mouse() ? read + 1 : 50, edited);
    }
    {
        SCOPED_TRACE("Show differences: one box, closed");
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdShowDifferences));
        answerBox(waitForBox(before, "Show differences"), true, false);
    }
    {
        SCOPED_TRACE("Undo the Level change: the edited timbre is the one read again");
        const std::size_t from = heardCount();
        if (mouse())
            choose(CmdUndo);
        else
            keys("ctrl+z");
        heardSince(from, 0); // Auto-Send is off
        EXPECT_EQ(read, compare(!mouse()));
        EXPECT_EQ(read, compare(!mouse()));
        EXPECT_TRUE(session.waitForTitle(title)) << session.mainTitle();
    }
    {
        SCOPED_TRACE("Clear Timbre, then Show differences: every parameter the read timbre set");
        std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdClearTimbre));
        answerBox(waitForBox(before, "Warning"), true, true);
        // The docked panels come anew; the box is looked for among what is there then.
        EXPECT_TRUE(waitUntil([&] {
            const std::vector<XWindowInfo> now = session.otherWindows();
            const bool settled = now.size() == before.size() &&
                                 std::none_of(now.begin(), now.end(), [&](const XWindowInfo& w) {
                                     return w.id == before.front().id;
                                 });
            if (settled) before = now;
            return settled;
        }));
        ASSERT_NO_FATAL_FAILURE(choose(CmdShowDifferences));
        answerBox(waitForBox(before, "Show differences"), true, false);
        const std::string& text = lastBoxText();
        EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 20) << text;
    }
    {
        SCOPED_TRACE("File > Quit");
        ASSERT_NO_FATAL_FAILURE(choose(CmdQuit));
        EXPECT_TRUE(waitUntil([&] { return !session.programRunning(); }))
            << "the program is still running";
    }
}

INSTANTIATE_TEST_SUITE_P(By, EditWalk, ::testing::Values(Input::Mouse, Input::Keyboard), inputName);

} // namespace
