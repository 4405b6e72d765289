// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes of what the program refuses, under a real X server, by mouse alone and by
// keyboard alone: the .syx summaries of every kind of message skipped, files that are not
// what a command takes, IDs no message may carry, a silent instrument, the library
// chooser's boxes and those before the program runs. waitForBox checks each to show its
// whole text inside the screen; each is checked here to say what it must.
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

std::size_t recordsIn(const std::string& library) {
    std::vector<LibraryEntry> records;
    std::string error;
    EXPECT_TRUE(readLibraryRecords(library, records, error)) << error;
    return records.size();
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
        const char* file; // the .syx prompt's answer, if it asks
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
        {"Send patch before any patch", CmdSendPatch, nullptr, "Patch",
         "No patch has been read or imported."},
        {"Import patch .syx of a part's timbre", CmdImportPatchSyx, "part.syx", "Patch",
         "part.syx holds no patch."},
        {"Write patch library to memory of a part's timbre", CmdWritePatchLibrary, "part.syx",
         "Patch", "part.syx holds no patch."},
        {"Write rhythm set-ups of a part's timbre", CmdWriteRhythmSetups, "part.syx", "Patch",
         "part.syx holds no rhythm set-up."},
        {"Write the rhythm set-up edit buffer of a part's timbre", CmdWriteRhythmEdit, "part.syx",
         "Patch", "part.syx holds no whole rhythm set-up edit buffer."},
    };
    for (const FileCase& c : fileCases) {
        SCOPED_TRACE(c.what);
        if (c.file)
            answerFilePrompt(c.command, c.file);
        else
            ASSERT_NO_FATAL_FAILURE(choose(c.command));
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

// The library chooser lists only what is there: a file gone before OK, and a name longer
// than the program keeps, each said over the chooser, which stays.
TEST_P(BoxWalk, TheLibraryChoosersBoxes) {
    ASSERT_NO_FATAL_FAILURE(startWith({}));
    std::string error;
    const std::vector<LibraryEntry> one{entry("ONE", everyByteSet())};
    // First in the list, wide, and with .TMB the most the chooser's field holds.
    const std::string longName = "A" + std::string(74, 'W');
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
    ASSERT_NO_FATAL_FAILURE(openLibrary("DEMO.TMB"));
    const std::vector<XWindowInfo> before = session.otherWindows();
    {
        SCOPED_TRACE("Save of a timbre whose record another program renamed: a new record");
        const Shown dialog = chooseDialog(CmdLoadTimbre, "TIMBREBOX");
        ASSERT_NO_FATAL_FAILURE(chooseLine(dialog, TimbreBoxList, 0, "Return", 1));
        expectGone(dialog.window, "TIMBREBOX");
        std::vector<LibraryEntry> records;
        ASSERT_TRUE(readLibraryRecords(session.file("DEMO.TMB"), records, error)) << error;
        ASSERT_FALSE(records.empty());
        std::snprintf(records[0].name, sizeof records[0].name, "%s", "RENAMED");
        std::filesystem::remove(session.file("DEMO.TMB"));
        ASSERT_TRUE(writeNewLibrary(session.file("DEMO.TMB"), records, error)) << error;
        ASSERT_NO_FATAL_FAILURE(choose(CmdSave));
        EXPECT_EQ("The library has changed: the timbre was saved as a new record.",
                  answeredBox(before, "Korva"));
        EXPECT_EQ(records.size() + 1, recordsIn(session.file("DEMO.TMB"))) << "no record added";
    }
    {
        SCOPED_TRACE("Save As, whose sort keeps a backup where a folder is: write error");
        std::filesystem::create_directory(session.file("DEMO.BAK"));
        answerPrompt(CmdSaveAs, "SAVETIMBRE", "another");
        EXPECT_EQ("WRITE ERROR! Disk full or file read-only.", answeredBox(before, "Error"));
    }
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

} // namespace
