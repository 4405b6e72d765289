// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes the other walkthroughs do not open, under a real X server, by mouse alone and
// by keyboard alone, each with the longest text the program makes for it: the restore
// summaries of an instrument that takes no write, Show differences of a timbre changed in
// every parameter, the .syx summaries of every kind of message skipped, and the error
// boxes of bad files, bad IDs, a full library and a silent instrument. waitForBox checks
// each to show its whole text inside the screen; each is checked here to say what it must.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "files/library_records.h"
#include "model/instrument_areas.h"
#include "model/packed_timbre.h"
#include "model/parameter_names.h"
#include "model/patch_fields.h"
#include "model/timbre_block.h"
#include "ports/sim/virtual_instrument.h"
#include "resources/resource_ids.h"
#include "support/drawn_boxes.h"
#include "support/roland_bytes.h"
#include "x11/program_walk.h"

namespace {

constexpr milliseconds Exchange{120000}; // a whole-instrument write and its read back
constexpr int MemorySlots = 128, InstrumentSlots = 197;

// Every data byte of each DT1 with its lowest bit turned, its checksum made anew: a
// backup that differs from the instrument's memory in every slot.
Bytes turnedEveryDataByte(const Bytes& syx) {
    Bytes turned;
    for (Message message : messagesOf(syx)) {
        if (message.size() > 10 && message[4] == 0x12) {
            unsigned sum = 0;
            for (std::size_t i = 5; i + 2 < message.size(); ++i) {
                if (i >= 8) message[i] ^= 0x01;
                sum += message[i];
            }
            message[message.size() - 2] = static_cast<std::uint8_t>((0u - sum) & 0x7F);
        }
        turned.insert(turned.end(), message.begin(), message.end());
    }
    return turned;
}

long lineCount(const std::string& text) {
    return 1 + std::count(text.begin(), text.end(), '\n');
}

bool startsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// "Slots 1, 2, ... 127 and 128 did not take the data."
std::string notTakenSlots(int count) {
    std::string text = "Slots ";
    for (int slot = 1; slot <= count; ++slot)
        text += (slot == 1 ? "" : slot == count ? " and " : ", ") + std::to_string(slot);
    return text + " did not take the data.";
}

// A part's whole timbre as a DT1 (the first count bytes of it): part 1's area is 10 10 00.
Bytes partTimbreSyx(const TimbreBlock& block, int part = 1, int count = TimbreSize) {
    return rolandExclusive(0x12, {0x10, static_cast<std::uint8_t>(0x10 + part - 1), 0x00},
                           Bytes(block.bytes, block.bytes + count));
}

// Each byte at the top of its range, the name of twelve W's, tone card 3 (the last the
// demo has a file of): no byte is zero, so that Clear Timbre changes every parameter.
TimbreBlock everyByteSet() {
    TimbreBlock block{};
    for (int offset = 0; offset < TimbreSize; ++offset)
        block.bytes[offset] = std::max<std::uint8_t>(1, ParameterTable[offset].max);
    for (int i = 0; i < TimbreNameLength; ++i) {
        block.bytes[2 * i] = 'W' & 0x0F;
        block.bytes[2 * i + 1] = 'W' >> 4;
    }
    block.bytes[2 * TimbreNameLength] = 3;
    return block;
}

int parameterCount() {
    int count = 0;
    for (int offset = 0; offset < TimbreSize; offset = parameterEnd(offset))
        ++count;
    return count;
}

LibraryEntry entry(const char* name, const TimbreBlock& block) {
    LibraryEntry made{};
    std::snprintf(made.name, sizeof made.name, "%s", name);
    made.block = block;
    return made;
}

class BoxWalk : public ProgramWalk {
  protected:
    // The box that ends an exchange, answered OK: once its progress windows are gone, or
    // over the progress window when the exchange itself reports.
    std::string boxAfterExchange(const std::string& title, milliseconds bound = Exchange) {
        const std::size_t drawn = readDrawnBoxes(session.boxLog()).size();
        std::vector<XWindowInfo> others;
        EXPECT_TRUE(waitUntil(
            [&] {
                if (readDrawnBoxes(session.boxLog()).size() <= drawn) return false;
                others = session.otherWindows();
                return std::count_if(others.begin(), others.end(),
                                     [&](const XWindowInfo& w) { return w.title == title; }) == 1;
            },
            bound))
            << "no box " << title << " after the exchange";
        std::erase_if(others, [&](const XWindowInfo& w) { return w.title == title; });
        answerBox(waitForBox(others, title), true, false);
        return lastBoxText();
    }

