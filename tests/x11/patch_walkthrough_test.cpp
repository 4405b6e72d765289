// SPDX-License-Identifier: GPL-3.0-or-later
// The Patch menu under a real X server, by mouse alone and by keyboard alone: the patch
// edit buffer read, exported and sent, the patch memory read into a patch library, a
// patch written to memory and verified, the rhythm set-ups read, the rhythm set-up edit
// buffer read and written back, Where used, and the
// whole instrument backed up and restored. Each step is checked where it shows: the
// files in the folder, the messages the instrument heard and the boxes that came.
#include <algorithm>
#include <sys/stat.h>

#include "model/instrument_areas.h"
#include "model/packed_words.h"
#include "model/patch_fields.h"
#include "model/roland_message.h"
#include "ports/sim/virtual_instrument.h"
#include "resources/patch_layout.h"
#include "resources/resource_ids.h"
#include "support/roland_bytes.h"
#include "x11/program_walk.h"

namespace {

// Walks through the Patch menu's commands and checks each by the messages the instrument heard,
// the files written and the text of the boxes, once by mouse and once by keyboard. A step notes
// the open windows and the count of messages heard, gives a command, answers its prompts and
// compares what came after those marks. Fresh VirtualInstrument objects supply the demo contents
// that readings and exports should equal. The steps of a test share one session and depend on
// their order: a file that one step reads from the instrument, such as patches.syx or all.syx, is
// the input of later ones.
constexpr milliseconds Exchange{60000}; // a whole-area exchange at cable speed, and more

// 0x11 asks for data by an address and a size, each three bytes of 7 bits. The size 00 01 20 is
// 128 + 32 = 160 bytes, one patch, and 00 50 00 is 80 * 128 = 10240, all 64 patches.
Message rq1(const Bytes& address, const Bytes& size) {
    return rolandExclusive(0x11, address, size);
}

class PatchWalk : public ProgramWalk {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startWith({})); }

    // The progress window of a long exchange, gone again, then the box that says how it
    // went (saying said, when given).
    void waitThroughProgress(const std::vector<XWindowInfo>& before, const std::string& box,
                             const std::string& said = "") {
        // The list before has to be taken ahead of the command, so that both the progress window
        // and the closing box count as new. If this wait fails, the box is not looked for.
        ASSERT_NO_FATAL_FAILURE(waitForExchange(before, Exchange));
        const XWindowInfo shown = waitForBox(before, box);
        if (!said.empty()) {
            EXPECT_EQ(said, lastBoxText());
        }
        answerBox(shown, true, false);
    }

    // The question before a write: it begins with asked and ends with ending.
    void answerQuestion(const std::vector<XWindowInfo>& before, const std::string& asked, bool ok,
                        const std::string& ending = "") {
        const XWindowInfo box = waitForBox(before, "Warning");
        const std::string& text = lastBoxText();
        // A find of 0 means the text begins with asked. Below, the sizes are compared before the
        // subtraction, which would wrap round for a text shorter than ending; an empty ending
        // matches any text.
        EXPECT_EQ(0u, text.find(asked)) << text;
        EXPECT_TRUE(text.size() >= ending.size() &&
                    text.compare(text.size() - ending.size(), ending.size(), ending) == 0)
            << text;
        answerBox(box, ok, true);
    }

    // A patch's name as the questions show it.
    static std::string nameOf(const Bytes& patch) {
        char name[PatchNameLength + 1];
        packedName(patch.data(), PatchNameLength, name);
        std::string text = name;
        // Cuts the padding: for "AB  " the last other character is at 1, so erasing starts at 2.
        // In a name of spaces alone npos + 1 wraps to 0 and the text becomes empty.
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    // Builds a new instrument model on each call, so the result is the demo patch as it was before
    // a test wrote anything. Slots count from 0, 160 bytes each: patch 3 is demoPatch(2).
    Bytes demoPatch(int slot) const {
        const VirtualInstrument demo;
        const auto& area = demo.bulkArea(BulkKind::PatchMemory);
        return Bytes(area.begin() + slot * 160, area.begin() + (slot + 1) * 160);
    }
};

