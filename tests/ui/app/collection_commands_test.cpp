// SPDX-License-Identifier: GPL-3.0-or-later
// The Collection menu's commands and hooks in the program: an opened library and a Midi
// Read added, nothing added while the switch is off, a damaged or read-only collection
// said once and left alone while the program works on, and Browse's Add to library appending the
// selected timbres without taking the edited timbre's record.
#include <cstdlib>
#include <filesystem>

#include "collection/collection.h"
#include "collection/collection_search.h"
#include "model/timbre_block.h"
#include "program/edit_history.h"
#include "program/edit_state.h"
#include "resources/collection_ids.h"
#include "resources/resource_ids.h"
#include "ui/command_fixture.h"

namespace {

// XDG_DATA_HOME must be set before the call, since a std::string can't be built from a null
// pointer.
std::string collectionFile() {
    return std::string(std::getenv("XDG_DATA_HOME")) + "/korva/collection.db";
}

// Opens the collection file afresh on each call, so it sees what is stored and not what the
// program holds in memory. A failure is recorded without ending the test, as ASSERT can't be used
// in a function that returns a value; the names found so far are still returned.
std::vector<std::string> namesFound(const std::string& query) {
    Collection collection;
    std::string error;
    std::vector<CollectionEntry> entries;
    if (!openCollection(collection, collectionFile(), error) ||
        !searchCollection(collection, query, 100, entries, error))
        ADD_FAILURE() << error;
    std::vector<std::string> names;
    for (const CollectionEntry& entry : entries)
        names.push_back(entry.name);
    return names;
}

class CollectionCommands : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        writeToneFile(0); // the panels show the tone's name after Midi Read
        // The number beside each name is the timbre's level, which tells the records apart later:
        // WARM loaded from the collection must bring 10, not COLD's 20.
        writeLibrary("BANK.TMB", {{"WARM", 10}, {"COLD", 20}});
        writeLibrary("OTHER.TMB", {{"FIRST", 30}});
    }
};

// The answer to the file dialog is queued first, because the command doesn't return while its
// modal dialog waits.
void openLibrary(const char* file) {
    expectModal(chooseFile(file));
    command(CmdOpenLibrary);
}

// Each lambda is one step of the running program; what a command did is checked in the step after
// it.
TEST_F(CollectionCommands, WhatIsOpenedAndReadIsAddedWhileTheSwitchIsOn) {
    runProgram({[] {
                    EXPECT_TRUE(IsMenuItemChecked(editState.mainWindow, CmdCollectionAutoAdd));
                    openLibrary("BANK.TMB");
                },
                [] {
                    // WARM comes first in the library, yet COLD is expected first: the search
                    // returns names in alphabetical order.
                    EXPECT_EQ((std::vector<std::string>{"COLD", "WARM"}), namesFound(""));
                    expectModal(typePart("1"));
                    command(CmdMidiRead);
                },
                [] {
                    EXPECT_EQ(3u, namesFound("").size()); // the part's timbre, by its own name
                    // The switch was found on in the first step, so this command turns it off.
                    command(CmdCollectionAutoAdd);
                },
                [] {
                    EXPECT_FALSE(IsMenuItemChecked(editState.mainWindow, CmdCollectionAutoAdd));
                    openLibrary("OTHER.TMB");
                },
                [] {
                    // Still BANK.TMB's two and the part's one; FIRST would have made it four.
                    EXPECT_EQ(3u, namesFound("").size());
                    EXPECT_TRUE(shownBoxes().empty());
                }});
}

TEST_F(CollectionCommands, ADamagedCollectionIsSaidOnceAndTheProgramWorksOn) {
    const Bytes damaged(4096, 0x42);
    // The program has not run yet, so the folder has to be made before the file can be put in it.
    std::filesystem::create_directories(std::string(std::getenv("XDG_DATA_HOME")) + "/korva");
    writeFileBytes(collectionFile(), damaged);
    runProgram({[] {
                    expectModal(chooseFile("BANK.TMB"));
                    expectModal(closeBox()); // the collection's one box, after the library
                    command(CmdOpenLibrary);
                },
                [] { openLibrary("OTHER.TMB"); },
                [damaged] {
                    // Only the first opening queued an answer for a box, and a count of one after
                    // two openings shows the second stayed silent. ASSERT, because the lines below
                    // index the first text.
                    ASSERT_EQ(1u, boxTexts().size());
                    EXPECT_NE(std::string::npos, boxTexts()[0].find("cannot be used"))
                        << boxTexts()[0];
                    EXPECT_NE(std::string::npos, boxTexts()[0].find("KORVA goes on without it"));
                    // The second library did open, although the collection was unusable.
                    EXPECT_EQ(titleWith("OTHER.TMB", ""), mainTitle());
                    EXPECT_EQ(damaged, readFileBytes(collectionFile()));
                }});
}

