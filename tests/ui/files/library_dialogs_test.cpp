// SPDX-License-Identifier: GPL-3.0-or-later
// The library dialogs as a user drives them: the chooser's walk through the
// directories, its boxes, the timbre list, and the names typed into NEWLIB and
// SAVETIMBRE.

#include <filesystem>

#include "files/library_file.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "support/recorded_boxes.h"
#include "ui/command_fixture.h"

namespace {

namespace fs = std::filesystem;

// Every test here starts with card 0's tone file and a two-timbre BANK.TMB, and runs the program
// as a list of steps. A step queues the script that will answer a dialog and then gives the
// command that opens it; what came of the command is checked in the step after. The checks compare
// three things that must agree: the edit state, the main window's title and the records in the
// library files. The parameterized fixtures below build on this one, for names picked from the
// file list and for names typed for a new library.
class LibraryDialogTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        writeToneFile(0);
        // PIANO is record 0 and BASS record 1, the indexes chooseTimbre is given. The numbers are
        // levels: once BASS is loaded, the byte at LevelOffset is 20.
        writeLibrary("BANK.TMB", {{"PIANO", 10}, {"BASS", 20}});
    }
    // Used to build absolute names, since a relative one would follow the current directory, which
    // the chooser changes during a test.
    std::string top() const { return directory_.path(); }
};

HWND fileList(HWND dialog) {
    return GetDlgItem(dialog, OpenFileFileList);
}
HWND directoryList(HWND dialog) {
    return GetDlgItem(dialog, OpenFileDirectoryList);
}

// The ASSERT leaves this helper alone, not the script that called it, so after a missing entry the
// script goes on and its later checks may fail too. An ASSERT also needs a function that returns
// void.
void doubleClickEntry(HWND dialog, const char* entry) {
    const int line = lineOf(directoryList(dialog), entry);
    ASSERT_GE(line, 0) << entry << " is not listed";
    doubleClickLine(directoryList(dialog), line);
}

