// SPDX-License-Identifier: GPL-3.0-or-later
// The library commands as sequences a user goes through: Open library, Load
// timbre, New, Save, Save As, Midi Read and Clear Timbre, each row checked by
// the library files it leaves, the title, timbreValid and the boxes shown.

#include <functional>
#include <map>

#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "support/recorded_boxes.h"
#include "ui/command_fixture.h"

namespace {

using Op = std::function<void()>; // one step: its dialogs' scripts, then the menu command

// This function and those after it only build a step. Its dialog is scripted and its command given
// when the program reaches the step, so the table below can be filled before any test runs. The
// captured pointer must stay valid until then, which the literals in the table do.
Op open(const char* file) {
    return [file] {
        expectModal(chooseFile(file));
        command(CmdOpenLibrary);
    };
}
// Lines count from 0: in BANK.TMB, load(0) takes PIANO and load(1) takes BASS.
Op load(int line) {
    return [line] {
        expectModal(chooseTimbre(line));
        command(CmdLoadTimbre);
    };
}
Op newLibrary(const char* name) {
    return [name] {
        expectModal(typeAndOk(NewLibNameField, name));
        command(CmdNewLibrary);
    };
}
Op save() { // no dialog may open
    return [] { command(CmdSave); };
}
Op saveNamed(int number, const char* name) { // Save or Save As, answered with a name
    return [number, name] {
        expectModal(typeAndOk(SaveTimbreNameField, name));
        command(number);
    };
}
// Leaves the name dialog by its Cancel button. The menu command is a parameter, because Save and
// Save As both have to give way to it.
Op cancelName(int number) {
    return [number] {
        expectModal(clickButton(CancelButton));
        command(number);
    };
}
Op refused(int number) { // only an error box opens
    return [number] {
        expectModal(closeBox());
        command(number);
    };
}
Op midiRead(const char* part) {
    return [part] {
        expectModal(typePart(part));
        command(CmdMidiRead);
    };
}
// The answer goes to the question Clear Timbre asks first: IDOK clears, IDCANCEL must leave the
// timbre as it is.
Op clear(int answer) {
    return [answer] {
        expectModal(answerBox(answer));
        command(CmdClearTimbre);
    };
}
// Types into the level field and opens no dialog, so nothing is scripted.
Op level(const char* value) {
    return [value] { typeLevel(value); };
}

constexpr int PartOneLevel = 99; // what Midi Read of part 1 brings

// One sequence and the state it must end in. The steps run in order in one run of the program, and
// the expectations are checked once, after the last of them.
struct SequenceRow {
    const char* name;
    std::vector<Op> ops;
    // Files that are not named here are not looked at, so a row that must leave a library alone
    // has to list it with its old records.
    std::map<std::string, std::vector<RecordText>> files; // each file as it must end
    std::string title;
    int timbreValid;
    // An empty list is a check too: it means that no error box may have opened.
    std::vector<int> errors; // the error boxes, in order
};

// Written as name/level and the same as what SetUp writes to the files. Both lists must stay above
// SequenceRows, which copies them: statics in one file are initialized from top to bottom, and
// further down they would not be constructed yet.
const std::vector<RecordText> Bank = {"PIANO/10", "BASS/20"};
const std::vector<RecordText> Other = {"ORGAN/40"};

// The rows follow which record Save writes to. After a load or a save it is that record: loading
// BASS, typing 77 and saving changes BASS/20 to BASS/77 without asking. With no such record, Save
// asks for a name and appends. Save As sorts, so CELLO, added third, moves between BASS and PIANO,
// and the next Save has to find it there. timbreValid ends at 1 after a load or a save, and at 0
// where neither came or the timbre was cleared.
const SequenceRow SequenceRows[] = {
    {"NoLibraryRefusesLoadSaveAndSaveAsBeforeAnyDialog",
     {refused(CmdLoadTimbre), refused(CmdSave), refused(CmdSaveAs)},
     {{"BANK.TMB", Bank}},
     titleWith("<untitled>", ""),
     0,
     {ErrNoLibrary, ErrNoLibrary, ErrNoLibrary}},
    {"SaveAfterStartAsksAndAppendsWithoutSorting",
     {open("BANK.TMB"), level("55"), saveNamed(CmdSave, "ALTO")},
     {{"BANK.TMB", {"PIANO/10", "BASS/20", "ALTO/55"}}},
     titleWith("BANK.TMB", "ALTO"),
     1,
     {}},
    {"SaveAfterAnAppendingSaveRewritesThatRecord",
     {open("BANK.TMB"), level("55"), saveNamed(CmdSave, "ALTO"), level("66"), save()},
     {{"BANK.TMB", {"PIANO/10", "BASS/20", "ALTO/66"}}},
     titleWith("BANK.TMB", "ALTO"),
     1,
     {}},
    {"SaveAfterLoadRewritesTheLoadedRecordWithoutAsking",
     {open("BANK.TMB"), load(1), level("77"), save()},
     {{"BANK.TMB", {"PIANO/10", "BASS/77"}}},
     titleWith("BANK.TMB", "BASS"),
     1,
     {}},
    {"SaveAsAppendsAndSorts",
     {open("BANK.TMB"), load(0), level("30"), saveNamed(CmdSaveAs, "CELLO")},
     {{"BANK.TMB", {"BASS/20", "CELLO/30", "PIANO/10"}}},
     titleWith("BANK.TMB", "CELLO"),
     1,
     {}},
    {"SaveAfterSaveAsRewritesTheSortedRecord",
     {open("BANK.TMB"), load(0), level("30"), saveNamed(CmdSaveAs, "CELLO"), level("31"), save()},
     {{"BANK.TMB", {"BASS/20", "CELLO/31", "PIANO/10"}}},
     titleWith("BANK.TMB", "CELLO"),
     1,
     {}},
    {"LoadThenMidiReadThenSaveWritesTheReadBlockUnderTheLoadedName",
     {open("BANK.TMB"), load(0), midiRead("1"), save()},
     {{"BANK.TMB", {"PIANO/" + std::to_string(PartOneLevel), "BASS/20"}}},
     titleWith("BANK.TMB", "PIANO"),
     1,
     {}},
    {"CancelledNameDialogsOfSaveAndSaveAsChangeNothing",
     {open("BANK.TMB"), level("12"), cancelName(CmdSave), cancelName(CmdSaveAs)},
     {{"BANK.TMB", Bank}},
     titleWith("BANK.TMB", ""),
     0,
     {}},
    {"CancelledSaveAsAfterLoadKeepsTheLoadedTimbre",
     {open("BANK.TMB"), load(1), cancelName(CmdSaveAs)},
     {{"BANK.TMB", Bank}},
     titleWith("BANK.TMB", "BASS"),
     1,
     {}},
    {"ClearTimbreCancelledChangesNothing",
     {open("BANK.TMB"), load(1), level("21"), clear(IDCANCEL), save()},
     {{"BANK.TMB", {"PIANO/10", "BASS/21"}}},
     titleWith("BANK.TMB", "BASS"),
     1,
     {}},
    {"ClearTimbreEmptiesTheNameAndKeepsTheLibrary",
     {open("BANK.TMB"), load(1), clear(IDOK)},
     {{"BANK.TMB", Bank}},
     titleWith("BANK.TMB", ""),
     0,
     {}},
    {"SaveAfterClearTimbreAsksForAName",
     {open("BANK.TMB"), load(1), clear(IDOK), saveNamed(CmdSave, "BLANK")},
     {{"BANK.TMB", {"PIANO/10", "BASS/20", "BLANK/0"}}},
     titleWith("BANK.TMB", "BLANK"),
     1,
     {}},
    // A loaded timbre has no record in a library opened afterwards: Save asks
    // and appends there instead of writing over that library's record 1.
    {"SaveAfterOpeningAnotherLibraryAsksAndAppendsThere",
     {open("BANK.TMB"), load(1), open("OTHER.TMB"), saveNamed(CmdSave, "BASS")},
     {{"BANK.TMB", Bank}, {"OTHER.TMB", {"ORGAN/40", "BASS/20"}}},
     titleWith("OTHER.TMB", "BASS"),
     1,
     {}},
    {"SaveAfterNewAsksAndAppendsToTheNewLibrary",
     {open("BANK.TMB"), load(0), newLibrary("FRESH"), saveNamed(CmdSave, "PIANO")},
     {{"BANK.TMB", Bank}, {"FRESH.TMB", {"PIANO/10"}}},
     titleWith("FRESH.TMB", "PIANO"),
     1,
     {}},
};

// GoogleTest finds this by its name and signature and prints the row's name when a test fails;
// otherwise it would fall back on dumping the row's bytes.
void PrintTo(const SequenceRow& row, std::ostream* out) {
    *out << row.name;
}

class CommandSequenceTest : public PanelTest, public ::testing::WithParamInterface<SequenceRow> {
  protected:
    // The files are written anew for each row, so no row sees what another has saved.
    void SetUp() override {
        PanelTest::SetUp();
        writeLibrary("BANK.TMB", {{"PIANO", 10}, {"BASS", 20}});
        writeLibrary("OTHER.TMB", {{"ORGAN", 40}});
        writeToneFile(0); // the Name/Tone panel shows tone 1 of card 0
        // Differs from the levels in both libraries, so a 99 in a saved record can only have come
        // from Midi Read.
        sim_.instrument().part(1)[LevelOffset] = PartOneLevel;
    }
};

TEST_P(CommandSequenceTest, LeavesFilesTitleAndStateAsExpected) {
    const SequenceRow& row = GetParam();
    // Copies the row's steps, as the table is constant and one more step is added for this run.
    std::vector<Step> steps(row.ops.begin(), row.ops.end());
    // The checks are the last step, so they see the title and the state while the program is still
    // running. The row is held by reference, which is sound because it outlives the run.
    steps.push_back([&row] {
        for (const auto& [file, records] : row.files)
            EXPECT_EQ(libraryRecords(file), records) << file;
        EXPECT_EQ(mainTitle(), row.title);
        EXPECT_EQ(editState.timbreValid, row.timbreValid);
        std::vector<std::string> errors;
        // The table holds error numbers, but the boxes show text, so the numbers are turned into
        // their texts first. Comparing the whole lists checks order and count as well.
        for (int number : row.errors)
            errors.push_back(errorText(number));
        EXPECT_EQ(errorTexts(), errors);
    });
    runProgram(std::move(steps));
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, CommandSequenceTest, ::testing::ValuesIn(SequenceRows),
                         [](const ::testing::TestParamInfo<SequenceRow>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