    // A box that comes at once, answered OK (the questions: OK or Cancel); its text.
    std::string answeredBox(const std::vector<XWindowInfo>& before, const std::string& title,
                            bool question = false, bool ok = true) {
        answerBox(waitForBox(before, title), ok, question);
        return lastBoxText();
    }

    // Options > Configure: the model ID's field given text, then OK.
    void configureModel(const std::string& model) {
        const Shown config = chooseDialog(CmdConfigure, "CONFIG");
        fill(config, ConfigModelField, "", model);
        use(config, OkButton, "Return");
        expectGone(config.window, "CONFIG");
    }

    void loadLine(int line, const std::string& keys) {
        const Shown dialog = chooseDialog(CmdLoadTimbre, "TIMBREBOX");
        ASSERT_NO_FATAL_FAILURE(chooseLine(dialog, TimbreBoxList, line, keys, line + 1));
        expectGone(dialog.window, "TIMBREBOX");
    }
};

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
        ASSERT_EQ(static_cast<std::size_t>(MemorySlots), messagesOf(turned).size());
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
        SCOPED_TRACE("Restore the whole instrument: the question, then 197 slots read back");
        answerFilePrompt(CmdBackUpInstrument, "all.syx");
        const std::string summary = boxAfterExchange("Patch");
        EXPECT_TRUE(startsWith(summary, "Backed up into all.syx.\n")) << summary;
        writeFileBytes(session.file("allturned.syx"),
                       turnedEveryDataByte(readFileBytes(session.file("all.syx"))));
        answerFilePrompt(CmdRestoreInstrument, "allturned.syx");
        const std::string question = answeredBox(before, "Warning", true);
        EXPECT_NE(std::string::npos,
                  question.find("\nRestore 197 slots of allturned.syx to the instrument?"))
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

// Files that are not what the command takes, and IDs no message may carry.
TEST_P(BoxWalk, FilesAndIdentifiersRefused) {
    ASSERT_NO_FATAL_FAILURE(startWith({}));
    const std::vector<XWindowInfo> before = session.otherWindows();
    TimbreBlock part{};
    std::copy_n(everyByteSet().bytes, TimbreSize, part.bytes);
    const Bytes partSyx = partTimbreSyx(part);
    writeFileBytes(session.file("part.syx"), partSyx);
    {
        SCOPED_TRACE("Import .syx of every kind of message skipped: the longest summary");
        Bytes mixed = partSyx;
        TimbreBlock beyond = part;
        beyond.bytes[2 * TimbreNameLength] = 0x7F; // a tone card no field takes
        const Bytes skipped[] = {
            rolandExclusive(0x12, {0x10, 0x11, 0x00}, Bytes(part.bytes, part.bytes + TimbreSize),
                            0x10, 0x2B, 0x43), // another maker
            [&] {
                Bytes bad = partSyx;
                bad[bad.size() - 2] ^= 0x01;
                return bad;
            }(),                                                     // a bad checksum
            rolandExclusive(0x11, {0x10, 0x10, 0x00}, {0, 0, 0x32}), // no timbre data
            partTimbreSyx(part, 3, 20),                              // an incomplete timbre
            partTimbreSyx(beyond, 2),                                // a timbre refused
            Bytes(partSyx.begin(), partSyx.begin() + 30),            // cut off at the end
        };
        for (const Bytes& message : skipped)
            mixed.insert(mixed.end(), message.begin(), message.end());
        writeFileBytes(session.file("mixed.syx"), mixed);
        answerFilePrompt(CmdImportSyx, "mixed.syx");
        const std::string summary = answeredBox(before, "Import .syx");
        // "1 part timbre", or "timbres" as before counts were made singular.
        EXPECT_TRUE(startsWith(summary, "6 messages: 0 memory timbres, 1 part timbre")) << summary;
        EXPECT_EQ(7, lineCount(summary)) << summary; // a line for each kind skipped
    }
    struct FileCase {
        const char* what;
        int command;
        const char* file;
        const char* title;
        const char* textStart;
    };
    const FileCase fileCases[] = {
        {"Import .syx of no file", CmdImportSyx, "none.syx", "Error",
         "Cannot read or write the .syx file!"},
        {"Restore memory from a part's timbre", CmdRestoreMemory, "part.syx", "Instrument",
         "1 message"},
        {"Restore the whole instrument from a part's timbre", CmdRestoreInstrument, "part.syx",
         "Patch", "part.syx holds nothing to restore.\n"},
    };
    for (const FileCase& c : fileCases) {
        SCOPED_TRACE(c.what);
        answerFilePrompt(c.command, c.file);
        const std::string text = answeredBox(before, c.title);
        EXPECT_TRUE(startsWith(text, c.textStart)) << text;
    }
    {
        SCOPED_TRACE("Read memory to library under the demo library's name: it exists");
        answerPrompt(CmdReadMemory, "NEWLIB", "demo");
        EXPECT_EQ("File already exists!", answeredBox(before, "Error"));
    }
    {
        SCOPED_TRACE("Write library to memory from a new, empty library");
        answerPrompt(CmdNewLibrary, "NEWLIB", "empty");
        ASSERT_NO_FATAL_FAILURE(choose(CmdWriteLibraryToMemory));
        EXPECT_EQ("The library holds no timbre.", answeredBox(before, "Instrument"));
    }
    {
        SCOPED_TRACE("Model ID -1: Midi Read and Export timbre as .syx refused");
        const std::string ids =
            "Model ID must be 0-127, device ID 1-128. Set them in Options > Configure.";
        ASSERT_NO_FATAL_FAILURE(configureModel("-1"));
        const std::size_t from = heardCount();
        ASSERT_NO_FATAL_FAILURE(choose(CmdMidiRead));
        answerPart(before, 1);
        EXPECT_EQ(ids, answeredBox(before, "Error"));
        ASSERT_NO_FATAL_FAILURE(choose(CmdExportTimbreSyx));
        EXPECT_EQ(ids, answeredBox(before, "Error"));
        heardSince(from, 0);
    }
    {
        SCOPED_TRACE("Options > Configure with krv.cfg gone: error 12 over the dialog");
        ASSERT_EQ(0, std::remove(session.file("krv.cfg").c_str()));
        const Shown config = chooseDialog(CmdConfigure, "CONFIG");
        fill(config, ConfigModelField, "", "43");
        const std::vector<XWindowInfo> withConfig = session.otherWindows();
        use(config, OkButton, "Return");
        EXPECT_EQ("Problems on .cfg file. Application will not run properly!",
                  answeredBox(withConfig, "Error"));
        expectGone(config.window, "CONFIG");
    }
}

// Every exchange with an instrument that answers nothing ends in a box that says so.
TEST_P(BoxWalk, ASilentInstrument) {
    ASSERT_NO_FATAL_FAILURE(startWith({}, {"--silent"}));
    const std::vector<XWindowInfo> before = session.otherWindows();
    const std::string silent = "MPU not responding. Verify configuration. 43 17";
    {
        SCOPED_TRACE("Midi Read of part 1");
        ASSERT_NO_FATAL_FAILURE(choose(CmdMidiRead));
        answerPart(before, 1);
        EXPECT_EQ(silent, boxAfterExchange("Error"));
    }
    {
        SCOPED_TRACE("Read memory to library");
        answerPrompt(CmdReadMemory, "NEWLIB", "never");
        EXPECT_EQ(silent, boxAfterExchange("Error"));
        EXPECT_FALSE(fileExists(session.file("NEVER.TMB")));
    }
    {
        SCOPED_TRACE("Find instrument: no answer on any device ID");
        ASSERT_NO_FATAL_FAILURE(choose(CmdFindInstrument));
        EXPECT_EQ("No instrument answered on device IDs 17 to 32.", boxAfterExchange("Instrument"));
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
    EXPECT_TRUE(startsWith(used, "Memory timbre 128 is played by:\nPatch 1  WWWWWWWWWWWW  (part "
                                 "1, 2, 3, 4, 5, 6)\n"))
        << used;
    EXPECT_EQ(1 + PatchCount, lineCount(used)) << used;
}

// The library chooser lists only what is there: a file gone before OK, and a name longer
// than the program keeps, each said over the chooser, which stays.
TEST_P(BoxWalk, TheLibraryChoosersBoxes) {
    ASSERT_NO_FATAL_FAILURE(startWith({}));
    std::string error;
    const std::vector<LibraryEntry> one{entry("ONE", everyByteSet())};
    const std::string longName(75, 'A'); // with .TMB the most the chooser's field holds
    struct Case {
        const char* what;
        std::string file;
        bool removed;
        std::string text;
    };
    const Case cases[] = {
        {"a file gone before OK", "ALL.TMB", true, "File not found: ALL.TMB"},
        {"a name of 79 characters", longName + ".TMB", false,
         "File name too long: " + longName + ".TMB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeNewLibrary(session.file(c.file), one, error)) << error;
        const Shown dialog = chooseDialog(CmdOpenLibrary, "OPENFILEBOX");
        if (c.removed) std::filesystem::remove(session.file(c.file));
        const std::vector<XWindowInfo> withDialog = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(chooseLine(dialog, OpenFileFileList, 0, "space Return", 1));
        EXPECT_EQ(c.text, answeredBox(withDialog, "Korva"));
        EXPECT_TRUE(session.isShown(dialog.window.id)) << "the chooser closed";
        use(dialog, CancelButton, "Escape");
        expectGone(dialog.window, "OPENFILEBOX");
        std::filesystem::remove(session.file(c.file));
    }
    {
        SCOPED_TRACE("Save As, whose sort keeps a backup where a folder is: write error");
        std::filesystem::create_directory(session.file("DEMO.BAK"));
        ASSERT_NO_FATAL_FAILURE(openLibrary("DEMO.TMB"));
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerPrompt(CmdSaveAs, "SAVETIMBRE", "another");
        EXPECT_EQ("WRITE ERROR! Disk full or file read-only.", answeredBox(before, "Error"));
    }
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
        if (c.asks) answeredBox(before, "Warning", true);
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

// A box before the program runs: a port given that is not there (the program ends), a
// remembered port gone (the built-in instrument is taken), krv.cfg gone.
TEST_P(BoxWalk, BoxesAtTheStart) {
    std::string error;
    ASSERT_TRUE(session.prepare(error)) << error;
    const std::string gone = "raw:" + session.file("gone/port");
    const std::string settings = session.file("config/korva/korva.conf");
    const Bytes config = readFileBytes(session.file("krv.cfg"));
    struct Case {
        const char* what;
        std::vector<std::string> extra;
        bool port; // korva's own --midi given first
        bool runs; // and then the program runs on
        std::string text;
    };
    const Case cases[] = {
        {"--midi of a port that is not there",
         {"--midi", gone},
         true,
         false,
         "cannot open the MIDI device " + session.file("gone/port")},
        {"a remembered port that is gone", {}, false, true, "MIDI port " + gone},
        {"krv.cfg gone",
         {},
         true,
         true,
         "Problems on .cfg file. Application will not run properly!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(settings);
        writeFileBytes(session.file("krv.cfg"), config);
        if (!c.port) {
            std::filesystem::create_directories(session.file("config/korva"));
            const std::string line = "midi = " + gone + "\n";
            writeFileBytes(settings, Bytes(line.begin(), line.end()));
        }
        if (c.runs && c.port) std::filesystem::remove(session.file("krv.cfg"));
        ASSERT_TRUE(session.launchProgram(error, c.extra, c.port)) << error;
        std::vector<XWindowInfo> others;
        ASSERT_TRUE(waitUntil([&] {
            others = x().managedWindows();
            return std::any_of(others.begin(), others.end(),
                               [](const XWindowInfo& w) { return w.title == "Error"; });
        })) << "no box";
        std::erase_if(others, [](const XWindowInfo& w) { return w.title == "Error"; });
        const std::string text = answeredBox(others, "Error");
        EXPECT_NE(std::string::npos, text.find(c.text)) << text;
        if (!c.runs) {
            EXPECT_TRUE(waitUntil([&] { return !session.programRunning(); })) << "it runs on";
            continue;
        }
        ASSERT_TRUE(session.waitForMainWindow(error)) << error;
        const Shown about = waitForDialog("PRESENTATION", {});
        use(about, OkButton, "Return");
        expectGone(about.window, "the About box");
        session.stopProgram();
    }
}

INSTANTIATE_TEST_SUITE_P(By, BoxWalk, ::testing::Values(Input::Mouse, Input::Keyboard), inputName);

} // namespace
