// SPDX-License-Identifier: GPL-3.0-or-later
// The Patch menu on the simulated instrument: the rhythm set-up edit buffer read into a
// file and written back from it, the memory timbres' names the Patch window shows (kept
// with the user's settings, or the library read from the memory), and Where used for
// the edited timbre.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/backup_file.h"
#include "files/library_records.h"
#include "files/settings.h"
#include "midi/area_exchange.h"
#include "model/packed_timbre.h"
#include "model/packed_words.h"
#include "model/patch_fields.h"
#include "program/edit_state.h"
#include "resources/patch_layout.h"
#include "resources/resource_ids.h"
#include "support/recorded_boxes.h"
#include "ui/app/patch_commands.h"
#include "ui/command_fixture.h"
#include "ui/midi/instrument_link.h"

namespace {

using Names = std::vector<std::string>;

// The names of the instrument's memory timbres, as a record of each is named.
Names instrumentNames(const VirtualInstrument& instrument) {
    Names names;
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        PackedTimbre packed{};
        std::copy_n(instrument.memoryArea().begin() + slot * PackedTimbreSize, PackedTimbreSize,
                    packed.bytes);
        char name[LibraryNameSize];
        timbreOwnName(unpackTimbre(packed), name);
        names.push_back(name);
    }
    return names;
}

Names keptNames() {
    Settings settings;
    std::string error;
    EXPECT_TRUE(loadSettings(settingsPath(), settings, error)) << error;
    return settings.memoryNames;
}

// Part p plays memory timbre 10 p + 1 (value 10 p).
int partTimbre(int part) {
    return 10 * part;
}

class PatchCommands : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (int card = 0; card < 4; ++card)
            writeToneFile(card); // a timbre loaded shows its tone
        VirtualInstrument::BulkArea& edit = sim_.instrument().bulkArea(BulkKind::PatchEdit);
        PackedPatch patch{};
        std::copy_n(edit.begin(), PackedPatchSize, patch.nibbles);
        for (int part = 1; part <= PartAreaCount; ++part)
            setPatchPartValue(patch, part, PatchPartFields[0], partTimbre(part));
        std::copy_n(patch.nibbles, PackedPatchSize, edit.begin());
    }
    VirtualInstrument::BulkArea& rhythmEdit() {
        return sim_.instrument().bulkArea(BulkKind::RhythmEdit);
    }
    // Patch memory slot (0-based) with every part on memory timbre value timbre.
    void setPatchTimbres(int patch, const std::vector<int>& timbres) {
        VirtualInstrument::BulkArea& memory = sim_.instrument().bulkArea(BulkKind::PatchMemory);
        PackedPatch packed{};
        const auto at = memory.begin() + patch * PackedPatchSize;
        std::copy_n(at, PackedPatchSize, packed.nibbles);
        for (int part = 1; part <= PartAreaCount; ++part)
            setPatchPartValue(packed, part, PatchPartFields[0],
                              static_cast<unsigned>(timbres[static_cast<std::size_t>(part - 1)]));
        std::copy_n(packed.nibbles, PackedPatchSize, at);
    }
    // Opens the Patch window (the edit buffer read first when none is held) and gives
    // the names shown beside the six parts.
    static void showPatchWindow(Names& shown) {
        if (editedPatch.empty()) expectModal(closeBox()); // "Patch ... read."
        expectModal([&shown](HWND dialog) {
            shown.clear();
            for (int part = 1; part <= PartAreaCount; ++part)
                shown.push_back(itemText(dialog, PatchTimbreNameBase + part - 1));
            SendMessage(dialog, WM_COMMAND, OkButton, 0);
        });
        command(CmdEditPatch);
    }
    static Names namesOfParts(const Names& names) {
        Names shown;
        for (int part = 1; part <= PartAreaCount; ++part)
            shown.push_back(names[static_cast<std::size_t>(partTimbre(part))]);
        return shown;
    }
};

