// SPDX-License-Identifier: GPL-3.0-or-later
// The tone file editor and the new tone card prompt as a user drives them:
// files made, names typed and saved, the question when leaving unsaved
// changes, and writes that fail.

#include <filesystem>

#include "files/tone_file.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "support/faulty_file_system.h"
#include "support/recorded_boxes.h"
#include "ui/command_fixture.h"

namespace {

namespace fs = std::filesystem;

// The checks below read tone files byte by byte, by one layout: a header of 7 bytes, 128 name
// slots of 12 bytes, then 128 type slots of 12 bytes. Tones are numbered from 1 in the editor and
// from 0 in the file, so tone 5 has slot 4 and its name starts at 7 + 12 * 4 = 55.
constexpr long NameOfTone5 = 7 + 12 * 4;
// The two tables take 2 * 128 * 12 = 3072 bytes, so a whole file has 3079.
constexpr long ToneFileBytes = 7 + 3072;

std::vector<std::string> comboLines(HWND combo) {
    std::vector<std::string> lines;
    const int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // CB_GETLBTEXTLEN does not count the closing null, but CB_GETLBTEXT writes it, so the
        // buffer needs one byte more.
        std::vector<char> text(static_cast<std::size_t>(SendMessage(combo, CB_GETLBTEXTLEN, i, 0)) +
                               1);
        SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        lines.emplace_back(text.data());
    }
    return lines;
}

HWND toneList(HWND editor) {
    return GetDlgItem(editor, ToneEditList);
}
HWND fileCombo(HWND editor) {
    return GetDlgItem(editor, ToneEditFileCombo);
}

// Finds the line by its text, because the position of a file depends on what else is in the
// directory. The ASSERT leaves this helper, not the calling script.
void chooseFileInCombo(HWND editor, const std::string& file) {
    const std::vector<std::string> files = comboLines(fileCombo(editor));
    const auto at = std::find(files.begin(), files.end(), file);
    ASSERT_NE(at, files.end()) << file << " is not listed";
    chooseLine(fileCombo(editor), static_cast<int>(at - files.begin()));
}

// Takes the tone counted from 0 and reads to the first null or the end of the 12-byte slot, since
// a full name has no null. For tone 0 those are bytes 7 to 18. A file that is too short makes at()
// throw and the test fail.
std::string nameOfTone(const std::string& file, int tone) {
    const Bytes bytes = readFileBytes(file);
    std::string name;
    for (long i = 7 + 12L * tone; i < 7 + 12L * (tone + 1) && bytes.at(i) != 0; ++i)
        name += static_cast<char>(bytes[i]);
    return name;
}

std::vector<std::string> errorsOf(std::initializer_list<int> numbers) {
    std::vector<std::string> texts;
    for (int number : numbers)
        texts.push_back(errorText(number));
    return texts;
}

// Tests run the editor in two steps: a script drives the window and has to close it, then a check
// looks at the boxes shown and the files left behind. The editor works on a table in memory, so
// what the list shows and what the file holds are checked apart.
class ToneEditorTest : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        writeToneFile(0); // tone t of card 0 is "NAME t" of type "TYPE t"
    }
    // Runs the editor with the script, then checks what is left.
    void runEditor(ModalScript editor, Step check) {
        runProgram({[editor] {
                        expectModal(editor);
                        command(CmdEditToneFile);
                    },
                    std::move(check)});
    }
};

TEST_F(ToneEditorTest, OpensOnTheFirstFileWithItsLinesAndToneOne) {
    writeToneFile(7);
    runEditor(
        [](HWND editor) {
            EXPECT_EQ(comboLines(fileCombo(editor)),
                      (std::vector<std::string>{"tone0.dat", "tone7.dat"}));
            EXPECT_EQ(itemText(editor, ToneEditFileCombo), "tone0.dat");
            const std::vector<std::string> lines = listLines(toneList(editor));
            // An ASSERT, because the lines below index the first and the last tone.
            ASSERT_EQ(lines.size(), 128u);
            // The number is padded to two places, and name and type fill 12 columns each with " -
            // " between them. Number 128 takes a third place, so its line is one character longer.
            EXPECT_EQ(lines[0], " 1. NAME 0       - TYPE 0      ");
            EXPECT_EQ(lines[127], "128. NAME 127     - TYPE 127    ");
            // LB_ERR means that no line is selected. The fields show tone 1 all the same, so the
            // selection does not tell which tone is being edited.
            EXPECT_EQ(SendMessage(toneList(editor), LB_GETCURSEL, 0, 0), LB_ERR);
            EXPECT_EQ(itemText(editor, ToneEditNameField), "NAME 0");
            EXPECT_EQ(itemText(editor, ToneEditTypeField), "TYPE 0");
            EXPECT_EQ(GetFocus(), fileCombo(editor));
            click(editor, CancelButton);
        },
        [] { EXPECT_TRUE(shownBoxes().empty()); });
}

