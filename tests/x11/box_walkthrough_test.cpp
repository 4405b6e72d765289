// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes the other walkthroughs do not open, under a real X server, by mouse alone and
// by keyboard alone, each with the longest text the program makes for it: the restore
// summaries of an instrument that takes no write, Show differences of a timbre changed in
// every parameter, Where used by every patch, and what each Cancel of a long exchange
// says. waitForBox checks each to show its whole text inside the screen; each is checked
// here to say what it must.
#include <algorithm>
#include <filesystem>

#include "model/instrument_areas.h"
#include "model/packed_timbre.h"
#include "model/patch_fields.h"
#include "ports/sim/virtual_instrument.h"
#include "resources/resource_ids.h"
#include "support/roland_bytes.h"
#include "x11/box_walk.h"

namespace {

// The memory restored, then the whole instrument, each from a backup whose every slot
// differs from what the instrument keeps: every slot is named as not taken.
TEST_P(BoxWalk, RestoresToAnInstrumentThatTakesNoWriteNameEverySlot) {
    ASSERT_NO_FATAL_FAILURE(startWith({}, {"--ignore-writes"}));
    const std::vector<XWindowInfo> before = session.otherWindows();
    {
        SCOPED_TRACE("Restore memory from .syx: the question, then 128 slots not taken");
        answerFilePrompt(CmdBackupMemory, "memory.syx");
        EXPECT_EQ("The 128 memory timbres are backed up in memory.syx.",
                  boxAfterExchange("Instrument"));
        const Bytes turned = turnedEveryDataByte(readFileBytes(session.file("memory.syx")));
        // The instrument's own answers: two timbres a message.
        ASSERT_EQ(static_cast<std::size_t>(MemorySlots / 2), messagesOf(turned).size());
        writeFileBytes(session.file("turned.syx"), turned);
        answerFilePrompt(CmdRestoreMemory, "turned.syx");
        const std::string question = answeredBox(before, "Warning", true);
        EXPECT_NE(std::string::npos,
                  question.find(
                      "\nWrite 128 memory timbres of turned.syx to the instrument as they are?"))
            << question;
        EXPECT_EQ(notTakenSlots(MemorySlots), boxAfterExchange("Error"));
    }
    {
        SCOPED_TRACE("Restore the whole instrument: the question, then every slot read back");
        answerFilePrompt(CmdBackUpInstrument, "all.syx");
        const std::string summary = boxAfterExchange("Patch");
        EXPECT_TRUE(startsWith(summary, "Backed up into all.syx.\n")) << summary;
        writeFileBytes(session.file("allturned.syx"),
                       turnedEveryDataByte(readFileBytes(session.file("all.syx"))));
        answerFilePrompt(CmdRestoreInstrument, "allturned.syx");
        const std::string question = answeredBox(before, "Warning", true);
        EXPECT_NE(std::string::npos, question.find("\nRestore " + std::to_string(InstrumentSlots) +
                                                   " slots of allturned.syx to the instrument?"))
            << question;
        const std::string report = boxAfterExchange("Patch");
        EXPECT_TRUE(startsWith(report, "Read back otherwise than written:\n")) << report;
        EXPECT_EQ(1 + InstrumentSlots, lineCount(report)) << report;
    }
}

TEST_P(BoxWalk, EveryParameterChangedAndTheLibraryErrors) {
    ASSERT_NO_FATAL_FAILURE(startWith({}));
    TimbreBlock high = everyByteSet();
    high.bytes[TimbreSize - 1] = 0x80; // beyond 7 bits
    std::vector<LibraryEntry> records{entry("EVERY", everyByteSet()), entry("HIGH", high)};
    while (records.size() < static_cast<std::size_t>(LibraryCapacity))
        records.push_back(entry("FILL", everyByteSet()));
    std::string error;
    // The chooser's first line: the name sorts before DEMO.TMB.
    ASSERT_TRUE(writeNewLibrary(session.file("ALL.TMB"), records, error)) << error;
    std::vector<XWindowInfo> before = session.otherWindows();
    {
        SCOPED_TRACE("Open library of a record beyond the fields: said once, opened");
        const Shown dialog = chooseDialog(CmdOpenLibrary, "OPENFILEBOX");
        const std::vector<XWindowInfo> withDialog = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(chooseLine(dialog, OpenFileFileList, 0, "space Return", 1));
        EXPECT_EQ("This file does not look like a timbre library.",
                  answeredBox(withDialog, "Error"));
        expectGone(dialog.window, "OPENFILEBOX");
        EXPECT_TRUE(session.waitForTitle(std::string(ProgramTitle) + "ALL.TMB: "))
            << session.mainTitle();
    }
    {
        SCOPED_TRACE("Save As into a library of 160 records: full");
        const Shown save = chooseDialog(CmdSaveAs, "SAVETIMBRE");
        answerPrompt(save, "more");
        EXPECT_EQ("LIBRARY FULL! Open another library.", answeredBox(before, "Error"));
    }
    {
        SCOPED_TRACE("A timbre holding a byte of 128: Midi Send, Write timbre, Export library");
        ASSERT_NO_FATAL_FAILURE(loadLine(1, "Down Return"));
        ASSERT_NO_FATAL_FAILURE(choose(CmdMidiSend));
        answerPart(before, 1);
        EXPECT_EQ("Timbre holds bytes of 128 or more. Not sent.", answeredBox(before, "Error"));
        answerPrompt(CmdWriteTimbreToMemory, "SLOTBOX", "1");
        const std::string written = answeredBox(before, "Error");
        EXPECT_TRUE(startsWith(written, "The edited timbre: ")) << written;
        answerFilePrompt(CmdExportLibrarySyx, "all.syx");
        const std::string exported = answeredBox(before, "Error");
        EXPECT_NE(std::string::npos, exported.find("2")) << exported;
        EXPECT_NE(std::string::npos, exported.find("Nothing was done.")) << exported;
        EXPECT_FALSE(fileExists(session.file("all.syx")));
    }
    {
        SCOPED_TRACE("Clear Timbre after a timbre of no zero byte: every parameter differs");
        ASSERT_NO_FATAL_FAILURE(loadLine(0, "Return"));
        ASSERT_NO_FATAL_FAILURE(choose(CmdClearTimbre));
        answeredBox(before, "Warning", true);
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
        const std::string differences = answeredBox(before, "Show differences");
        EXPECT_EQ(parameterCount(), lineCount(differences)) << differences;
    }
}

// Every patch playing memory timbre 128 on all six parts, sent as a whole-instrument
// restore: Where used names all 64.
TEST_P(BoxWalk, WhereUsedByEveryPatch) {
    ASSERT_NO_FATAL_FAILURE(startWith({}));
    const std::vector<XWindowInfo> before = session.otherWindows();
    const VirtualInstrument demo;
    const auto& area = demo.bulkArea(BulkKind::PatchMemory);
    Bytes patches(area.begin(), area.end());
    for (int patch = 0; patch < PatchCount; ++patch) {
        PackedPatch packed{};
        std::copy_n(patches.begin() + patch * PackedPatchSize, PackedPatchSize, packed.nibbles);
        for (int part = 1; part <= PartAreaCount; ++part)
            setPatchPartValue(packed, part, PatchPartFields[0], MemorySlots - 1);
        setPatchName(packed, "WWWWWWWWWWWW");
        std::copy_n(packed.nibbles, PackedPatchSize, patches.begin() + patch * PackedPatchSize);
    }
    writeFileBytes(session.file("patches.syx"), dataSets({0x03, 0x00, 0x00}, patches));
    answerFilePrompt(CmdRestoreInstrument, "patches.syx");
    const std::string question = answeredBox(before, "Warning", true);
    EXPECT_NE(std::string::npos, question.find("\nRestore 64 slots of patches.syx")) << question;
    EXPECT_EQ("64 slots written and verified.", boxAfterExchange("Patch"));

    answerPrompt(CmdWhereUsed, "USEDSLOTBOX", "128");
    const std::string used = boxAfterExchange("Patch");
    EXPECT_TRUE(startsWith(used, "Memory timbre 128 is played by:\nPatch 1  WWWWWWWWWWWW  (parts "
                                 "1, 2, 3, 4, 5, 6)\n"))
        << used;
    EXPECT_EQ(1 + PatchCount, lineCount(used)) << used;
    answerPrompt(CmdWhereUsed, "USEDSLOTBOX", "1"); // the patches read are kept
    EXPECT_EQ("No patch plays memory timbre 1.", answeredBox(before, "Patch"));
}

// Cancel in the progress window of each long exchange: a box says what was done.
TEST_P(BoxWalk, CancelledExchanges) {
    ASSERT_NO_FATAL_FAILURE(startWith({}));
    Bytes memory;
    for (int slot = 0; slot < MemorySlots; ++slot) {
        const PackedTimbre timbre = VirtualInstrument::demoMemoryTimbre(slot);
        memory.insert(memory.end(), timbre.bytes, timbre.bytes + PackedTimbreSize);
    }
    writeFileBytes(session.file("memory.syx"), dataSets(memoryAddress(0), memory, 64));
    const VirtualInstrument demo;
    const auto& patches = demo.bulkArea(BulkKind::PatchMemory);
    writeFileBytes(session.file("patches.syx"),
                   dataSets({0x03, 0x00, 0x00}, Bytes(patches.begin(), patches.end())));
    ASSERT_NO_FATAL_FAILURE(openLibrary("DEMO.TMB"));
    const std::vector<XWindowInfo> before = session.otherWindows();
    struct Case {
        const char* what;
        int command;
        const char* file; // the .syx prompt's answer, if it asks
        bool asks;        // a question before the exchange
        const char* title;
        const char* text; // how the box's text starts
        int window = 0;   // the progress window cancelled: 1, the second (verifying)
    };
    const Case cases[] = {
        {"Back up memory to .syx", CmdBackupMemory, "backup.syx", false, "Instrument",
         "Reading cancelled. Nothing was done."},
        {"Compare library with instrument", CmdCompareLibrary, nullptr, false, "Instrument",
         "Reading cancelled. Nothing was done."},
        {"Back up the whole instrument", CmdBackUpInstrument, "all.syx", false, "Patch",
         "Backup cancelled. No file was made."},
        {"Write library to memory", CmdWriteLibraryToMemory, nullptr, true, "Instrument",
         "Writing cancelled after timbre "},
        {"Restore memory from .syx", CmdRestoreMemory, "memory.syx", true, "Instrument",
         "Restoring cancelled after timbre "},
        {"Restore the whole instrument", CmdRestoreInstrument, "patches.syx", true, "Patch",
         "Writing cancelled after "},
        {"Write library to memory, while verifying", CmdWriteLibraryToMemory, nullptr, true,
         "Instrument", "Verifying cancelled. The data were written.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.file)
            answerFilePrompt(c.command, c.file);
        else
            ASSERT_NO_FATAL_FAILURE(choose(c.command));
        // Write library to memory reads the patches before it asks.
        if (c.asks) boxAfterExchange("Warning", Exchange, true);
        for (int window = 0; window < c.window; ++window) {
            XWindowInfo writing;
            ASSERT_TRUE(session.waitForNewWindow(before, writing)) << "no progress window";
            EXPECT_TRUE(waitUntil([&] { return !session.isShown(writing.id); }, Exchange))
                << "the progress window stays";
        }
        const Shown progress = waitForDialog("PROGRESSBOX", before);
        const std::vector<XWindowInfo> withProgress = session.otherWindows();
        use(progress, CancelButton, "Escape");
        const std::string text = answeredBox(withProgress, c.title);
        EXPECT_TRUE(startsWith(text, c.text)) << text;
        expectGone(progress.window, "the progress window");
    }
    EXPECT_FALSE(fileExists(session.file("backup.syx")));
    EXPECT_FALSE(fileExists(session.file("all.syx")));
}

} // namespace