TEST_F(LibraryDialogTest, ChooserWalksIntoASubdirectoryAndBackAndStaysWhereItWasCancelled) {
    fs::create_directory("SUB");
    writeLibrary("SUB/INNER.TMB", {{"FLUTE", 5}});
    fs::copy_file("tone0.dat", "SUB/tone0.dat"); // tone files are looked up where the chooser went
    // Lies beside BANK.TMB to show that the file list is filtered: the check for a list of exactly
    // one line would fail if this name came through.
    writeFileBytes("NOTES.TXT", {1});
    const ModalScript chooser = [this](HWND dialog) {
        EXPECT_EQ(listLines(fileList(dialog)), std::vector<std::string>{"BANK.TMB"});
        EXPECT_GE(lineOf(directoryList(dialog), "[SUB]"), 0);
        EXPECT_GE(lineOf(directoryList(dialog), "[..]"), 0);
        // The pattern is in lower case and the file listed is BANK.TMB, so matching does not
        // depend on case.
        EXPECT_EQ(itemText(dialog, OpenFileNameField), "*.tmb");
        EXPECT_EQ(itemText(dialog, OpenFileDirectoryText), top());

        doubleClickEntry(dialog, "[SUB]");
        EXPECT_EQ(listLines(fileList(dialog)), std::vector<std::string>{"INNER.TMB"});
        EXPECT_EQ(itemText(dialog, OpenFileDirectoryText), top() + "/SUB");
        EXPECT_EQ(itemText(dialog, OpenFileNameField), "*.tmb");

        doubleClickEntry(dialog, "[..]");
        EXPECT_EQ(listLines(fileList(dialog)), std::vector<std::string>{"BANK.TMB"});
        EXPECT_EQ(itemText(dialog, OpenFileDirectoryText), top());

        // Goes down once more before Cancel, so that the directory at the end differs from the one
        // at the start. Had the chooser been left in the top directory, the next step could not
        // tell a kept directory from a restored one.
        doubleClickEntry(dialog, "[SUB]");
        click(dialog, CancelButton);
    };
    runProgram({[chooser] {
                    expectModal(chooser);
                    command(CmdOpenLibrary);
                },
                [this] {
                    EXPECT_EQ(fs::current_path().string(), top() + "/SUB");
                    // Cancel keeps the directory but opens nothing: the name stays empty and the
                    // title untitled.
                    EXPECT_STREQ(editState.libraryName, "");
                    EXPECT_EQ(mainTitle(), titleWith("<untitled>", ""));
                    // The next Open library starts in SUB.
                    expectModal(chooseFile("INNER.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    // The name is kept without its directory, although the file lies in SUB.
                    EXPECT_STREQ(editState.libraryName, "INNER.TMB");
                    EXPECT_EQ(editState.recordCount, 1);
                    EXPECT_EQ(mainTitle(), titleWith("INNER.TMB", ""));
                    expectModal(chooseTimbre(0));
                    command(CmdLoadTimbre);
                },
                [] {
                    EXPECT_EQ(mainTitle(), titleWith("INNER.TMB", "FLUTE"));
                    // FLUTE was written with level 5, so this byte shows that the record came from
                    // SUB's library.
                    EXPECT_EQ(byteAt(LevelOffset), 5);
                }});
}

// The chooser leaves the current directory where it was walked, even when it is
// cancelled; tone card files follow it, but the open library stays the one opened:
// Load timbre, Save and Save As (its backup too) all go to A's STRINGS.TMB.
TEST_F(LibraryDialogTest, TheOpenLibraryStaysTheOneOpenedWhereverTheChooserWent) {
    for (const char* folder : {"A", "B"}) {
        fs::create_directory(folder);
        fs::copy_file("tone0.dat", std::string(folder) + "/tone0.dat");
    }
    // Both libraries have the same file name but different timbres and levels, so a read or write
    // that went by the bare name in the current directory would show. Record 1 is CELLO with 20 in
    // A, and LUTE with 40 in B.
    writeLibrary("A/STRINGS.TMB", {{"VIOLIN", 10}, {"CELLO", 20}});
    writeLibrary("B/STRINGS.TMB", {{"HARP", 30}, {"LUTE", 40}});
    const ModalScript openInA = [](HWND dialog) {
        doubleClickEntry(dialog, "[A]");
        // A double click on a file opens it and closes the chooser, so no OK follows.
        doubleClickLine(fileList(dialog), lineOf(fileList(dialog), "STRINGS.TMB"));
    };
    const ModalScript walkIntoBAndCancel = [](HWND dialog) {
        // The second chooser starts in A, where the first one ended, so it has to go up before it
        // can enter B.
        doubleClickEntry(dialog, "[..]");
        doubleClickEntry(dialog, "[B]");
        click(dialog, CancelButton);
    };
    runProgram({[openInA] {
                    expectModal(openInA);
                    command(CmdOpenLibrary);
                },
                [walkIntoBAndCancel] {
                    expectModal(walkIntoBAndCancel);
                    command(CmdOpenLibrary);
                },
                [this] {
                    // Makes sure that the program now stands in B; otherwise the steps after this
                    // would prove nothing about the open library.
                    EXPECT_EQ(fs::current_path().string(), top() + "/B");
                    expectModal(chooseTimbre(1));
                    command(CmdLoadTimbre);
                },
                [] {
                    EXPECT_EQ(byteAt(LevelOffset), 20); // A's CELLO
                    // Changes the loaded CELLO from 20 to 77. Save then writes 77 back to CELLO,
                    // and Save As stores the same timbre again as ALTO, which is why both records
                    // end with 77.
                    typeLevel("77");
                },
                [] { command(CmdSave); },
                [] {
                    expectModal(typeAndOk(SaveTimbreNameField, "ALTO"));
                    command(CmdSaveAs);
                },
                [this] {
                    // Save As adds ALTO as the third record and then sorts by name, so the order
                    // VIOLIN, CELLO, ALTO becomes ALTO, CELLO, VIOLIN.
                    EXPECT_EQ(libraryRecords(top() + "/A/STRINGS.TMB"),
                              (std::vector<std::string>{"ALTO/77", "CELLO/77", "VIOLIN/10"}));
                    // The backup holds the records in the order before the sort but with ALTO
                    // already added, so it is taken between the two steps.
                    EXPECT_EQ(libraryRecords(top() + "/A/STRINGS.bak"),
                              (std::vector<std::string>{"VIOLIN/10", "CELLO/77", "ALTO/77"}));
                    EXPECT_EQ(libraryRecords(top() + "/B/STRINGS.TMB"),
                              (std::vector<std::string>{"HARP/30", "LUTE/40"}));
                    // A backup named relative to the current directory would have landed here.
                    EXPECT_FALSE(fs::exists(top() + "/B/STRINGS.bak"));
                    EXPECT_EQ(mainTitle(), titleWith("STRINGS.TMB", "ALTO"));
                    EXPECT_EQ(errorTexts(), std::vector<std::string>{});
                }});
}

TEST_F(LibraryDialogTest, ChooserSelectionFillsTheNameFieldAndOkOpensTheFile) {
    const ModalScript chooser = [](HWND dialog) {
        // Selecting a line puts the file's name in place of the pattern, and OK then goes by the
        // name field.
        chooseLine(fileList(dialog), 0);
        EXPECT_EQ(itemText(dialog, OpenFileNameField), "BANK.TMB");
        click(dialog, OkButton);
    };
    runProgram({[chooser] {
                    expectModal(chooser);
                    command(CmdOpenLibrary);
                },
                [] {
                    EXPECT_STREQ(editState.libraryName, "BANK.TMB");
                    EXPECT_EQ(editState.recordCount, 2);
                    // The index keeps the order of the file and is not sorted on opening: BASS
                    // stays second, after PIANO.
                    EXPECT_STREQ(editState.libraryIndex[1], "BASS");
                }});
}

// The box names the file that has gone; the chooser stays open.
TEST_F(LibraryDialogTest, ChooserNamesAFileThatVanishedSinceItWasListed) {
    const ModalScript chooser = [](HWND dialog) {
        chooseLine(fileList(dialog), 0);
        // Removed after it was selected, so the list and the name field still hold a name that OK
        // can no longer find.
        fs::remove("BANK.TMB");
        // Queued before the click, because the box opens while the click on OK is still being
        // handled.
        expectModal(closeBox());
        click(dialog, OkButton);
        // An ASSERT, since the lines below index the first box and must not run if there is none.
        ASSERT_EQ(shownBoxes().size(), 1u);
        EXPECT_EQ(shownBoxes()[0].text, "File not found: BANK.TMB");
        EXPECT_EQ(shownBoxes()[0].caption, "Korva");
        EXPECT_EQ(shownBoxes()[0].style, unsigned{MB_OK | MB_ICONINFORMATION});
        EXPECT_EQ(shownBoxes()[0].owner, dialog);
        EXPECT_TRUE(IsWindowVisible(dialog));
        // The chooser is still open, so the script has to close it before the program can go on to
        // the next step.
        click(dialog, CancelButton);
    };
    runProgram({[chooser] {
                    expectModal(chooser);
                    command(CmdOpenLibrary);
                },
                [] { EXPECT_STREQ(editState.libraryName, ""); }});
}

TEST_F(LibraryDialogTest, ChooserBeepsAtADirectoryThatVanishedAndStaysOpen) {
    fs::create_directory("SUB");
    const ModalScript chooser = [](HWND dialog) {
        chooseLine(directoryList(dialog), lineOf(directoryList(dialog), "[SUB]"));
        // Selecting a directory does not enter it; it puts the directory's name, a backslash and
        // the pattern in the name field. That leaves time to remove the directory before OK.
        EXPECT_EQ(itemText(dialog, OpenFileNameField), "SUB\\*.tmb");
        // fs::remove takes away a directory only when it is empty, so nothing may be put into SUB
        // in this test.
        fs::remove("SUB");
        // Counted from here, so that beeps from earlier in the run do not matter.
        const int before = beeps();
        click(dialog, OkButton);
        EXPECT_EQ(beeps(), before + 1);
        // The name field keeps what it held, and the last step checks that no box came up: the
        // beep is the whole answer.
        EXPECT_EQ(itemText(dialog, OpenFileNameField), "SUB\\*.tmb");
        EXPECT_TRUE(IsWindowVisible(dialog));
        click(dialog, CancelButton);
    };
    runProgram({[chooser] {
                    expectModal(chooser);
                    command(CmdOpenLibrary);
                },
                [] { EXPECT_TRUE(shownBoxes().empty()); }});
}

// A name longer than the program keeps would make later saves go to a file of
// the cut name.
TEST_F(LibraryDialogTest, ChooserRefusesAFileNameLongerThanALibraryName) {
    // The name has 20 characters with its extension. ABCDEFGH.TMB, which the new library rows
    // below accept, has 12.
    writeLibrary("A_VERY_LONG_NAME.TMB", {{"X", 1}});
    const ModalScript chooser = [](HWND dialog) {
        // The double click below acts as OK at once, so the answer to the box must be waiting
        // before it.
        expectModal(closeBox());
        doubleClickLine(fileList(dialog), lineOf(fileList(dialog), "A_VERY_LONG_NAME.TMB"));
        EXPECT_EQ(boxTexts(), std::vector<std::string>{"File name too long: A_VERY_LONG_NAME.TMB"});
        EXPECT_TRUE(IsWindowVisible(dialog));
        click(dialog, CancelButton);
    };
    runProgram({[chooser] {
                    expectModal(chooser);
                    command(CmdOpenLibrary);
                },
                [] { EXPECT_STREQ(editState.libraryName, ""); }});
}

struct ListedFileRow {
    const char* file;
    bool doubleClick; // else selected, then OK
    const char* timbre;
};

// These rows have no name of their own, so this text is what tells them apart in a failure report.
void PrintTo(const ListedFileRow& row, std::ostream* out) {
    *out << row.file << (row.doubleClick ? " double-clicked" : " selected, then OK");
}

class ListedFileTest : public LibraryDialogTest,
                       public ::testing::WithParamInterface<ListedFileRow> {};

// A name taken from the file list is that file, not a pattern, whatever it holds.
TEST_P(ListedFileTest, OpensThatFileEvenWithWildcardsInItsName) {
    // Read as a pattern, what?.tmb would match whatX.tmb as well, so the two hold different
    // timbres: QUERY shows that the right file was opened, OTHER that the name was expanded.
    // Windows file systems do not allow ? or * in a name, so this test needs one that does.
    writeLibrary("what?.tmb", {{"QUERY", 7}});
    writeLibrary("whatX.tmb", {{"OTHER", 8}});
    writeLibrary("A*.TMB", {{"STAR", 9}});
    // A copy, which the script and the last step then capture by value, so neither depends on the
    // life of this variable.
    const ListedFileRow row = GetParam();
    const ModalScript chooser = [row](HWND dialog) {
        const HWND list = fileList(dialog);
        const int line = lineOf(list, row.file);
        ASSERT_GE(line, 0) << row.file << " is not listed";
        if (row.doubleClick) {
            doubleClickLine(list, line);
        } else {
            // Here the name goes through the name field, where a typed pattern would go too, so
            // this path has to tell a listed name from a pattern.
            chooseLine(list, line);
            click(dialog, OkButton);
        }
    };
    runProgram({[chooser] {
                    expectModal(chooser);
                    command(CmdOpenLibrary);
                },
                [row] {
                    EXPECT_STREQ(editState.libraryName, row.file);
                    EXPECT_EQ(editState.recordCount, 1);
                    // The name of the timbre tells which of the files was read, even if the
                    // library name alone looks right.
                    EXPECT_STREQ(editState.libraryIndex[0], row.timbre);
                    EXPECT_TRUE(shownBoxes().empty());
                }});
}

// No name generator is given, so GoogleTest numbers the rows; names with ?, * and dots could not
// be used as test names.
INSTANTIATE_TEST_SUITE_P(Rows, ListedFileTest,
                         ::testing::Values(ListedFileRow{"what?.tmb", true, "QUERY"},
                                           ListedFileRow{"what?.tmb", false, "QUERY"},
                                           ListedFileRow{"A*.TMB", true, "STAR"},
                                           ListedFileRow{"A*.TMB", false, "STAR"}));

TEST_F(LibraryDialogTest, TimbreListOfAnEmptyLibraryReturnsNothingOnOkAndCancel) {
    // Returns a script that closes the list with the given button, so that OK and Cancel go
    // through the same checks.
    auto emptyList = [](int button) {
        return [button](HWND dialog) {
            EXPECT_EQ(itemText(dialog, TimbreBoxLibraryText), "EMPTY.TMB");
            EXPECT_TRUE(listLines(GetDlgItem(dialog, TimbreBoxList)).empty());
            EXPECT_EQ(itemText(dialog, TimbreBoxNameText), "");
            click(dialog, button);
        };
    };
    runProgram({[] {
                    expectModal(chooseFile("BANK.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    // BASS is loaded first so that there is a timbre to lose: if OK on the empty
                    // list loaded anything, the title or the level at the end would change.
                    expectModal(chooseTimbre(1));
                    command(CmdLoadTimbre);
                },
                [] {
                    expectModal(typeAndOk(NewLibNameField, "EMPTY"));
                    command(CmdNewLibrary);
                },
                [emptyList] {
                    // With no line to select, OK has no record to return and must leave things as
                    // Cancel does.
                    expectModal(emptyList(OkButton));
                    command(CmdLoadTimbre);
                },
                [emptyList] {
                    expectModal(emptyList(CancelButton));
                    command(CmdLoadTimbre);
                },
                [] {
                    // Making a new library changes the library name in the title but keeps the
                    // timbre, so BASS stands beside EMPTY.TMB although that library has no
                    // records.
                    EXPECT_EQ(mainTitle(), titleWith("EMPTY.TMB", "BASS"));
                    EXPECT_EQ(editState.timbreValid, 1);
                    EXPECT_EQ(byteAt(LevelOffset), 20);
                    EXPECT_TRUE(errorTexts().empty());
                }});
}

TEST_F(LibraryDialogTest, TimbreListShowsTheSelectionAndCancelKeepsTheRecordOfTheTimbre) {
    runProgram({[] {
                    expectModal(chooseFile("BANK.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    expectModal(chooseTimbre(0));
                    command(CmdLoadTimbre);
                },
                [] { typeLevel("11"); },
                [] {
                    expectModal([](HWND dialog) {
                        const HWND list = GetDlgItem(dialog, TimbreBoxList);
                        EXPECT_EQ(listLines(list), (std::vector<std::string>{"PIANO", "BASS"}));
                        EXPECT_EQ(itemText(dialog, TimbreBoxLibraryText), "BANK.TMB");
                        // The list opens on the timbre that was loaded, so its name is shown
                        // before any line is chosen.
                        EXPECT_EQ(itemText(dialog, TimbreBoxNameText), "PIANO");
                        // Moves the selection to BASS and then cancels. If Cancel let the choice
                        // stand, the Save that follows would go to record 1 instead of record 0.
                        chooseLine(list, 1);
                        EXPECT_EQ(itemText(dialog, TimbreBoxNameText), "BASS");
                        click(dialog, CancelButton);
                    });
                    command(CmdLoadTimbre);
                },
                [] { command(CmdSave); },
                [] {
                    // PIANO has taken the 11 typed before the list was opened, and BASS still has
                    // its 20: the Save went to the record the timbre came from.
                    EXPECT_EQ(libraryRecords("BANK.TMB"),
                              (std::vector<RecordText>{"PIANO/11", "BASS/20"}));
                    expectModal(
                        [](HWND dialog) { doubleClickLine(GetDlgItem(dialog, TimbreBoxList), 1); });
                    command(CmdLoadTimbre);
                },
                [] {
                    EXPECT_EQ(mainTitle(), titleWith("BANK.TMB", "BASS"));
                    EXPECT_EQ(byteAt(LevelOffset), 20);
                    // The field is three characters wide and filled with blanks on the left, so 20
                    // reads as a blank and two digits.
                    EXPECT_EQ(fieldText(editState.panels.levelBox, LevelTimbreLevelField), " 20");
                }});
}

// Names from a file may hold any byte: the list, the dialog and the title show
// "?" for what is not printable, and the record keeps its bytes through a Save.
TEST_F(LibraryDialogTest, TimbreListAndTitleShowUnprintableBytesAsQuestionMarks) {
    // The first name has a line break and a 0x01 byte, the second a tab. Every such byte becomes
    // one question mark, so the shown name keeps its length: A, break, B, 0x01 gives A?B?.
    writeLibrary("ODD.TMB", {{"A\nB\x01", 30}, {"TAB\tX", 40}});
    runProgram({[] {
                    expectModal(chooseFile("ODD.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    expectModal([](HWND dialog) {
                        const HWND list = GetDlgItem(dialog, TimbreBoxList);
                        EXPECT_EQ(listLines(list), (std::vector<std::string>{"A?B?", "TAB?X"}));
                        EXPECT_EQ(itemText(dialog, TimbreBoxNameText), "A?B?");
                        chooseLine(list, 1);
                        EXPECT_EQ(itemText(dialog, TimbreBoxNameText), "TAB?X");
                        // Goes back to the first line, since OK loads the line selected last and
                        // the checks below are for record 0.
                        chooseLine(list, 0);
                        click(dialog, OkButton);
                    });
                    command(CmdLoadTimbre);
                },
                [] {
                    EXPECT_EQ(mainTitle(), titleWith("ODD.TMB", "A?B?"));
                    // The question marks are for display; the edit state holds the name as it was
                    // read, and that is what Save writes.
                    EXPECT_STREQ(editState.currentTimbreName, "A\nB\x01");
                    command(CmdSave);
                },
                [] {
                    // The slash after \x01 ends the hex escape. A digit straight after it would be
                    // read as part of the escape.
                    EXPECT_EQ(libraryRecords("ODD.TMB"),
                              (std::vector<RecordText>{"A\nB\x01/30", "TAB\tX/40"}));
                }});
}

// A text file named *.TMB opens after one box; its lines show as names, with "?"
// for the line breaks.
TEST_F(LibraryDialogTest, AFileThatIsNoLibrarySaysSoOnceAndOpensAllTheSame) {
    std::string text;
    for (int note = 0; note < 3; ++note) { // 62 bytes each
        // The text has 6 + 1 + 14 = 21 characters. With 40 dots and the closing line break that
        // makes 62, one record, so the file is a whole number of records long and is counted as
        // three.
        const std::string line = "Note " + std::to_string(note) + "\nsee the letter";
        text += line + std::string(RecordSize - 1 - line.size(), '.') + "\n";
    }
    writeFileBytes("JUNK.TMB", Bytes(text.begin(), text.end()));
    runProgram({[] {
                    expectModal(chooseFile("JUNK.TMB"));
                    // Answers are used in the order they are queued: the chooser first, then the
                    // error box that opening the file brings up.
                    expectModal(closeBox());
                    command(CmdOpenLibrary);
                },
                [] {
                    EXPECT_EQ(errorTexts(), std::vector<std::string>{errorText(ErrNotLibrary)});
                    EXPECT_STREQ(editState.libraryName, "JUNK.TMB");
                    EXPECT_EQ(editState.recordCount, 3);
                    expectModal([](HWND dialog) {
                        // A name is the first 12 bytes of a record: the six of "Note 0", the line
                        // break as a question mark, and "see t".
                        EXPECT_EQ(listLines(GetDlgItem(dialog, TimbreBoxList)),
                                  (std::vector<std::string>{"Note 0?see t", "Note 1?see t",
                                                            "Note 2?see t"}));
                        click(dialog, CancelButton);
                    });
                    command(CmdLoadTimbre);
                },
                [] { EXPECT_EQ(errorTexts().size(), 1u); }});
}

// A row gives the text typed for a new library and what must come of it. With a null made, the
// same test checks that the name was refused and that no file appeared.
struct NewLibRow {
    const char* name;
    const char* typed;
    const char* made; // the library made and opened, or null for error 4
};

// A name that would put the file outside the current directory is refused like
// a name that is taken.
const NewLibRow NewLibRows[] = {
    {"EightCharactersAreTakenOfNine", "ABCDEFGHI", "ABCDEFGH.TMB"},
    {"LowerCaseArrivesUpperCase", "lower", "LOWER.TMB"},
    {"ExistingNameIsRefused", "BANK", nullptr},
    {"EmptyNameIsRefused", "", nullptr},
    {"ParentDirectoryIsRefused", "..\\UP", nullptr},
    {"SlashIsRefused", "SUB/UP", nullptr},
    {"DriveIsRefused", "C:UP", nullptr},
};

void PrintTo(const NewLibRow& row, std::ostream* out) {
    *out << row.name;
}

class NewLibTest : public LibraryDialogTest, public ::testing::WithParamInterface<NewLibRow> {};

TEST_P(NewLibTest, MakesTheLibraryOrRefusesTheName) {
    const NewLibRow& row = GetParam();
    // SUB has to exist, or making SUB/UP.TMB would fail for want of the directory and the refusal
    // would not be tested.
    fs::create_directory("SUB");
    // Kept to show that typing the name of an existing library does not empty or replace it.
    const auto before = readFileBytes("BANK.TMB");
    runProgram({[&row] {
                    expectModal(typeAndOk(NewLibNameField, row.typed));
                    // A refused name brings up a second window, the error box, after the name
                    // dialog has closed with OK.
                    if (!row.made) expectModal(closeBox());
                    command(CmdNewLibrary);
                },
                [this, &row, before] {
                    EXPECT_EQ(readFileBytes("BANK.TMB"), before);
                    if (row.made) {
                        EXPECT_TRUE(errorTexts().empty());
                        // The name is cut to eight characters before the extension is added:
                        // ABCDEFGHI gives ABCDEFGH.TMB.
                        EXPECT_STREQ(editState.libraryName, row.made);
                        EXPECT_EQ(mainTitle(), titleWith(row.made, ""));
                        EXPECT_TRUE(fileExists(row.made));
                        // A new library is a file of zero bytes, with no header, which matches a
                        // record count of 0.
                        EXPECT_TRUE(readFileBytes(row.made).empty());
                    } else {
                        EXPECT_EQ(errorTexts(), std::vector<std::string>{errorText(ErrFileExists)});
                        EXPECT_STREQ(editState.libraryName, "");
                        EXPECT_FALSE(fileExists(top() + "/../UP.TMB"));
                        EXPECT_FALSE(fileExists("SUB/UP.TMB"));
                        // Compares the whole directory, so a file made under an unforeseen name,
                        // for C:UP say, is caught as well.
                        std::vector<std::string> names;
                        for (const auto& entry : fs::directory_iterator(top()))
                            names.push_back(entry.path().filename().string());
                        // directory_iterator gives its entries in no fixed order. Sorting by byte
                        // value puts upper case before lower case, hence SUB before krv.cfg.
                        std::sort(names.begin(), names.end());
                        EXPECT_EQ(names, (std::vector<std::string>{"BANK.TMB", "SUB", "krv.cfg",
                                                                   "tone0.dat"}));
                    }
                }});
}

INSTANTIATE_TEST_SUITE_P(Rows, NewLibTest, ::testing::ValuesIn(NewLibRows),
                         [](const ::testing::TestParamInfo<NewLibRow>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(LibraryDialogTest, SaveTimbreTakesTheNameInUpperCase) {
    runProgram({[] {
                    expectModal(chooseFile("BANK.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    // No timbre has been loaded, so Save As stores the one being edited as it
                    // stands, with level 0, hence CELLO/0 below.
                    expectModal(typeAndOk(SaveTimbreNameField, "cello"));
                    command(CmdSaveAs);
                },
                [] {
                    // CELLO was added as the third record, and the sort then moved it between BASS
                    // and PIANO.
                    EXPECT_EQ(libraryRecords("BANK.TMB"),
                              (std::vector<RecordText>{"BASS/20", "CELLO/0", "PIANO/10"}));
                    EXPECT_EQ(mainTitle(), titleWith("BANK.TMB", "CELLO"));
                    // The sort made a backup of the library as it was.
                    EXPECT_EQ(libraryRecords("BANK.bak"),
                              (std::vector<RecordText>{"PIANO/10", "BASS/20", "CELLO/0"}));
                }});
}

} // namespace