// A longer name than a tone card file's, sorted first, must not keep the editor shut.
TEST_F(ToneEditorTest, OpensOnAFileWithALongName) {
    fs::copy_file("tone0.dat", "a_long_file_name.dat");
    runEditor(
        [](HWND editor) {
            EXPECT_EQ(itemText(editor, ToneEditFileCombo), "a_long_file_name.dat");
            EXPECT_EQ(listLines(toneList(editor)).at(0), " 1. NAME 0       - TYPE 0      ");
            click(editor, CancelButton);
        },
        [] { EXPECT_TRUE(shownBoxes().empty()); });
}

// Control characters and line breaks in a file show as "?"; a field left as shown
// keeps the file's bytes when the table is saved.
TEST_F(ToneEditorTest, ShowsUnprintableBytesAsQuestionMarksAndSavesThemUnchanged) {
    Bytes bytes = readFileBytes("tone0.dat");
    const char name[] = "A\nB\x01\x7F"; // tone 1's name, then its type
    const char type[] = "T\tX";
    // sizeof counts the closing null, so six bytes are copied. They cover all of "NAME 0", and the
    // name ends after its five characters.
    std::copy(name, name + sizeof name, bytes.begin() + 7);
    // Types begin after the 128 name slots, at 7 + 1536 = 1543.
    std::copy(type, type + sizeof type, bytes.begin() + 7 + 12 * 128);
    writeFileBytes("tone0.dat", bytes);
    runEditor(
        [](HWND editor) {
            EXPECT_EQ(listLines(toneList(editor)).at(0), " 1. A?B??        - T?X         ");
            EXPECT_EQ(itemText(editor, ToneEditNameField), "A?B??");
            EXPECT_EQ(itemText(editor, ToneEditTypeField), "T?X");
            // Entering and leaving a field makes the editor take its text. Had it taken the
            // question marks as typed, the Save below would write them over the real bytes.
            click(GetDlgItem(editor, ToneEditNameField));
            click(GetDlgItem(editor, ToneEditTypeField));
            click(editor, ToneEditSaveButton);
            EXPECT_EQ(listLines(toneList(editor)).at(0), " 1. A?B??        - T?X         ");
            click(editor, CancelButton);
        },
        [bytes] {
            EXPECT_TRUE(shownBoxes().empty());
            // Compares the whole file, including the bytes behind the null in a slot, which no
            // field shows.
            EXPECT_EQ(readFileBytes("tone0.dat"), bytes);
        });
}

TEST_F(ToneEditorTest, EditingTone5ToPianoAndSavingWritesItAtItsOffset) {
    const Bytes before = readFileBytes("tone0.dat");
    runEditor(
        [](HWND editor) {
            chooseLine(toneList(editor), 4);
            EXPECT_EQ(itemText(editor, ToneEditNameField), "NAME 4");
            typeInto(editor, ToneEditNameField, "piano");
            click(editor, ToneEditSaveButton); // the field is left first, then saved
            EXPECT_EQ(listLines(toneList(editor)).at(4), " 5. PIANO        - TYPE 4      ");
            click(editor, CancelButton); // saved: no question
        },
        [before] {
            EXPECT_TRUE(shownBoxes().empty());
            Bytes expected = before;
            const char piano[] = "PIANO";
            // Copies PIANO with its null, six bytes from offset 55, just covering the old "NAME
            // 4". The other bytes of the file must be as before.
            std::copy(piano, piano + sizeof piano, expected.begin() + NameOfTone5);
            EXPECT_EQ(readFileBytes("tone0.dat"), expected);
            char name[ToneSlotSize], type[ToneSlotSize];
            // Reads the name back through the program's own reader as well, for card 0 and tone 4
            // counted from 0, so the offset is not just the test's own reckoning.
            ASSERT_TRUE(readToneInfo(0, 4, name, type));
            EXPECT_STREQ(name, "PIANO");
            EXPECT_STREQ(type, "TYPE 4");
        });
}

