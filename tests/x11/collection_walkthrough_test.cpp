// SPDX-License-Identifier: GPL-3.0-or-later
// The Collection menu under a real X server, by mouse alone and by keyboard alone: the
// demo library added through Add files... and its progress window, Browse filtering as
// the user types, two lines selected for a tag, the favourite mark, Remove and its undo,
// Sources..., Show differences, Load into the editor;
// Midi Read adding what it read; Duplicates and Similar with Load; the switch for adding
// what is read and opened, kept in the settings. Each step is checked in the collection's
// own file and on the screen.
#include <thread>

#include "collection/collection.h"
#include "collection/collection_search.h"
#include "resources/collection_ids.h"
#include "resources/resource_ids.h"
#include "x11/program_walk.h"

namespace {

// Drives the Collection menu through its windows and checks the outcome in three places: the
// database file, the window titles and the MIDI messages heard. Each test starts the program
// afresh, acts by mouse or keyboard, then searches the database through a connection of its own.
// The blocks of a test build on each other: the selection, the search text and the entries left by
// one are what the next works on, so their order matters.
constexpr std::size_t WholeTimbreSize = 60; // one DT1 of the 50-byte block

class CollectionWalk : public ProgramWalk {
  protected:
    // A failed start is fatal here, and GoogleTest then skips the test's body.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startWith({})); }

    std::string database() const { return session.dataFolder() + "/korva/collection.db"; }

    // What a search finds in the program's collection, read beside it.
    std::vector<CollectionEntry> found(const std::string& query) {
        // Opened anew for each search, so the result reflects what the program has stored by then.
        // An error is recorded as a failure without ending the test, and the caller gets the
        // entries as they stand, at most 100 otherwise.
        Collection collection;
        std::string error;
        std::vector<CollectionEntry> entries;
        // The search runs only if the opening succeeded; either failure leaves its reason in
        // error.
        if (!openCollection(collection, database(), error) ||
            !searchCollection(collection, query, 100, entries, error))
            ADD_FAILURE() << error;
        return entries;
    }