TEST_P(PatchWalk, TheEditedPatchGoesToAFileBackAndToMemory) {
    {
        SCOPED_TRACE("Read patch: the edit buffer, one request");
        const std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdReadPatch));
        answerBox(waitForBox(before, "Patch"), true, false);
        EXPECT_EQ(std::vector<Message>{rq1({0x00, 0x06, 0x00}, {0x00, 0x01, 0x20})},
                  heardSince(from, 1));
    }
    const Bytes edit = demoPatch(0); // the demo edit buffer holds patch 1
    {
        SCOPED_TRACE("Export patch as .syx, then Send patch: the same two DT1s");
        answerFilePrompt(CmdExportPatchSyx, "edit.syx");
        // dataSets() splits the 160 bytes into two messages, the first with 128 of them and the
        // second with 32.
        const Bytes expected = dataSets({0x00, 0x06, 0x00}, edit);
        EXPECT_TRUE(waitUntil([&] { return readFileBytes(session.file("edit.syx")) == expected; }));

        SCOPED_TRACE("Export patch as .syx over a file: \"Replace edit.syx?\", Cancel keeps it");
        // Three bytes that differ from the export, so that a file left alone and a file replaced
        // can be told apart.
        const Bytes other{0xF0, 0x7E, 0xF7};
        writeFileBytes(session.file("edit.syx"), other);
        std::vector<XWindowInfo> asked = session.otherWindows();
        answerFilePrompt(CmdExportPatchSyx, "edit.syx");
        answerQuestion(asked, "Replace edit.syx?", false);
        // A wait that is meant to run out: the file is watched for a Quiet and must keep its three
        // bytes all that time.
        EXPECT_FALSE(
            waitUntil([&] { return readFileBytes(session.file("edit.syx")) != other; }, Quiet));
        answerFilePrompt(CmdExportPatchSyx, "edit.syx");
        answerQuestion(asked, "Replace edit.syx?", true);
        EXPECT_TRUE(waitUntil([&] { return readFileBytes(session.file("edit.syx")) == expected; }));
        const std::size_t from = heardCount();
        ASSERT_NO_FATAL_FAILURE(choose(CmdSendPatch));
        EXPECT_EQ(messagesOf(expected), heardSince(from, 2));
    }
    {
        SCOPED_TRACE("Write patch to memory: slots 70, 1e3 and 3x refused, Cancel, then slot 3");
        std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        // 70 is past the 64 slots; 1e3 and 3x begin with a digit, so a reading that stops at the
        // first odd character would take them.
        for (const char* typed : {"70", "1e3", "3x"}) {
            answerPrompt(CmdWritePatchToMemory, "PATCHSLOTBOX", typed);
            answerBox(waitForBox(before, "Patch"), true, false);
        }
        heardSince(from, 0);
        // Slot 3 begins 2 * 160 = 320 bytes into patch memory, which is 2 * 128 + 64, hence the
        // address 03 02 40. The program asks for it to name the patch that would be lost.
        const Message slot3 = rq1({0x03, 0x02, 0x40}, {0x00, 0x01, 0x20}); // for the question
        const std::string overwrite =
            "Overwrite patch 3, " + nameOf(demoPatch(2)) + ", with " + nameOf(edit) + "?";
        answerPrompt(CmdWritePatchToMemory, "PATCHSLOTBOX", "3");
        // The same text as beginning and ending pins both ends of the question.
        answerQuestion(before, overwrite, false, overwrite);
        EXPECT_EQ(std::vector<Message>{slot3}, heardSince(from, 1));
        from = heardCount();
        answerPrompt(CmdWritePatchToMemory, "PATCHSLOTBOX", "3");
        answerQuestion(before, overwrite, true, overwrite);
        waitThroughProgress(before, "Patch", "1 patch written and verified.");
        // Four messages in this order: the request behind the question, the patch in two parts,
        // and the request for all of patch memory that verifies it.
        std::vector<Message> expected{slot3};
        for (const Message& message : messagesOf(dataSets({0x03, 0x02, 0x40}, edit)))
            expected.push_back(message);
        expected.push_back(rq1({0x03, 0x00, 0x00}, {0x00, 0x50, 0x00})); // read back
        EXPECT_EQ(expected, heardSince(from, 4));
    }
    {
        SCOPED_TRACE("Import patch .syx from a folder: the chooser walks into it and picks the "
                     "file from its list");
        // Patch 10 differs from the one in the edit buffer, so the Send patch that follows shows
        // which of the two the program holds.
        const Bytes other = dataSets({0x00, 0x06, 0x00}, demoPatch(9));
        ASSERT_EQ(0, ::mkdir(session.file("sub").c_str(), 0700));
        writeFileBytes(session.file("sub/ten.syx"), other);
        const std::vector<XWindowInfo> before = session.otherWindows();
        const Shown chooser = chooseDialog(CmdImportPatchSyx, "SYXFILEBOX");
        ASSERT_NO_FATAL_FAILURE(
            chooseLine(chooser, SyxDirectoryList, 1, "alt+d Down Return", 2)); // [..], [sub]
        ASSERT_NO_FATAL_FAILURE(chooseLine(chooser, SyxFileList, 0, "alt+f space Return", 1));
        expectGone(chooser.window, "SYXFILEBOX");
        const XWindowInfo box = waitForBox(before, "Patch");
        EXPECT_EQ(0u, lastBoxText().find("Patch \"" + nameOf(demoPatch(9)))) << lastBoxText();
        answerBox(box, true, false);
        const std::size_t from = heardCount();
        ASSERT_NO_FATAL_FAILURE(choose(CmdSendPatch));
        EXPECT_EQ(messagesOf(other), heardSince(from, 2));
    }
}