// The name's line is rebuilt in place and the list shows no selection: no line
// other than the fields' tone is highlighted, and the type typed next is that tone's.
TEST_F(ToneEditorTest, AfterANameIsTakenTheListAndTheFieldsShowTheSameTone) {
    runEditor(
        [](HWND editor) {
            chooseLine(toneList(editor), 4);
            typeInto(editor, ToneEditNameField, "piano");
            // Tab leaves the name field, which is when the name is taken, put in upper case and
            // shown in the list.
            pressKey(Key::Tab);
            EXPECT_EQ(SendMessage(toneList(editor), LB_GETCURSEL, 0, 0), LB_ERR);
            EXPECT_EQ(itemText(editor, ToneEditNameField), "PIANO");
            EXPECT_EQ(GetFocus(), GetDlgItem(editor, ToneEditTypeField));
            // Goes to the field that has the focus, with no new choice in the list. KEYS must
            // still land on tone 5, and the line after it must stay as it was.
            typeText("keys");
            pressKey(Key::Tab);
            EXPECT_EQ(SendMessage(toneList(editor), LB_GETCURSEL, 0, 0), LB_ERR);
            const std::vector<std::string> lines = listLines(toneList(editor));
            EXPECT_EQ(lines.at(4), " 5. PIANO        - KEYS        ");
            EXPECT_EQ(lines.at(5), " 6. NAME 5       - TYPE 5      ");
            chooseLine(toneList(editor), 6);
            EXPECT_EQ(itemText(editor, ToneEditNameField), "NAME 6");
            click(editor, CancelButton);
        },
        [] { EXPECT_TRUE(shownBoxes().empty()); });
}

TEST_F(ToneEditorTest, CancelAfterChangesLeavesTheFileAsItWas) {
    const Bytes before = readFileBytes("tone0.dat");
    runEditor(
        [](HWND editor) {
            typeInto(editor, ToneEditNameField, "ORGAN");
            typeInto(editor, ToneEditTypeField, "KEYS");
            // Cancel drops the changes without a question; it is OK and changing files that ask.
            click(editor, CancelButton);
        },
        [before] {
            EXPECT_TRUE(shownBoxes().empty());
            EXPECT_EQ(readFileBytes("tone0.dat"), before);
        });
}

// A row leaves tone 1's name field, changed or not, closes the editor with OK and answers the
// question. The name found in the file afterwards shows whether the table was written.
struct OkRow {
    const char* name;
    const char* typed; // into tone 1's name; null: the field is only entered and left
    bool byEnter;      // OK given by Enter with the focus still in the field
    int answer;        // to the question
    const char* saved; // tone 1's name in the file afterwards
};

// Entering and leaving a field is enough to count as unsaved, even with the text unchanged. Cancel
// as the answer still closes the editor but writes nothing, so the file keeps NAME 0.
const OkRow OkRows[] = {
    {"FieldOnlyLeftAsksAndCancelWritesNothing", nullptr, false, IDCANCEL, "NAME 0"},
    {"ChangeAskedAndOkWrites", "ORGAN", false, IDOK, "ORGAN"},
    {"ChangeAskedAndCancelIsLost", "ORGAN", false, IDCANCEL, "NAME 0"},
    {"EnterTakesTheFieldBeingTypedIn", "FLUTE", true, IDOK, "FLUTE"},
};

void PrintTo(const OkRow& row, std::ostream* out) {
    *out << row.name;
}

class ToneEditorOkTest : public ToneEditorTest, public ::testing::WithParamInterface<OkRow> {};

