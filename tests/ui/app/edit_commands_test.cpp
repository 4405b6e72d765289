// SPDX-License-Identifier: GPL-3.0-or-later
// The Edit menu as a user reaches it: every kind of change of the edited timbre
// undone and redone, each checked by the block, the panels, the title, the menu
// items and what the instrument heard; Load and Midi Read sending the whole timbre
// with Auto-Send on; Compare and the list of differences.

#include <cstring>
#include <functional>
#include <string>

#include "files/syx_file.h"
#include "midi/roland_link.h"
#include "model/timbre_block.h"
#include "platform/file_system.h"
#include "program/edit_state.h"
#include "program/title.h"
#include "resources/resource_ids.h"
#include "ui/command_fixture.h"
#include "ui/midi/instrument_link.h"

namespace {

// Runs the windowed program on a simulated instrument and checks what undo, redo and Compare do to
// the edited timbre. A test gives runProgram a list of steps; a step makes a change as a user
// would and a later one checks what came of it, so values needed in both live in locals of the
// test that the steps capture by reference. The edited timbre and the window handles are read from
// the globals timbreBlock and editState. What the instrument heard is counted from the last
// forgetSent, which therefore has to come before the command under check.
constexpr std::size_t WholeTimbreSize = 60; // a DT1 of the whole block

using Change = std::function<void()>;

// One kind of change and the wording it gets in the Edit menu. The name becomes part of the test's
// name, where GoogleTest takes only letters, digits and underscores and wants no two alike.
struct StepRow {
    const char* name;
    Change change; // run with a library open, ALPHA loaded, Auto-Send on for part 1
    const char* undoes;
};

void PrintTo(const StepRow& row, std::ostream* out) {
    *out << row.name;
}

std::string menuText(int command) {
    char text[64];
    GetMenuItemText(editState.mainWindow, command, text, sizeof text);
    return text;
}

// Takes blanks off both ends: "  30 " has its first other character at 2 and its last at 3, so two
// characters from 2 are kept. A text of blanks alone has to be caught first, as substr from npos
// throws.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string blockText() {
    std::string text;
    for (std::uint8_t byte : timbreBlock.bytes)
        text += std::to_string(byte) + ' ';
    return text;
}

// What the docked panels show: every field's text and every scroll bar's position.
// A refresh shows a name with its trailing blanks and numbers without the steppers'
// alignment: the blanks are not compared.
std::string panelView() {
    struct Shown {
        HWND panel;
        std::vector<int> fields, bars;
    };
    const Shown panels[] = {
        {editState.panels.nameBox, {NameTimbreField, NameCardField, NameToneField}, {}},
        {editState.panels.levelBox,
         {LevelTimbreLevelField, LevelVelocitySensField, LevelChPressureSensField},
         {}},
        {editState.panels.pitchBox,
         {PitchCoarseField, PitchFineField, PitchBenderLowerField, PitchBenderUpperField,
          PitchChAftertouchField, PitchPolyAftertouchField, PitchAutobendDepthField,
          PitchAutobendRateField, PitchDetuneDepthField},
         {}},
        {editState.panels.vibratoBox,
         {VibWaveformField},
         {VibRateScroll, VibDepthScroll, VibDelayScroll, VibRiseScroll, VibModDepthScroll,
          VibChAftertouchScroll, VibPolyAftertouchScroll}},
    };
    std::string view;
    for (const Shown& shown : panels) {
        for (int field : shown.fields)
            view += trimmed(fieldText(shown.panel, field)) + '|';
        for (int bar : shown.bars)
            view += std::to_string(scrollPosition(shown.panel, bar)) + '|';
    }
    return view;
}

// An open Envelope panel shows the block's four values.
void expectEnvelopeShowsBlock() {
    // The Envelope panel is opened on demand, so no window here means nothing to check, not a
    // failure.
    if (!editState.panels.adsrBox) return;
    // The four bytes from 29 on are kept 8 higher than shown: a byte of 8 reads "0", one of 15
    // reads "7". The text fields have consecutive IDs from AdsrValueText in the same order.
    for (int i = 0; i < AdsrParameterCount; ++i)
        EXPECT_EQ(std::to_string(timbreBlock.bytes[29 + i] - 8),
                  fieldText(editState.panels.adsrBox, AdsrValueText + i));
}

// A snapshot of what undo and redo must put back. The Envelope panel is not in it: expectSeen
// holds that one against the block as it then is.
struct Seen {
    std::string block, title, view, undoItem, redoItem;
    int timbreValid;
};

// The values are given by position. Five of the six are strings, so a changed order of the members
// would still compile and mix them up.
Seen seen() {
    return {blockText(),       mainTitle(),       panelView(),
            menuText(CmdUndo), menuText(CmdRedo), editState.timbreValid};
}