TEST_F(PatchCommands, TheRhythmEditBufferIsReadIntoAFileAndWrittenBackVerified) {
    const VirtualInstrument::BulkArea original = rhythmEdit();
    const BulkAreaInfo& info = bulkAreaInfo(BulkKind::RhythmEdit);
    runProgram({[] {
                    expectModal(typeAndOk(SyxFileField, "edit.syx"));
                    expectModal(closeBox());
                    command(CmdReadRhythmEdit);
                },
                [this, original] {
                    EXPECT_EQ(1u, receivedCount()); // one request
                    std::vector<std::uint8_t> edit;
                    ASSERT_TRUE(editBufferFromSyx(readFileBytes("edit.syx"), editState.modelId,
                                                  BulkKind::RhythmEdit, edit));
                    EXPECT_EQ(original, edit);
                    std::fill(rhythmEdit().begin(), rhythmEdit().end(), 0);
                    forgetSent();
                    expectModal(typeAndOk(SyxFileField, "edit.syx"));
                    expectModal(closeBox());
                    command(CmdWriteRhythmEdit);
                },
                [this, original, &info] {
                    EXPECT_EQ(original, rhythmEdit());
                    // The bytes at the instrument: the buffer's DT1s as the instrument's own dump
                    // cuts them, then one request to read it back.
                    const MidiBytes expected =
                        runMessages(instrumentLink(), info.first, original.data(), info.size);
                    MidiBytes heard;
                    const auto& messages = sim_.instrument().receivedMessages();
                    ASSERT_FALSE(messages.empty());
                    for (std::size_t i = 0; i + 1 < messages.size(); ++i)
                        heard.insert(heard.end(), messages[i].begin(), messages[i].end());
                    EXPECT_EQ(expected, heard);
                    EXPECT_EQ(0x11, messages.back()[4]); // RQ1
                    EXPECT_EQ("Rhythm set-up edit buffer written and verified.", boxTexts().back());
                    writeFileBytes("other.syx", Bytes{0xF0, 0x41, 0x10, 0x2B, 0x12, 0xF7});
                    forgetSent();
                    expectModal(typeAndOk(SyxFileField, "other.syx"));
                    expectModal(closeBox());
                    command(CmdWriteRhythmEdit);
                },
                [this] {
                    EXPECT_EQ(0u, receivedCount());
                    EXPECT_EQ("other.syx holds no whole rhythm set-up edit buffer.",
                              boxTexts().back());
                }});
}

// Names kept from an earlier run show until the memory is read; a read keeps the
// instrument's, and a library, however its records are named or ordered, never names them.
TEST_F(PatchCommands, ThePatchWindowNamesTimbresFromWhatIsKnownOfTheMemory) {
    Names earlier;
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        earlier.push_back("EARLIER " + std::to_string(slot + 1));
    Settings settings;
    settings.memoryNames = earlier;
    std::string error;
    ASSERT_TRUE(saveSettings(settingsPath(), settings, error)) << error;
    writeLibrary("DEMO.TMB", {{"DEMO", 90}});
    const Names instrument = instrumentNames(sim_.instrument());
    Names shown;
    runProgram({[&] { showPatchWindow(shown); },
                [&] {
                    EXPECT_EQ(namesOfParts(earlier), shown);
                    expectModal(typeAndOk(NewLibNameField, "memory"));
                    command(CmdReadMemory);
                },
                [&] {
                    EXPECT_EQ(instrument, keptNames());
                    // As a rename of the record would: the memory's timbre keeps its name.
                    copyText(editState.libraryIndex[partTimbre(1)], LibraryNameSize, "MINE");
                    showPatchWindow(shown);
                },
                [&] {
                    EXPECT_EQ(namesOfParts(instrument), shown);
                    expectModal(chooseFile("DEMO.TMB"));
                    command(CmdOpenLibrary);
                },
                [&] { showPatchWindow(shown); },
                [&] { EXPECT_EQ(namesOfParts(instrument), shown); }});
}

// The Patch menu's whole-instrument backup and the Instrument menu's memory backup both
// read all 128 timbres: their names are kept.
TEST_F(PatchCommands, ABackupKeepsTheMemoryNames) {
    for (const int backup : {CmdBackUpInstrument, CmdBackupMemory}) {
        SCOPED_TRACE(backup);
        PanelTest::TearDown(); // each backup from a fresh start
        PanelTest::SetUp();
        std::filesystem::remove_all(directory_.path() + "/config");
        const Names instrument = instrumentNames(sim_.instrument());
        runProgram({[backup] {
                        expectModal(typeAndOk(SyxFileField, "all.syx"));
                        expectModal(closeBox());
                        command(backup);
                    },
                    [&] { EXPECT_EQ(instrument, keptNames()); }});
        std::filesystem::remove("all.syx");
    }
}