TEST_P(ToneEditorOkTest, AsksBeforeClosingWhenAFieldWasLeft) {
    const OkRow& row = GetParam();
    runEditor(
        [&row](HWND editor) {
            if (row.typed)
                typeInto(editor, ToneEditNameField, row.typed);
            else
                click(GetDlgItem(editor, ToneEditNameField));
            // Queued before OK is given, since the question comes up while OK is being handled.
            expectModal(answerBox(row.answer));
            if (row.byEnter)
                pressKey(Key::Enter);
            else
                click(editor, OkButton);
        },
        [&row] {
            // Exactly one box: the question is not repeated, and no error follows the answer.
            ASSERT_EQ(shownBoxes().size(), 1u);
            EXPECT_EQ(shownBoxes()[0].text, "Current tone file not saved. Save it now?");
            EXPECT_EQ(shownBoxes()[0].caption, "Warning");
            EXPECT_EQ(shownBoxes()[0].style, unsigned{MB_OKCANCEL | MB_ICONQUESTION});
            EXPECT_EQ(nameOfTone("tone0.dat", 0), row.saved);
        });
}

INSTANTIATE_TEST_SUITE_P(Rows, ToneEditorOkTest, ::testing::ValuesIn(OkRows),
                         [](const ::testing::TestParamInfo<OkRow>& row) {
                             return std::string(row.param.name);
                         });

TEST_F(ToneEditorTest, SwitchingFilesAsksWritesTheFileShownSoFarAndEditsTheNewOne) {
    writeToneFile(1);
    runEditor(
        [](HWND editor) {
            typeInto(editor, ToneEditNameField, "BASS");
            expectModal(answerBox(IDOK));
            chooseFileInCombo(editor, "tone1.dat");
            // Both files were made with the same names, so NAME 0 instead of BASS shows that the
            // table was read afresh from tone1.dat.
            EXPECT_EQ(itemText(editor, ToneEditNameField), "NAME 0");
            EXPECT_EQ(listLines(toneList(editor)).at(0), " 1. NAME 0       - TYPE 0      ");
            typeInto(editor, ToneEditNameField, "HORN");
            click(editor, ToneEditSaveButton);
            click(editor, CancelButton);
        },
        [] {
            // BASS was written to the file shown when it was typed, and HORN to the one chosen
            // after it; a table saved under the wrong name would swap or repeat them.
            EXPECT_EQ(nameOfTone("tone0.dat", 0), "BASS");
            EXPECT_EQ(nameOfTone("tone1.dat", 0), "HORN");
            EXPECT_EQ(nameOfTone("tone1.dat", 1), "NAME 1");
        });
}

// A write that fails is reported and the table stays unsaved: OK asks again and
// does not close on a second failure, so nothing is lost without the user's Cancel.
TEST_F(ToneEditorTest, FailedWritesAreReportedAndKeepTheChangesUnsaved) {
    writeToneFile(1);
    const Bytes before = readFileBytes("tone0.dat");
    // Declared here so that it lasts until the editor has closed and the file has been compared.
    FaultyFileSystem files;
    // tone1.dat stays writable, so the switch below is held back by the failed save of tone0.dat
    // and not by the file chosen.
    files.makeReadOnly("tone0.dat");
    runEditor(
        [](HWND editor) {
            chooseLine(toneList(editor), 4);
            typeInto(editor, ToneEditNameField, "PIANO");
            expectModal(closeBox()); // error 16
            click(editor, ToneEditSaveButton);
            // Switching files offers to save; the write fails: the editor stays on its file.
            expectModal(answerBox(IDOK));
            // Two windows follow the choice: the question, answered with OK, and then the error
            // from the write.
            expectModal(closeBox());
            chooseFileInCombo(editor, "tone1.dat");
            // The choice in the combo box is taken back too, so the file name and the table shown
            // still belong together.
            EXPECT_EQ(itemText(editor, ToneEditFileCombo), "tone0.dat");
            EXPECT_EQ(listLines(toneList(editor)).at(4), " 5. PIANO        - TYPE 4      ");
            expectModal(answerBox(IDOK));
            expectModal(closeBox());
            click(editor, OkButton);
            // Checked before Cancel, which would close the window in any case.
            EXPECT_TRUE(IsWindowVisible(editor));
            click(editor, CancelButton);
        },
        [before] {
            // One error each from Save, from switching files and from OK. The questions in between
            // are not among the error texts.
            EXPECT_EQ(errorTexts(), errorsOf({ErrFileWrite, ErrFileWrite, ErrFileWrite}));
            EXPECT_EQ(readFileBytes("tone0.dat"), before);
        });
}