    // Polls, since the program may store a change some time after the click or key that asks for
    // it. On a timeout the message searches again, so the count it prints can be newer than the
    // last one polled.
    void waitForCount(const std::string& query, std::size_t count) {
        EXPECT_TRUE(waitUntil([&] { return found(query).size() == count; }))
            << query << " finds " << found(query).size() << ", not " << count;
    }
};

TEST_P(CollectionWalk, AddBrowseTagRemoveUndoAndLoad) {
    {
        SCOPED_TRACE(
            "Add files...: the demo library, with the progress window, then what was added");
        // Taken before the command, so that the box at the end can be told from windows already
        // open.
        const std::vector<XWindowInfo> before = session.otherWindows();
        const Shown add = chooseDialog(CmdCollectionAdd, "ADDBOX");
        EXPECT_EQ("Add to the collection", add.window.title);
        if (mouse()) clickAt(add.at(CollAddField));
        answerPrompt(add, "DEMO.TMB");
        const XWindowInfo box = waitForBox(before, "Collection");
        answerBox(box, true, false);
        EXPECT_EQ(10u, found("").size());
    }
    const Shown browse = chooseDialog(CmdCollectionBrowse, "COLLECTIONBOX");
    EXPECT_EQ("Collection", browse.window.title);
    {
        SCOPED_TRACE("The search field filters as the user types; two lines selected, tagged");
        if (mouse()) clickAt(browse.at(CollSearchField));
        typeText("bra");
        // Both ways extend the selection from the first line to the second: by a click on index 1
        // with shift held, or by Tab into the list and shift+Down.
        if (mouse()) {
            ASSERT_TRUE(x().xdotool({"keydown", "shift"}));
            // Not wrapped in a fatal check, so shift is released below even when the choice of the
            // line fails.
            chooseLine(browse, CollEntryList, 1, LinePick::Click, "", 2);
            ASSERT_TRUE(x().xdotool({"keyup", "shift"}));
        } else {
            keys("Tab shift+Down");
        }
        // Taken with the browse window already open, so only the tag dialog counts as new.
        const std::vector<XWindowInfo> before = session.otherWindows();
        use(browse, CollTagButton, "alt+t");
        const Shown tag = waitForDialog("TAGBOX", before);
        if (mouse()) clickAt(tag.at(CollTagField));
        typeText("warm");
        use(tag, OkButton, "Return");
        expectGone(tag.window, "TAGBOX");
        waitForCount("tag:warm", 2);
        EXPECT_EQ(2u, found("bra").size());
    }
    {
        SCOPED_TRACE("Favourite, Remove, Undo remove: both lines each time");
        use(browse, CollFavouriteButton, "alt+f");
        waitForCount("fav", 2);
        use(browse, CollRemoveButton, "alt+r");
        // The demo library gave 10 entries, and removing the two selected leaves 8.
        waitForCount("", 8);
        use(browse, CollUndoButton, "alt+n");
        // Asks for the mark and the tag rather than for 10 entries, so the undo must bring those
        // back with the lines.
        waitForCount("fav tag:warm", 2);
    }
    {
        SCOPED_TRACE("One line left by more words; its sources and its differences shown");
        if (mouse()) clickAt(browse.at(CollSearchField));
        // End puts the caret behind the text already there, so the search becomes "bra soft". The
        // keyboard must first return to the field with alt+s, as its focus was left elsewhere.
        keys(mouse() ? "End" : "alt+s End");
        typeText(" soft");
        std::vector<XWindowInfo> before = session.otherWindows();
        use(browse, CollSourcesButton, "alt+o");
        const Shown sources = waitForDialog("COLLISTBOX", before);
        EXPECT_EQ("Sources", sources.window.title);
        use(sources, CancelButton, "Escape");
        expectGone(sources.window, "COLLISTBOX");
        // Taken again now that the Sources window is gone, so the next box is compared with the
        // windows really open.
        before = session.otherWindows();
        use(browse, CollDifferencesButton, "alt+d");
        answerBox(waitForBox(before, "Show differences"), true, false);
    }
    {
        SCOPED_TRACE("Audition: the part asked for, the whole timbre sent to it");
        // Marks the place in the instrument's log before sending; heardSince then returns only
        // what this audition sent.
        const std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        use(browse, CollAuditionButton, "alt+u");
        answerPart(before, 2);
        const std::vector<Message> heard = heardSince(from, 1);
        // Fatal, because the lines below index heard[0].
        ASSERT_EQ(1u, heard.size());
        // 60 bytes: 5 of header, 3 of address, 50 of data, the checksum and the closing F7.
        EXPECT_EQ(WholeTimbreSize, heard[0].size()) << describeMessages(heard, 0);
        // Byte 6 is the middle address byte, 0x10 plus the part less one: 0x11 for part 2.
        EXPECT_EQ(0x11, heard[0][6]) << "for part 2";
    }
    {
        SCOPED_TRACE("Load: the timbre into the editor, the window closed");
        use(browse, CollLoadButton, "alt+l");
        expectGone(browse.window, "COLLECTIONBOX");
        // This is the timbre that "bra soft" left in the list, so the title also proves which line
        // was loaded.
        EXPECT_TRUE(session.waitForTitle(std::string(ProgramTitle) + "<untitled>: SOFT BRASS"))
            << session.mainWindow().title;
    }
}

TEST_P(CollectionWalk, MidiReadAddsDuplicatesSimilarAndTheSwitch) {
    {
        SCOPED_TRACE("Midi Read of part 1: the timbre read is in the collection");
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdMidiRead));
        answerPart(before, 1);
        // The collection starts empty, so a count of 1 can only come from the read.
        waitForCount("", 1);
    }
    // Kept to recognise below that another timbre has replaced this one in the editor.
    const std::string read = found("")[0].name;
    {
        SCOPED_TRACE("Add files...: the demo library, which holds that timbre too");
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerPrompt(CmdCollectionAdd, "ADDBOX", CollAddField, "DEMO.TMB");
        answerBox(waitForBox(before, "Collection"), true, false);
    }
    {
        SCOPED_TRACE("Duplicates...: a list, closed again");
        const Shown list = chooseDialog(CmdCollectionDuplicates, "COLLISTBOX");
        EXPECT_EQ("Duplicates", list.window.title);
        use(list, CancelButton, "Escape");
        expectGone(list.window, "COLLISTBOX");
    }
    {
        SCOPED_TRACE("Similar to the edited timbre...: the nearest loaded");
        const Shown list = chooseDialog(CmdCollectionSimilar, "COLLISTBOX");
        EXPECT_EQ("Similar to the edited timbre", list.window.title);
        use(list, CollLoadButton, "alt+l");
        expectGone(list.window, "COLLISTBOX");
        EXPECT_TRUE(waitUntil([&] {
            const std::string title = session.mainWindow().title;
            // The title must also begin with the program's own, since an empty title would lack
            // the read name too and pass.
            return title.find(ProgramTitle) == 0 && title.find(read) == std::string::npos;
        })) << session.mainWindow().title;
    }
    {
        SCOPED_TRACE("Add what is read and opened: off in the settings, and nothing added");
        ASSERT_NO_FATAL_FAILURE(choose(CmdCollectionAutoAdd));
        const std::string settings = session.file("config/korva/korva.conf");
        // Waits for the settings file to show the switch off before the next read, which must
        // already obey it.
        EXPECT_TRUE(waitUntil([&] {
            const Bytes bytes = readFileBytes(settings);
            return std::string(bytes.begin(), bytes.end()).find("collection-auto-add = 0") !=
                   std::string::npos;
        }));
        const std::size_t entries = found("").size();
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdMidiRead));
        answerPart(before, 2);
        // Nothing being added cannot be polled for: an unchanged count would match at once. The
        // test gives the program a fixed time to add something, then compares.
        std::this_thread::sleep_for(Quiet);
        EXPECT_EQ(entries, found("").size());
    }
}

INSTANTIATE_TEST_SUITE_P(By, CollectionWalk, ::testing::Values(Input::Mouse, Input::Keyboard),
                         inputName);

} // namespace