TEST_F(PatchCommands, WhereUsedTakesTheEditedTimbresSlotWhenItIsKnown) {
    for (int patch = 0; patch < PatchCount; ++patch)
        setPatchTimbres(patch, {0, 0, 0, 0, 0, 0});
    setPatchTimbres(2, {0, 36, 0, 0, 0, 0});
    setPatchTimbres(9, {36, 0, 0, 0, 36, 0});
    writeLibrary("DEMO.TMB", {{"DEMO", 90}});
    const std::string name = instrumentNames(sim_.instrument())[36];
    const auto playedBy = [&name](const std::string& text) {
        EXPECT_EQ(0u, text.find("Memory timbre 37 (" + name + ") is played by:\nPatch 3 ")) << text;
        EXPECT_NE(std::string::npos, text.find("(part 2)\nPatch 10 ")) << text;
        EXPECT_EQ(text.size() - 12, text.find("(parts 1, 5)")) << text;
        EXPECT_EQ(2, std::count(text.begin(), text.end(), '\n')) << text;
    };
    runProgram({[] {
                    expectModal(typeAndOk(NewLibNameField, "memory"));
                    command(CmdReadMemory);
                },
                [] {
                    expectModal(chooseTimbre(36));
                    command(CmdLoadTimbre);
                },
                [] {
                    expectModal(closeBox()); // no question: the memory holds its sound at 37
                    command(CmdWhereUsed);
                },
                [&] {
                    playedBy(boxTexts().back());
                    expectModal(chooseFile("DEMO.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    expectModal(chooseTimbre(0));
                    command(CmdLoadTimbre);
                },
                [] {
                    expectModal(typeAndOk(SlotField, "37")); // asked: no slot holds its sound
                    expectModal(closeBox());
                    command(CmdWhereUsed);
                },
                [&] { playedBy(boxTexts().back()); }});
}

// A patch's name as the questions show it.
std::string patchNameAt(const VirtualInstrument::BulkArea& area, int slot) {
    char name[PatchNameLength + 1];
    packedName(&area[static_cast<std::size_t>(slot * PackedPatchSize)], PatchNameLength, name);
    std::string text = name;
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Every question before a write names what is there and what comes in its place, and
// how many slots of which file; each is answered Cancel here, and nothing is written.
TEST_F(PatchCommands, QuestionsNameWhatTheyReplace) {
    const VirtualInstrument::BulkArea memory = sim_.instrument().bulkArea(BulkKind::PatchMemory);
    const std::string edited =
        patchNameAt(sim_.instrument().bulkArea(BulkKind::PatchEdit), 0); // read first
    runProgram({[] {
                    expectModal(closeBox());
                    command(CmdReadPatch);
                },
                [] {
                    expectModal(typeAndOk(SlotField, "5"));
                    expectModal(answerBox(IDCANCEL));
                    command(CmdWritePatchToMemory);
                },
                [] {
                    expectModal(typeAndOk(SyxFileField, "lib.syx"));
                    expectModal(typeAndOk(SlotField, "7"));
                    command(CmdSavePatch); // a new file: nothing to ask
                },
                [] {
                    expectModal(typeAndOk(SyxFileField, "lib.syx"));
                    expectModal(typeAndOk(SlotField, "7"));
                    expectModal(answerBox(IDCANCEL));
                    command(CmdSavePatch);
                },
                [] {
                    expectModal(typeAndOk(SyxFileField, "lib.syx"));
                    expectModal(answerBox(IDCANCEL));
                    command(CmdWritePatchLibrary);
                },
                [] {
                    expectModal(typeAndOk(SyxFileField, "lib.syx"));
                    expectModal(answerBox(IDCANCEL));
                    command(CmdExportPatchSyx);
                },
                [&] {
                    EXPECT_EQ(memory, sim_.instrument().bulkArea(BulkKind::PatchMemory));
                    const std::vector<std::string> texts = boxTexts();
                    ASSERT_EQ(5u, texts.size()) << ::testing::PrintToString(texts);
                    EXPECT_EQ("Overwrite patch 5, " + patchNameAt(memory, 4) + ", with " + edited +
                                  "?",
                              texts[1]);
                    EXPECT_EQ("Replace patch 7, " + edited + ", of lib.syx with " + edited + "?",
                              texts[2]);
                    EXPECT_EQ("Write 1 patch of lib.syx to its slot?", texts[3]);
                    EXPECT_EQ("Replace lib.syx?", texts[4]);
                }});
}

} // namespace