TEST_F(ToneEditorTest, NoToneFileGivesError5AndNoEditor) {
    runProgram({[] {
                    // Removed in a step, when the program is already running, so the command has
                    // to look for the files afresh.
                    fs::remove("tone0.dat");
                    expectModal(closeBox());
                    command(CmdEditToneFile);
                },
                [] { EXPECT_EQ(errorTexts(), errorsOf({ErrToneFileNotFound})); }});
}

struct NewToneRow {
    const char* name;
    const char* typed;
    const char* made; // the file made, or null for error 4 and no editor
};

const NewToneRow NewToneRows[] = {
    {"Card3MakesTone3", "3", "tone3.dat"},
    {"ExistingCardIsRefused", "0", nullptr},
    {"SlashIsRefused", "/", nullptr},
    {"BackslashIsRefused", "\\", nullptr},
};

void PrintTo(const NewToneRow& row, std::ostream* out) {
    *out << row.name;
}

class NewToneTest : public ToneEditorTest, public ::testing::WithParamInterface<NewToneRow> {};

TEST_P(NewToneTest, MakesTheFileAndOpensTheEditorOrRefusesTheCard) {
    const NewToneRow& row = GetParam();
    // Without this directory a file named tone/.dat could not be made anyway, and the slash row
    // would pass without a refusal.
    fs::create_directory("tone"); // where "/" would put a file
    const Bytes before = readFileBytes("tone0.dat");
    runProgram({[&row] {
                    expectModal(typeAndOk(NewToneCardField, row.typed));
                    // The card prompt is followed by the editor when the file was made and by an
                    // error box when it was refused, so the second script depends on the row.
                    if (row.made)
                        expectModal([&row](HWND editor) {
                            // The editor opens on its first file, tone0.dat.
                            EXPECT_EQ(itemText(editor, ToneEditFileCombo), "tone0.dat");
                            // The new file has to be chosen by hand. Nothing was edited before
                            // that, so no question comes up.
                            chooseFileInCombo(editor, row.made);
                            const std::vector<std::string> lines = listLines(toneList(editor));
                            ASSERT_EQ(lines.size(), 128u);
                            EXPECT_EQ(lines[0], " 1.              -             ");
                            // The slots of a new file hold blanks and not nulls, so the name field
                            // shows twelve blanks instead of being empty.
                            EXPECT_EQ(itemText(editor, ToneEditNameField), "            ");
                            click(editor, CancelButton);
                        });
                    else
                        expectModal(closeBox());
                    command(CmdNewToneFile);
                },
                [&row, before] {
                    EXPECT_EQ(readFileBytes("tone0.dat"), before);
                    if (row.made) {
                        EXPECT_TRUE(errorTexts().empty());
                        // Everything behind the header is blanks, so the expected file is 3079
                        // blanks with the header copied over the first 7.
                        Bytes expected(ToneFileBytes, ' ');
                        // The header is the first 7 characters of the file's own name: tone3.dat
                        // gives "tone3.d".
                        const std::string header = std::string(row.made).substr(0, 7);
                        std::copy(header.begin(), header.end(), expected.begin());
                        EXPECT_EQ(readFileBytes(row.made), expected);
                    } else {
                        EXPECT_EQ(errorTexts(), errorsOf({ErrFileExists}));
                        EXPECT_TRUE(fs::is_empty("tone"));
                        // Where a backslash is an ordinary character in file names, the last row
                        // would make this file in the current directory and not inside tone.
                        EXPECT_FALSE(fileExists("tone\\.dat"));
                    }
                }});
}

INSTANTIATE_TEST_SUITE_P(Rows, NewToneTest, ::testing::ValuesIn(NewToneRows),
                         [](const ::testing::TestParamInfo<NewToneRow>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