void expectSeen(const Seen& expected, const char* when) {
    const Seen now = seen();
    EXPECT_EQ(expected.block, now.block) << when;
    EXPECT_EQ(expected.title, now.title) << when;
    EXPECT_EQ(expected.view, now.view) << when;
    EXPECT_EQ(expected.undoItem, now.undoItem) << when;
    EXPECT_EQ(expected.redoItem, now.redoItem) << when;
    EXPECT_EQ(expected.timbreValid, now.timbreValid) << when;
    expectEnvelopeShowsBlock();
}

class EditCommands : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        writeLibrary("LIB.TMB", {{"ALPHA", 30}, {"BETA", 60}});
        // Tone files for card 0 and for the card in byte 24 of each part's demo timbre, so that
        // the Name/Tone panel has a tone to show for what the tests load or read.
        writeToneFile(0);
        for (int part = 1; part <= VirtualInstrument::PartCount; ++part)
            writeToneFile(VirtualInstrument::demoTimbre(part)[24]);
    }
    // Open LIB.TMB, load ALPHA, Auto-Send on for part 1, which is given ALPHA whole.
    std::vector<Step> alphaLoaded() {
        return {[] {
                    expectModal(chooseFile("LIB.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    expectModal(chooseTimbre(0));
                    command(CmdLoadTimbre);
                },
                [this] {
                    // Auto-Send tells later changes in single parameters, so part 1 must first
                    // hold ALPHA whole or it could not be expected to equal the block afterwards.
                    // forgetSent then drops this message from the counts.
                    autoSendOn();
                    sendTimbre(instrumentLink(), 1);
                    forgetSent();
                }};
    }
    // The instrument's part holds the block, told in single parameters only.
    void expectInstrumentFollowed(const char* when) {
        // sent() lists single parameter messages and receivedCount() counts messages of any kind,
        // so equal numbers mean that no whole timbre went out. After a load with Auto-Send they
        // are 12 and 13.
        EXPECT_EQ(sent().size(), receivedCount()) << when << ": only single parameters";
        if (editState.timbreValid != 1) return; // a cleared timbre is not sent
        const auto& part = sim_.instrument().part(editState.selectedPart);
        EXPECT_EQ(0, std::memcmp(part.data(), timbreBlock.bytes, TimbreSize)) << when;
    }
};

class EditSteps : public EditCommands, public ::testing::WithParamInterface<StepRow> {};

// Goes through change, undo by menu, redo by Ctrl+Y and undo by Ctrl+Z. The steps run inside
// runProgram at the end, so before and after are filled in by one step and read by later ones.
TEST_P(EditSteps, UndoAndRedoPutBackBlockPanelsTitleAndTheInstrument) {
    const StepRow& row = GetParam();
    Seen before, after;
    std::vector<Step> steps = alphaLoaded();
    steps.push_back([&before, &row] {
        before = seen();
        EXPECT_EQ("&Undo Load timbre\tCtrl+Z", before.undoItem);
        EXPECT_FALSE(IsMenuItemEnabled(editState.mainWindow, CmdRedo));
        row.change();
    });
    steps.push_back([&before, &after, &row, this] {
        after = seen();
        // Without a real change the undo checks that follow would pass whatever undo did.
        EXPECT_NE(before.block, after.block);
        EXPECT_EQ(std::string("&Undo ") + row.undoes + "\tCtrl+Z", after.undoItem);
        EXPECT_TRUE(IsMenuItemEnabled(editState.mainWindow, CmdUndo));
        // Some rows, such as Midi Read and Load timbre, send a whole timbre themselves; their
        // messages must not count as the undo's.
        forgetSent();
        command(CmdUndo);
    });
    steps.push_back([&before, &row, this] {
        Seen undone = before;
        undone.redoItem = std::string("&Redo ") + row.undoes + "\tCtrl+Y";
        expectSeen(undone, "undone");
        expectInstrumentFollowed("undone");
        forgetSent();
        typeText("y", ControlKey);
    });
    steps.push_back([&after, this] {
        // after was taken straight after the change, when nothing could be redone, so an equal
        // Redo item shows that the redo used up its step.
        expectSeen(after, "redone");
        expectInstrumentFollowed("redone");
        typeText("z", ControlKey);
    });
    steps.push_back([&before, &row] {
        EXPECT_EQ(before.block, blockText()) << "Ctrl+Z";
        EXPECT_EQ(std::string("&Redo ") + row.undoes + "\tCtrl+Y", menuText(CmdRedo));
    });
    runProgram(std::move(steps));
}

// The changes are functions because the panels they click exist only once the program runs;
// editState is read when the step is carried out, not when the table is built.
const StepRow StepRows[] = {
    {"LevelPlusButton", [] { click(GetDlgItem(editState.panels.levelBox, 203)); }, "Level change"},
    {"LevelTyped", [] { typeLevel("50"); }, "Level change"},
    {"PitchPlusButton", [] { click(GetDlgItem(editState.panels.pitchBox, 317)); },
     "Pitch Shift Fine change"},
    {"VibratoArrow",
     [] { clickScrollPart(editState.panels.vibratoBox, VibRateScroll, ScrollPart::DownArrow); },
     "Vib. Rate change"},
    // The whole drag is one step: its undo goes back to the loaded timbre.
    {"VibratoThumbDrag",
     [] {
         dragThumb(editState.panels.vibratoBox, VibRateScroll, {8, 16, 30});
     },
     "Vib. Rate change"},
    {"WaveformArrow",
     [] { clickScrollPart(editState.panels.vibratoBox, VibWaveformScroll, ScrollPart::UpArrow); },
     "Waveform change"},
    {"EnvelopeArrow",
     [] {
         click(editState.adsrButton);
         clickScrollPart(editState.panels.adsrBox, AdsrScroll, ScrollPart::UpArrow);
     },
     "Attack change"},
    {"NameCommitted",
     [] {
         typeInto(editState.panels.nameBox, NameTimbreField, "NEW NAME");
         pressKey(Key::Tab);
     },
     "Name change"},
    {"ToneArrow",
     [] { clickScrollPart(editState.panels.nameBox, NameToneScroll, ScrollPart::UpArrow); },
     "Tone nr change"},
    {"MidiRead",
     [] {
         expectModal(typePart("2"));
         command(CmdMidiRead);
     },
     "Midi Read"},
    {"LoadTimbre",
     [] {
         expectModal(chooseTimbre(1));
         command(CmdLoadTimbre);
     },
     "Load timbre"},
    {"ClearTimbre", [] { clearTimbre(IDOK); }, "Clear Timbre"},
    {"ImportSyx",
     [] {
         TimbreBlock block;
         const auto demo = VirtualInstrument::demoTimbre(3);
         std::memcpy(block.bytes, demo.data(), TimbreSize);
         std::string error;
         EXPECT_TRUE(writeBinaryFile("part.syx", partTimbreSyx(block, 1, 0x10, 0x2B), error));
         expectModal(typeAndOk(SyxFileField, "part.syx"));
         expectModal(closeBox());
         command(CmdImportSyx);
     },
     "Import .syx"},
};

INSTANTIATE_TEST_SUITE_P(Each, EditSteps, ::testing::ValuesIn(StepRows),
                         [](const auto& row) { return std::string(row.param.name); });

// Starts without a library, so Midi Read is the one step there is: undoing it must lead back to an
// empty block, no valid timbre and a greyed Undo.
TEST_F(EditCommands, NothingToUndoAtTheStartAndAfterUndoingAll) {
    runProgram({[] {
                    EXPECT_FALSE(IsMenuItemEnabled(editState.mainWindow, CmdUndo));
                    EXPECT_FALSE(IsMenuItemEnabled(editState.mainWindow, CmdRedo));
                    EXPECT_FALSE(IsMenuItemEnabled(editState.mainWindow, CmdCompare));
                    EXPECT_EQ("&Undo\tCtrl+Z", menuText(CmdUndo));
                    typeText("z", ControlKey); // greyed: nothing happens
                },
                [] {
                    EXPECT_EQ(0, editState.timbreValid);
                    expectModal(typePart("1"));
                    command(CmdMidiRead);
                },
                [] {
                    EXPECT_EQ("&Undo Midi Read\tCtrl+Z", menuText(CmdUndo));
                    EXPECT_TRUE(IsMenuItemEnabled(editState.mainWindow, CmdCompare));
                    command(CmdUndo);
                },
                [] {
                    EXPECT_FALSE(IsMenuItemEnabled(editState.mainWindow, CmdUndo));
                    EXPECT_EQ("&Redo Midi Read\tCtrl+Y", menuText(CmdRedo));
                    EXPECT_EQ(0, editState.timbreValid);
                    for (std::uint8_t byte : timbreBlock.bytes)
                        EXPECT_EQ(0, byte);
                    // A cleared-looking timbre gets empty panels, as Clear Timbre gives.
                    EXPECT_EQ("", fieldText(editState.panels.levelBox, LevelTimbreLevelField));
                }});
}

// The twelve parameters of the refresh as before, then the whole block once.
TEST_F(EditCommands, LoadAndMidiReadWithAutoSendEndWithTheWholeTimbre) {
    // Checks the messages since the last forgetSent: twelve single parameters from offset 26 to
    // 41, and as the very last message the whole block. Part 1 must then equal the block, also in
    // bytes that no single parameter covered.
    const auto expectTwelveThenWhole = [this](const char* what) {
        const auto& heard = sim_.instrument().receivedMessages();
        const std::vector<Sent> twelve = sent();
        ASSERT_EQ(12u, twelve.size()) << what;
        EXPECT_EQ(26, twelve.front().offset) << what;
        EXPECT_EQ(41, twelve.back().offset) << what;
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(WholeTimbreSize, heard.back().size()) << what;
        const auto& part = sim_.instrument().part(1);
        EXPECT_EQ(0, std::memcmp(part.data(), timbreBlock.bytes, TimbreSize)) << what;
    };
    runProgram({[] {
                    expectModal(chooseFile("LIB.TMB"));
                    command(CmdOpenLibrary);
                },
                [this] {
                    // Auto-Send goes on before the load here, unlike in alphaLoaded, because the
                    // load's own messages are what is checked.
                    autoSendOn();
                    expectModal(chooseTimbre(1));
                    command(CmdLoadTimbre);
                },
                [&, this] {
                    expectTwelveThenWhole("Load timbre");
                    EXPECT_EQ(13u, receivedCount()); // nothing else
                    forgetSent();
                    expectModal(typePart("1"));
                    command(CmdMidiRead);
                },
                [&, this] {
                    // The request, the twelve, the whole timbre.
                    EXPECT_EQ(14u, receivedCount());
                    expectTwelveThenWhole("Midi Read");
                }});
}

TEST_F(EditCommands, CompareSwitchesTheInstrumentBetweenBothTimbres) {
    std::string edited, original;
    std::vector<Step> steps = alphaLoaded();
    steps.push_back([&edited] {
        click(GetDlgItem(editState.panels.levelBox, 203)); // ALPHA's 30 becomes 31
        edited = blockText();
        typeText("k", ControlKey);
    });
    // The latest message as a copy; an empty one where nothing was heard, since back() of an empty
    // list is undefined. The caller tells a whole timbre by the length 60.
    const auto lastWhole = [this] {
        const auto& heard = sim_.instrument().receivedMessages();
        EXPECT_FALSE(heard.empty());
        return heard.empty() ? std::vector<std::uint8_t>{} : heard.back();
    };
    steps.push_back([&, this] {
        // Ctrl+K has brought back the loaded timbre: 30 in the block, the panel and the
        // instrument, while the edit with 31 is kept aside.
        EXPECT_EQ(30, timbreBlock.bytes[LevelOffset]);
        EXPECT_EQ(titleWith("LIB.TMB", "ALPHA") + ComparingMark, mainTitle());
        EXPECT_EQ(" 30", fieldText(editState.panels.levelBox, LevelTimbreLevelField));
        EXPECT_EQ(WholeTimbreSize, lastWhole().size());
        EXPECT_EQ(30, sim_.instrument().part(1)[LevelOffset]);
        original = blockText();
        command(CmdCompare);
    });
    steps.push_back([&, this] {
        EXPECT_EQ(edited, blockText());
        EXPECT_EQ(titleWith("LIB.TMB", "ALPHA"), mainTitle());
        EXPECT_EQ(WholeTimbreSize, lastWhole().size());
        EXPECT_EQ(31, sim_.instrument().part(1)[LevelOffset]);
        expectModal(closeBox());
        command(CmdShowDifferences);
    });
    steps.push_back([&] {
        EXPECT_EQ(std::vector<std::string>{"Level 30 -> 31"}, boxTexts());
        // Starts comparing again, so the next click works on the loaded 30 and gives 29; on the
        // edited 31 it would give 30.
        typeText("k", ControlKey);
    });
    // An edit while comparing ends it on the timbre shown, as one step.
    steps.push_back([] { click(GetDlgItem(editState.panels.levelBox, 201)); });
    steps.push_back([&] {
        EXPECT_EQ(29, timbreBlock.bytes[LevelOffset]);
        EXPECT_EQ(titleWith("LIB.TMB", "ALPHA"), mainTitle());
        EXPECT_EQ("&Undo Level change\tCtrl+Z", menuText(CmdUndo));
        // Undo leads to the edited timbre with 31, not to the 30 shown while comparing: the switch
        // to the other timbre and the click are taken back together.
        command(CmdUndo);
    });
    steps.push_back([&] { EXPECT_EQ(edited, blockText()); });
    runProgram(std::move(steps));
}

} // namespace