// The steps form a chain: patches.syx feeds the library list and the cut copy, and all.syx feeds
// the restore and the last save.
TEST_P(PatchWalk, PatchMemoryRhythmSetupsWhereUsedAndTheWholeInstrument) {
    {
        SCOPED_TRACE("Read patch memory to patch library: one request, the answers as a file");
        const std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerFilePrompt(CmdReadPatchMemory, "patches.syx");
        waitThroughProgress(before, "Patch");
        EXPECT_EQ(std::vector<Message>{rq1({0x03, 0x00, 0x00}, {0x00, 0x50, 0x00})},
                  heardSince(from, 1));
        const VirtualInstrument demo;
        EXPECT_EQ(dataSets({0x03, 0x00, 0x00}, demo.bulkArea(BulkKind::PatchMemory)),
                  readFileBytes(session.file("patches.syx")));
    }
    {
        SCOPED_TRACE("Load patch from library with Auto-Send on: patch 5 of the list, picked "
                     "in the file chooser's list, goes to the edit buffer at once");
        std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdAutoSend));
        answerPart(before, 1);
        const Shown chooser = chooseDialog(CmdLoadPatch, "SYXFILEBOX");
        ASSERT_NO_FATAL_FAILURE(chooseLine(chooser, SyxFileList, 0, "alt+f space Return", 1));
        expectGone(chooser.window, "SYXFILEBOX");
        const Shown list = waitForDialog("PATCHLIBBOX", before);
        EXPECT_EQ("Load patch from library", list.window.title);
        std::size_t from = heardCount();
        ASSERT_NO_FATAL_FAILURE(chooseLine(list, PatchLibList, 4, "Down Down Down Down Return", 5));
        expectGone(list.window, "PATCHLIBBOX");
        EXPECT_EQ(messagesOf(dataSets({0x00, 0x06, 0x00}, demoPatch(4))), heardSince(from, 2));
        // Leaves Auto-Send, so that the counts of the later steps hold just what their own
        // commands send.
        ASSERT_NO_FATAL_FAILURE(choose(CmdSendOnRequest));

        SCOPED_TRACE("Save patch to library: into slot 7 of a new library");
        before = session.otherWindows();
        answerFilePrompt(CmdSavePatch, "mine.syx");
        answerPrompt(waitForDialog("SAVEPATCHBOX", before), "7");
        // Slot 7 begins at 6 * 160 = 960 = 7 * 128 + 64, which is address 03 07 40. The file has
        // this slot's messages and no others.
        const Bytes expected = dataSets(addressAfter({0x03, 0x00, 0x00}, 6 * 160), demoPatch(4));
        EXPECT_TRUE(waitUntil([&] { return readFileBytes(session.file("mine.syx")) == expected; }));

        SCOPED_TRACE("Save patch to library into slot 7 again: the slot is held, asked first");
        answerFilePrompt(CmdSavePatch, "mine.syx");
        answerPrompt(waitForDialog("SAVEPATCHBOX", before), "7");
        const std::string held = nameOf(demoPatch(4));
        answerQuestion(before, "Replace patch 7, " + held + ", of mine.syx with " + held + "?",
                       false);
        EXPECT_EQ(expected, readFileBytes(session.file("mine.syx")));
    }
    {
        SCOPED_TRACE("Write patch library to memory from a file whose last message is lost: "
                     "63 patches go out, and the one box names patch 64");
        std::vector<Message> bank = messagesOf(readFileBytes(session.file("patches.syx")));
        // 10240 bytes at 128 a message make 80. Patches and messages do not line up: patch 64
        // starts at byte 10080 and the last message at 10112, so the cut leaves 32 of its bytes
        // and all of patches 1 to 63.
        ASSERT_EQ(80u, bank.size());
        bank.pop_back(); // patch 64's last 128 nibbles
        Bytes cut;
        for (const Message& message : bank)
            cut.insert(cut.end(), message.begin(), message.end());
        writeFileBytes(session.file("cut.syx"), cut);
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerFilePrompt(CmdWritePatchLibrary, "cut.syx");
        answerBox(waitForBox(before, "Warning"), true, true);
        waitThroughProgress(before, "Patch");
        EXPECT_EQ("63 patches written and verified.\n\nNot sent:\npatch 64: cut off",
                  lastBoxText());
    }
    {
        SCOPED_TRACE("Where used: from the patches read, nothing more asked");
        const std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerPrompt(CmdWhereUsed, "USEDSLOTBOX", "1");
        answerBox(waitForBox(before, "Patch"), true, false);
        answerPrompt(CmdWhereUsed, "USEDSLOTBOX", "300");
        answerBox(waitForBox(before, "Error"), true, false);
        heardSince(from, 0);
    }
    {
        SCOPED_TRACE("Read rhythm set-ups, then Write rhythm set-ups: Cancel");
        const std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerFilePrompt(CmdReadRhythmSetups, "rhythm.syx");
        waitThroughProgress(before, "Patch");
        // Four set-ups of 12 * 128 + 32 = 1568 bytes make 6272, which is 49 messages of 128.
        EXPECT_EQ(49u, messagesOf(readFileBytes(session.file("rhythm.syx"))).size());
        answerFilePrompt(CmdWriteRhythmSetups, "rhythm.syx");
        answerQuestion(before, "Write 4 rhythm set-ups of rhythm.syx to their slots?\n1  ", false);
        // The one message is the request of the read; after Cancel the write must add none.
        heardSince(from, 1);
    }
    {
        SCOPED_TRACE("Read, then write the rhythm set-up edit buffer: one request, its 13 "
                     "messages back, one request to verify");
        const std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerFilePrompt(CmdReadRhythmEdit, "redit.syx");
        waitThroughProgress(before, "Patch");
        const std::vector<Message> edit = messagesOf(readFileBytes(session.file("redit.syx")));
        EXPECT_EQ(13u, edit.size());
        answerFilePrompt(CmdWriteRhythmEdit, "redit.syx");
        waitThroughProgress(before, "Patch"); // "Writing message 1 of 13" and on, with Cancel
        // One request, 13 messages and one request to verify make 15. The size 00 0C 20 is 1568
        // bytes, so 12 messages are full and the 13th has 32.
        const std::vector<Message> heard = heardSince(from, 15);
        ASSERT_EQ(15u, heard.size());
        EXPECT_EQ(rq1({0x00, 0x20, 0x00}, {0x00, 0x0C, 0x20}), heard[0]);
        EXPECT_EQ(edit, std::vector<Message>(heard.begin() + 1, heard.begin() + 14));
        EXPECT_EQ(heard[0], heard[14]);
    }
    {
        SCOPED_TRACE("Back up the whole instrument: 13 requests, 247 answers in the file");
        const std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerFilePrompt(CmdBackUpInstrument, "all.syx");
        waitThroughProgress(before, "Patch");
        EXPECT_EQ(13u, heardSince(from, 13).size());
        EXPECT_EQ(247u, messagesOf(readFileBytes(session.file("all.syx"))).size());
    }
    {
        SCOPED_TRACE("Restore the whole instrument: the set-up area and patches of the backup");
        const std::vector<Message> all = messagesOf(readFileBytes(session.file("all.syx")));
        ASSERT_EQ(247u, all.size());
        Bytes part(all[0].begin(), all[0].end()); // the set-up area, then the 80 of the patches
        // In the backup the set-up area is message 0 and patch memory is messages 65 to 144. These
        // two areas give 1 + 80 = 81 messages, and 1 + 64 = 65 slots in the question.
        for (std::size_t i = 65; i < 145; ++i)
            part.insert(part.end(), all[i].begin(), all[i].end());
        writeFileBytes(session.file("part.syx"), part);
        const std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerFilePrompt(CmdRestoreInstrument, "part.syx");
        answerQuestion(before, "81 messages:", true,
                       "\nRestore 65 slots of part.syx to the instrument?");
        waitThroughProgress(before, "Patch", "65 slots written and verified.");
        const std::vector<Message> heard = heardSince(from, 81 + 2);
        ASSERT_EQ(83u, heard.size());
        EXPECT_EQ(messagesOf(part), std::vector<Message>(heard.begin(), heard.begin() + 81));
        EXPECT_EQ(rq1({0x00, 0x00, 0x00}, {0x00, 0x00, 0x10}), heard[81]);
        EXPECT_EQ(rq1({0x03, 0x00, 0x00}, {0x00, 0x50, 0x00}), heard[82]);
    }
    {
        SCOPED_TRACE("Save patch to library into the whole backup: patch 2's two messages "
                     "change, the other 192 stay");
        // Kept from before the save, since the command changes this same file and the two states
        // are compared message by message.
        const Bytes backup = readFileBytes(session.file("all.syx"));
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerFilePrompt(CmdSavePatch, "all.syx");
        answerPrompt(waitForDialog("SAVEPATCHBOX", before), "2");
        answerBox(waitForBox(before, "Warning"), true, true); // patch 2 is replaced
        EXPECT_TRUE(waitUntil([&] { return readFileBytes(session.file("all.syx")) != backup; }));
        const std::vector<Message> was = messagesOf(backup);
        const std::vector<Message> now = messagesOf(readFileBytes(session.file("all.syx")));
        ASSERT_EQ(was.size(), now.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            // Patch 2 covers bytes 160 to 319 of patch memory. That is messages 1 and 2 of the
            // area, counted from 0, and the area begins at 65, so 66 and 67 alone may change.
            if (i != 66 && i != 67) {
                EXPECT_EQ(was[i], now[i]) << "message " << i;
            }
        }
        EXPECT_NE(was[66], now[66]);
    }
}