TEST_F(CollectionCommands, AReadOnlyCollectionIsSaidOnceAndNotWritten) {
    {
        Collection collection;
        std::string error;
        // Opening creates the file. The block closes the collection again before its permissions
        // change and its bytes are taken for comparison.
        ASSERT_TRUE(openCollection(collection, collectionFile(), error)) << error;
    }
    std::filesystem::permissions(collectionFile(), std::filesystem::perms::owner_read);
    const Bytes before = readFileBytes(collectionFile());
    runProgram({[] {
                    expectModal(chooseFile("BANK.TMB"));
                    expectModal(closeBox());
                    command(CmdOpenLibrary);
                },
                [] { openLibrary("OTHER.TMB"); },
                [before] {
                    ASSERT_EQ(1u, boxTexts().size());
                    EXPECT_NE(std::string::npos, boxTexts()[0].find("is read-only"))
                        << boxTexts()[0];
                    // Compared before namesFound opens the file itself, so that only the program
                    // could have changed it.
                    EXPECT_EQ(before, readFileBytes(collectionFile()));
                    EXPECT_TRUE(namesFound("").empty());
                }});
}

TEST_F(CollectionCommands, AddToLibraryAppendsTheSelectedTimbres) {
    // OTHER.TMB is opened last, which makes it the library the timbres are appended to.
    runProgram({[] { openLibrary("BANK.TMB"); }, [] { openLibrary("OTHER.TMB"); },
                [] {
                    expectModal([](HWND browse) {
                        // Index -1 addresses every line of a multiple-selection list box, so this
                        // clears the selection before the two lines are picked.
                        SendDlgItemMessage(browse, CollEntryList, LB_SETSEL, 0, -1);
                        for (int line : {0, 2}) // COLD and WARM, FIRST between them
                            SendDlgItemMessage(browse, CollEntryList, LB_SETSEL, 1, line);
                        // Queued from inside Browse's own handler, because the click on the next
                        // line brings up a message box that must be answered before the click
                        // returns.
                        expectModal(closeBox());
                        click(browse, CollAddToLibraryButton);
                        // Adding leaves Browse open; it has to be closed for the menu command to
                        // return.
                        click(browse, CancelButton);
                    });
                    command(CmdCollectionBrowse);
                },
                [] {
                    // FIRST was there already; the others follow in the order of the list, not in
                    // that of BANK.TMB, where WARM precedes COLD.
                    EXPECT_EQ((std::vector<RecordText>{"FIRST/30", "COLD/20", "WARM/10"}),
                              libraryRecords("OTHER.TMB"));
                    ASSERT_FALSE(boxTexts().empty());
                    EXPECT_EQ("2 timbres added to OTHER.TMB.", boxTexts().back());
                    // The appended records are not tied to the timbre being edited, so it still
                    // belongs to none.
                    EXPECT_EQ(NoCurrentRecord, editState.currentIndex);
                }});
}

TEST_F(CollectionCommands, LoadIsOneUndoStepAndBringsTheEntrysTimbre) {
    runProgram({[] { openLibrary("BANK.TMB"); },
                [] {
                    expectModal([](HWND browse) {
                        // Typed in lower case to find WARM. No line is selected by hand: Load
                        // takes the entry the search leaves.
                        typeInto(browse, CollSearchField, "warm");
                        click(browse, CollLoadButton);
                    });
                    command(CmdCollectionBrowse);
                },
                [] {
                    EXPECT_EQ(10, timbreBlock.bytes[LevelOffset]);
                    EXPECT_EQ(titleWith("BANK.TMB", "WARM"), mainTitle());
                    // The whole load is named as one step, so a single Undo covers it.
                    EXPECT_EQ("Undo Load from collection", undoText());
                }});
}

} // namespace