// Spaces go only between the keys: tabs(2) gives "Tab Tab", and tabs(0) an empty text.
std::string tabs(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i)
        keys += keys.empty() ? "Tab" : " Tab";
    return keys;
}

TEST_P(PatchWalk, ThePatchWindowStepsValuesAndSendsEachAtOnce) {
    {
        SCOPED_TRACE("Auto-Send on");
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdAutoSend));
        answerPart(before, 1);
    }
    // Taken before the window opens, so that the request for the patch is heard[0].
    const std::size_t from = heardCount();
    std::vector<XWindowInfo> before = session.otherWindows();
    ASSERT_NO_FATAL_FAILURE(choose(CmdEditPatch));
    answerBox(waitForBox(before, "Patch"), true, false); // no patch yet: it is read first
    const Shown window = waitForDialog("PATCHBOX", before);
    EXPECT_EQ("Patch", window.window.title);
    {
        SCOPED_TRACE("Part 2's level +, then the chorus type +: one DT1 each");
        // The cells' values are the tab stops in reading order; F6 goes to the next group.
        constexpr int level = patchCellOf(PatchPart::Level, 2);
        use(window, patchCellId(level, 2), tabs(level) + " Up");
        // Waits until the request and the level's message are both in, so that the chorus step's
        // message comes third.
        heardSince(from, 2);
        use(window, patchCellId(patchCellOf(PatchCommon::ChorusType), 2), "F6 Up");
        const std::vector<Message> heard = heardSince(from, 3);
        ASSERT_EQ(3u, heard.size());
        EXPECT_EQ(rq1({0x00, 0x06, 0x00}, {0x00, 0x01, 0x20}), heard[0]);
        // Part 2's fields lie 16 after part 1's: the level is at 128 + 16 + 7 = 151, so 10 05 17.
        EXPECT_EQ(rolandExclusive(0x12, {0x10, 0x05, 0x17}, {101}), heard[1]);
        EXPECT_EQ(rolandExclusive(0x12, {0x10, 0x04, 0x18}, {1}), heard[2]);
    }
    {
        SCOPED_TRACE("The name: typed over, sent as one DT1 of its 24 nibbles when left");
        const std::size_t named = heardCount();
        use(window, PatchNameField, "alt+n");
        // Twelve BackSpaces from the end clear a name of full length: 12 characters of two nibbles
        // each are the 24 that go out.
        keys("End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace "
             "BackSpace BackSpace BackSpace BackSpace");
        typeText("MY PATCH");
        // Closing the window takes the focus out of the name field, which is what sends the name.
        use(window, OkButton, "Escape");
        expectGone(window.window, "the Patch window");
        PackedPatch name{};
        setPatchName(name, "MY PATCH");
        EXPECT_EQ(std::vector<Message>{rolandExclusive(0x12, {0x10, 0x04, 0x00},
                                                       Bytes(name.nibbles, name.nibbles + 24))},
                  heardSince(named, 1));
    }
    {
        SCOPED_TRACE("Send patch: the edited patch whole, its other bits as they came");
        // Starts from the demo patch and repeats the three edits on it, so a change to any other
        // bit of the patch shows up too.
        PackedPatch expected{};
        const Bytes demo = demoPatch(0);
        std::copy(demo.begin(), demo.end(), expected.nibbles);
        setPatchPartValue(expected, 2, PatchPartFields[7], 101);
        setPatchCommonValue(expected, PatchCommonFields[0], 1);
        setPatchName(expected, "MY PATCH");
        const std::size_t sent = heardCount();
        ASSERT_NO_FATAL_FAILURE(choose(CmdSendPatch));
        EXPECT_EQ(messagesOf(dataSets({0x00, 0x06, 0x00}, Bytes(std::begin(expected.nibbles),
                                                                std::end(expected.nibbles)))),
                  heardSince(sent, 2));
    }
}

INSTANTIATE_TEST_SUITE_P(By, PatchWalk, ::testing::Values(Input::Mouse, Input::Keyboard),
                         inputName);

} // namespace
