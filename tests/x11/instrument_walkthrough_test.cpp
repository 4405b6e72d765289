// SPDX-License-Identifier: GPL-3.0-or-later
// The Instrument menu under a real X server, by mouse alone and by keyboard alone: the
// instrument's memory read into a library and written back, .syx files made and taken,
// the MIDI port chosen and the test note. Each step is checked where it shows: the
// files in the folder, the messages the instrument heard, the program's own MIDI log,
// the settings file and the windows.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "files/library_records.h"
#include "model/packed_timbre.h"
#include "model/roland_message.h"
#include "ports/sim/virtual_instrument.h"
#include "resources/resource_ids.h"
#include "support/roland_bytes.h"
#include "x11/program_walk.h"

namespace {

// barWidth compares whole pixels with this value, so a column painted even slightly differently
// counts as not filled.
constexpr std::uint32_t BarColour = 0x000080;
// The size checks multiply it by the number of records and add nothing: 128 timbres must give a
// file of exactly 7936 bytes, which leaves no room for a header.
constexpr std::size_t RecordSize = 62;
// The ten bytes round the timbre are the eight up to the end of the three-byte address, then the
// checksum and F7. With the 64 bytes of a packed timbre (the 0x40 in slot5 below) a message has
// 74.
constexpr std::size_t PackedMessageSize = 10 + PackedTimbreSize; // F0 41 dev model 12 address
// The device byte is one less than the number a user sees: 0x10 is device 17.
constexpr std::uint8_t Device = 0x10, Model = 0x2B;              // the demo's krv.cfg

// A DT1 of the instrument's model; data empty when it is none.
DataSet dataSetOf(const Message& message) {
    // When the message does not parse as a DT1, a fresh DataSet is returned instead of this one,
    // so nothing a failed parse left here reaches the caller. The empty data then makes
    // memorySlotOf answer -1.
    DataSet set{};
    if (parseExclusive(message, set) != ExclusiveKind::DataSet) return {};
    return set;
}

// Memory slot (0-based) of a packed DT1, -1 when it is not one.
int memorySlotOf(const DataSet& set) {
    // The tests below run in order: the place is looked at only after locateAddress has accepted
    // the address. A DT1 that starts inside a timbre (offset not 0) is refused too, so a slot
    // number stands for one whole timbre. Address 02 02 00 with 64 bytes gives 4, the slot shown
    // to the user as 5.
    AreaPlace place{};
    if (set.data.size() != PackedTimbreSize || !locateAddress(set.address, place) ||
        place.kind != AreaKind::MemoryTimbre || place.offset != 0)
        return -1;
    return place.unit;
}

// The caller must pass at least PackedTimbreSize bytes, because copy_n does not look at the
// vector's length. The tests keep to this by asserting memorySlotOf first, which answers -1 for
// any other size. A timbre that does not unpack is recorded as a failure, but the test goes on
// with the block as it is.
TimbreBlock blockOf(const std::vector<std::uint8_t>& packedBytes) {
    PackedTimbre packed{};
    std::copy_n(packedBytes.begin(), PackedTimbreSize, packed.bytes);
    TimbreBlock block{};
    std::string error;
    EXPECT_TRUE(packedToBlock(packed, block, error)) << error;
    return block;
}

// Both arrays have the same type and so the same length, which is why one end is enough. The
// timbre's own name is read from the block, so it is compared here too; the name a library record
// carries beside the block is not.
bool sameBlock(const TimbreBlock& a, const TimbreBlock& b) {
    return std::equal(std::begin(a.bytes), std::end(a.bytes), std::begin(b.bytes));
}

// A failed read does not stop the test, since a function that returns a value cannot use ASSERT.
// Callers therefore check the number of entries, or use at(), before they index.
std::vector<LibraryEntry> recordsOf(const std::string& path) {
    std::vector<LibraryEntry> entries;
    std::string error;
    EXPECT_TRUE(readLibraryRecords(path, entries, error)) << error;
    return entries;
}

// Line ends stay in the text, so a check can match a whole settings line including its "\n".
std::string textOf(const std::string& path) {
    const Bytes bytes = readFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// The helpers share one pattern: the list of open windows, and where needed the count of messages
// heard, is taken before a command is chosen. A window or message that comes at once is then still
// seen as new.
class InstrumentWalk : public ProgramWalk {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no step runs against a program
    // that did not start. The log is asked for in every test of the fixture, though just the test
    // note step reads it.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startWith({"--midi-log", midiLog()})); }

    std::string midiLog() const { return session.file("sent.log"); }
    // The file is not there at the start: the MIDI port step checks that it is still missing after
    // Cancel and appears after OK.
    std::string settingsFile() const { return session.file("config/korva/korva.conf"); }

    // The columns of the progress bar's frame painted in the bar's colour.
    int barWidth(const Shown& progress) {
        // One row of pixels is enough, the one at half height. For a frame 200 wide and 20 high
        // that is row 10, at indexes 2000 to 2199. Dividing before multiplying matters: it gives a
        // whole row number, so the index starts at a row's first pixel. A full bar gives the
        // frame's width.
        const XRect frame = progress.at(ProgressFrame);
        // The pixels are grabbed anew at each call, so the bar can be polled while it grows. The
        // window must still be there.
        const std::vector<unsigned> pixels = x().grab(frame);
        int filled = 0;
        for (int column = 0; column < frame.width; ++column)
            filled += pixels[static_cast<std::size_t>(frame.height / 2 * frame.width + column)] ==
                      BarColour;
        return filled;
    }

    // Read memory to library... with the new library's name; the progress window.
    Shown startMemoryRead(const std::string& name) {
        // Taken before the prompt opens, so that the progress window counts as new. The function
        // returns while the exchange is still running, which lets the caller cancel it or watch
        // the bar.
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerPrompt(CmdReadMemory, "NEWLIB", name);
        Shown progress = waitForDialog("PROGRESSBOX", before);
        EXPECT_EQ("Instrument", progress.window.title);
        return progress;
    }

    // The first timbre of the open library made the edited one; its name.
    std::string loadFirstTimbre(const std::string& library) {
        const Shown dialog = chooseDialog(CmdLoadTimbre, "TIMBREBOX");
        chooseLine(dialog, TimbreBoxList, 0, "Return", 1);
        expectGone(dialog.window, "TIMBREBOX");
        // The expected name comes from the file, not from the dialog. at() throws on a library
        // without records, which ends the test as a failure instead of reading past the end.
        const std::string name = recordsOf(session.file(library)).at(0).name;
        EXPECT_TRUE(session.waitForTitle(std::string(ProgramTitle) + library + ": " + name))
            << session.mainTitle();
        return name;
    }

    // MIDI port...: its list, then Cancel, OK or a port picked; the settings file after.
    void choosePort(const char* answer, int line, const std::string& keyboard) {
        // The answer is compared as a std::string because comparing two char pointers would
        // compare addresses. Anything but "Cancel" and "OK" picks the given line, and only then
        // are line and keyboard used.
        const Shown dialog = chooseDialog(CmdMidiPort, "PORTBOX");
        EXPECT_EQ("MIDI port", dialog.window.title);
        if (std::string(answer) == "Cancel")
            use(dialog, CancelButton, "Escape");
        else if (std::string(answer) == "OK")
            use(dialog, OkButton, "Return");
        else
            ASSERT_NO_FATAL_FAILURE(chooseLine(dialog, PortList, line, keyboard, line + 1));
        expectGone(dialog.window, "PORTBOX");
    }

    // Midi Send to part 1, heard by the instrument or not.
    void expectSendHeard(bool heard) {
        // The dialog is answered the same way in both cases; the number of messages that reach the
        // instrument is what tells the ports apart.
        const std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdMidiSend));
        answerPart(before, 1);
        heardSince(from, heard ? 1 : 0);
    }
};

// Cancel clicked, or Escape, Enter or Space on the focused Cancel, while the timbres
// come; the menu asked for meanwhile does not open, and the instrument hears only the
// one request.
TEST_P(InstrumentWalk, CancelOfTheMemoryReadLeavesNoLibrary) {
    const std::string empty = std::string(ProgramTitle) + "<untitled>: ";
    // With the mouse the loop runs once, since there is one way to click Cancel. With the keyboard
    // it runs three times, and each round starts a new read under the same library name, which
    // works only if the round before left no file.
    const std::vector<std::string> cancelKeys =
        mouse() ? std::vector<std::string>{""}
                : std::vector<std::string>{"Escape", "Return", "space"};
    for (const std::string& cancelKey : cancelKeys) {
        SCOPED_TRACE("Read memory to library: Cancel in the progress window " + cancelKey);
        const std::size_t from = heardCount();
        const Shown progress = startMemoryRead("dropped");
        // Cancel must come in the middle of the exchange, so the test first waits until some of
        // the bar is painted.
        EXPECT_TRUE(waitUntil([&] { return barWidth(progress) > 0; })) << "the bar stays empty";
        EXPECT_FALSE(menuOpens(CmdReadMemory)) << "the menu opened during the exchange";
        // Taken while the progress window is open, so that window is not mistaken for the box that
        // follows Cancel.
        const std::vector<XWindowInfo> before = session.otherWindows();
        use(progress, CancelButton, cancelKey);
        const XWindowInfo box = waitForBox(before, "Instrument");
        // A full bar would mean that the read had ended before Cancel took effect, and the round
        // would prove nothing. It has to be measured before expectGone, while the progress window
        // can still be grabbed.
        EXPECT_LT(barWidth(progress), progress.at(ProgressFrame).width) << "not cancelled";
        expectGone(progress.window, "the progress window");
        answerBox(box, true, false);
        EXPECT_FALSE(fileExists(session.file("DROPPED.TMB")));
        EXPECT_EQ(empty, session.mainTitle());
        // One message is right even for a complete read: a single request asks for the whole
        // memory.
        heardSince(from, 1);
    }
}

// The blocks build on one another. The first makes MEMORY.TMB, the second writes its record 1 to
// slot 5, and the third relies on that changed slot when it writes the library back.
TEST_P(InstrumentWalk, MemoryReadIntoALibraryAndWrittenBack) {
    {
        SCOPED_TRACE("Read memory to library: the 128 timbres of the instrument, opened");
        const Shown progress = startMemoryRead("memory");
        // The largest width seen is kept for the failure text. Half the frame is enough to ask
        // for, because the window closes by itself when the read ends and a full bar could be
        // missed between two polls.
        int seen = 0; // the bar grows as the timbres come
        EXPECT_TRUE(waitUntil([&] {
            seen = std::max(seen, barWidth(progress));
            return seen > progress.at(ProgressFrame).width / 2;
        })) << "the bar reached "
            << seen;
        expectGone(progress.window, "the progress window");
        EXPECT_TRUE(session.waitForTitle(std::string(ProgramTitle) + "MEMORY.TMB: "))
            << session.mainTitle();
        EXPECT_EQ(MemoryTimbreCount * RecordSize, readFileBytes(session.file("MEMORY.TMB")).size());
        const std::vector<LibraryEntry> records = recordsOf(session.file("MEMORY.TMB"));
        ASSERT_EQ(static_cast<std::size_t>(MemoryTimbreCount), records.size());
        for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
            TimbreBlock demo{};
            std::string error;
            ASSERT_TRUE(packedToBlock(VirtualInstrument::demoMemoryTimbre(slot), demo, error));
            // A record made from the instrument's memory has no library name of its own to keep,
            // so the name must be the one inside the timbre.
            char name[LibraryNameSize];
            timbreOwnName(demo, name);
            const LibraryEntry& record = records[static_cast<std::size_t>(slot)];
            EXPECT_STREQ(name, record.name) << "record " << slot + 1;
            EXPECT_TRUE(sameBlock(demo, record.block)) << "record " << slot + 1;
        }
    }
    // Read again outside the first block, because both later blocks compare what was sent with
    // these records.
    const std::vector<LibraryEntry> records = recordsOf(session.file("MEMORY.TMB"));
    ASSERT_FALSE(records.empty());
    {
        SCOPED_TRACE("Write timbre to memory: slots 200, 1e3 and 3x refused, Cancel, then slot 5");
        ASSERT_NO_FATAL_FAILURE(loadFirstTimbre("MEMORY.TMB"));
        std::size_t from = heardCount();
        std::vector<XWindowInfo> before = session.otherWindows();
        // 200 is beyond the 128 slots. The other two begin with digits, so a conversion that stops
        // at the first other character would take them as slots 1 and 3.
        for (const char* typed : {"200", "1e3", "3x"}) {
            answerPrompt(CmdWriteTimbreToMemory, "SLOTBOX", typed);
            answerBox(waitForBox(before, "Error"), true, false);
        }
        heardSince(from, 0);
        // Slot 5 is index 4, and 4 * 64 = 256 is 02 00 in seven-bit bytes, which makes the address
        // 02 02 00. The size 00 00 40 is one timbre of 64 bytes. Checksum and F7 are left out, so
        // the comparisons cut the last two bytes off what was heard.
        const Message slot5{0xF0, 0x41, Device, Model, 0x11, 0x02, 0x02, 0x00, 0x00, 0x00, 0x40};
        answerPrompt(CmdWriteTimbreToMemory, "SLOTBOX", "5"); // read first, for the question
        answerBox(waitForBox(before, "Warning"), false, true);
        // Position 0 means that the text must begin with these words; the rest of it is left open.
        EXPECT_EQ(0u, lastBoxText().find("Overwrite memory timbre 5, ")) << lastBoxText();
        std::vector<Message> heard = heardSince(from, 1);
        ASSERT_EQ(1u, heard.size());
        EXPECT_EQ(slot5, Message(heard[0].begin(), heard[0].end() - 2));

        // Counted anew, so that the read made for the cancelled question is not among the three
        // messages expected below.
        from = heardCount();
        answerPrompt(CmdWriteTimbreToMemory, "SLOTBOX", "5");
        answerBox(waitForBox(before, "Warning"), true, true);
        const XWindowInfo written = waitForBox(before, "Instrument");
        EXPECT_EQ("1 memory timbre written and verified.", lastBoxText());
        answerBox(written, true, false);
        heard = heardSince(from, 3); // read, written, then read back
        ASSERT_EQ(3u, heard.size());
        EXPECT_EQ(slot5, Message(heard[2].begin(), heard[2].end() - 2)) << "read back";
        // With the first read dropped, the DT1 moves to index 0, where the checks below look for
        // it. The read back must be checked before this, while it is still at index 2.
        heard.erase(heard.begin());
        // The length is asserted first because the next check takes eight bytes from the message
        // without looking at its end.
        ASSERT_EQ(PackedMessageSize, heard[0].size()) << describeMessages(heard, 0);
        EXPECT_EQ((Message{0xF0, 0x41, Device, Model, 0x12, 0x02, 0x02, 0x00}),
                  Message(heard[0].begin(), heard[0].begin() + 8))
            << "a DT1 to memory timbre 5";
        const DataSet set = dataSetOf(heard[0]);
        ASSERT_EQ(4, memorySlotOf(set)) << describeMessages(heard, 0);
        EXPECT_TRUE(sameBlock(records[0].block, blockOf(set.data))) << "record 1, packed";
    }
    {
        // Slot 5 holds record 1's timbre now, and patches play it: the library's own
        // record 5 back there moves what they play to slot 1, which holds it too.
        SCOPED_TRACE("Write library to memory: the memory and the patches read, Cancel, then "
                     "Write timbres only");
        std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        // Both exchanges have to be waited for, in this order, before the question can appear. It
        // is asked twice, and each time the memory and the patches are read again, which gives the
        // two requests counted after Cancel.
        const auto question = [&] {
            choose(CmdWriteLibraryToMemory);
            waitForExchange(before); // the memory
            waitForExchange(before); // the patches
            const Shown follow = waitForDialog("FOLLOWBOX", before);
            EXPECT_EQ("Write library to memory", follow.window.title);
            return follow;
        };
        Shown follow = question();
        use(follow, CancelButton, "Escape");
        expectGone(follow.window, "the question");
        heardSince(from, 2); // the two requests, nothing sent

        from = heardCount();
        follow = question();
        use(follow, FollowTimbresButton, "alt+w");
        XWindowInfo progress;
        EXPECT_TRUE(session.waitForNewWindow(before, progress)) << "no progress window";
        EXPECT_EQ("Instrument", progress.title);
        expectGone(progress, "the progress window");
        // The two requests, written, then every slot read back.
        const std::vector<Message> all = heardSince(from, 2 + 2 * MemoryTimbreCount);
        // Without two messages the begin() + 2 below would lie past the end.
        ASSERT_GE(all.size(), 2u);
        // After the two requests are dropped, indexes 0 to 127 are the timbres written and 128 to
        // 255 the requests that read them back.
        const std::vector<Message> heard(all.begin() + 2, all.end());
        answerBox(waitForBoxAfter(progress, before, "Instrument"), true, false);
        EXPECT_EQ("128 memory timbres written and verified.", lastBoxText());
        // Byte 4 is the command: 0x11 asks for data, 0x12 sets it. A write among the read-backs
        // would show here.
        for (std::size_t i = MemoryTimbreCount; i < heard.size(); ++i)
            EXPECT_EQ(0x11, heard[i].at(4)) << describeMessages(heard, i);
        // heard and records are both bounded as well, so a short exchange fails in the count above
        // and not by reading out of range.
        for (std::size_t i = 0; i < MemoryTimbreCount && i < heard.size() && i < records.size();
             ++i) {
            const DataSet set = dataSetOf(heard[i]);
            // Record i must go to slot i, in order. The assertion also guards blockOf, which needs
            // a full timbre.
            ASSERT_EQ(static_cast<int>(i), memorySlotOf(set)) << describeMessages(heard, i);
            EXPECT_TRUE(sameBlock(records[i].block, blockOf(set.data))) << "record " << i + 1;
        }
    }
}

// The memory kept whole in a .syx file and sent back, each slot read back; a library
// compared with the memory.
TEST_P(InstrumentWalk, MemoryBackedUpRestoredAndCompared) {
    Bytes backup;
    {
        SCOPED_TRACE(
            "Back up memory to .syx: one request, the instrument's 64 answers in the file");
        const std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerFilePrompt(CmdBackupMemory, "backup.syx");
        waitForExchange(before);
        answerBox(waitForBox(before, "Instrument"), true, false);
        heardSince(from, 1);
        backup = readFileBytes(session.file("backup.syx"));
        // The expected file is built from the instrument's own timbres in slot order, 128 * 64 =
        // 8192 bytes. Cut into pieces of 128 that makes the 64 messages, two timbres in each.
        Bytes demo;
        for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
            const PackedTimbre timbre = VirtualInstrument::demoMemoryTimbre(slot);
            demo.insert(demo.end(), std::begin(timbre.bytes), std::end(timbre.bytes));
        }
        EXPECT_EQ(dataSets({0x02, 0x00, 0x00}, demo, 128), backup);
    }
    {
        SCOPED_TRACE("Restore memory from .syx: Cancel at the question, then every timbre");
        // One starting count serves both attempts: it must still show nothing after Cancel, and
        // 256 messages once the restore has run.
        const std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        answerFilePrompt(CmdRestoreMemory, "backup.syx");
        answerBox(waitForBox(before, "Warning"), false, true);
        const std::string asked = "\nWrite 128 memory timbres of backup.syx to the instrument as "
                                  "they are?";
        // The question has to stand at the very end of the text, whatever the box says before it.
        EXPECT_EQ(lastBoxText().size() - asked.size(), lastBoxText().find(asked)) << lastBoxText();
        heardSince(from, 0);
        answerFilePrompt(CmdRestoreMemory, "backup.syx");
        answerBox(waitForBox(before, "Warning"), true, true);
        XWindowInfo progress;
        EXPECT_TRUE(session.waitForNewWindow(before, progress)) << "no progress window";
        // Nothing is read before the question here, unlike the library write, so the first 128
        // messages are already the timbres and no requests have to be dropped.
        const std::vector<Message> heard = heardSince(from, 2 * MemoryTimbreCount);
        answerBox(waitForBoxAfter(progress, before, "Instrument"), true, false);
        EXPECT_EQ("128 memory timbres written and verified.", lastBoxText());
        // Each timbre of the backup sent to its slot, one DT1 a timbre.
        for (std::size_t i = 0; i < MemoryTimbreCount && i < heard.size(); ++i) {
            // The offset is in bytes from the start of the memory: the third timbre, index 2, is
            // at 128.
            const int at = static_cast<int>(i) * PackedTimbreSize;
            const PackedTimbre demo = VirtualInstrument::demoMemoryTimbre(static_cast<int>(i));
            EXPECT_EQ(rolandExclusive(0x12, memoryAddress(at),
                                      Bytes(std::begin(demo.bytes), std::end(demo.bytes))),
                      heard[i])
                << describeMessages(heard, i);
        }
        // The second half must be requests alone, one for each slot written.
        for (std::size_t i = MemoryTimbreCount; i < heard.size(); ++i)
            EXPECT_EQ(0x11, heard[i].at(4)) << describeMessages(heard, i);
        EXPECT_TRUE(waitUntil([&] { return session.otherWindows().size() == before.size(); }))
            << "the progress windows stay";
        // Success here is the wait running out: no further window may open within Quiet.
        EXPECT_FALSE(
            waitUntil([&] { return session.otherWindows().size() > before.size(); }, Quiet))
            << "a second box after a restore that took";
    }
    {
        SCOPED_TRACE("Compare library with instrument: one request, one box");
        ASSERT_NO_FATAL_FAILURE(openLibrary("DEMO.TMB"));
        const std::size_t from = heardCount();
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdCompareLibrary));
        waitForExchange(before);
        answerBox(waitForBox(before, "Instrument"), true, false);
        heardSince(from, 1);
    }
    {
        SCOPED_TRACE("Compare a library of 128 records, each other than its slot: the longest box");
        const std::vector<LibraryEntry> demo = recordsOf(session.file("DEMO.TMB"));
        ASSERT_FALSE(demo.empty());
        // Each slot gets the record after its own, and the remainder starts over at record 1 when
        // the file runs out: with 64 records, index 63 would take record 1. The assertion above
        // keeps the divisor from being 0.
        std::vector<LibraryEntry> others;
        for (int slot = 0; slot < MemoryTimbreCount; ++slot)
            others.push_back(demo[static_cast<std::size_t>(slot + 1) % demo.size()]);
        std::string error;
        // The chooser's first line: the name sorts before DEMO.TMB.
        ASSERT_TRUE(writeNewLibrary(session.file("ALL.TMB"), others, error)) << error;
        ASSERT_NO_FATAL_FAILURE(openLibrary("ALL.TMB"));
        const std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdCompareLibrary));
        waitForExchange(before);
        answerBox(waitForBox(before, "Instrument"), true, false);
        const std::string& text = lastBoxText();
        EXPECT_EQ(0u, text.find("Records 1-128 and memory timbres 1-128: 128 differ.")) << text;
    }
}

// The order of the blocks matters. The part chosen for Midi Send decides the channel of the test
// note, the exported files are what the import reads, and the port is switched last because the
// instrument hears nothing after that.
TEST_P(InstrumentWalk, SyxFilesMidiPortAndTestNote) {
    ASSERT_NO_FATAL_FAILURE(openLibrary("DEMO.TMB"));
    // The name is kept because the library imported from demo.syx must open with the same first
    // timbre.
    const std::string timbre = loadFirstTimbre("DEMO.TMB");
    const std::vector<LibraryEntry> demo = recordsOf(session.file("DEMO.TMB"));
    ASSERT_FALSE(demo.empty());
    {
        SCOPED_TRACE("Export timbre as .syx: what Midi Send sends to part 4");
        const std::size_t from = heardCount();
        std::vector<XWindowInfo> before = session.otherWindows();
        ASSERT_NO_FATAL_FAILURE(choose(CmdMidiSend));
        answerPart(before, 4);
        const std::vector<Message> sent = heardSince(from, 1);
        ASSERT_EQ(1u, sent.size());
        // Parts count from 0x10 in the middle address byte, so part 4 is 0x13.
        EXPECT_EQ(0x13, sent[0].at(6)) << "part 4";

        before = session.otherWindows();
        answerFilePrompt(CmdExportTimbreSyx, "part4.syx");
        answerPart(before, 4, "EXPORTPART");
        // Polled because the file may be written after the dialog has been answered. It must equal
        // the message heard, byte for byte, checksum included.
        EXPECT_TRUE(waitUntil([&] { return readFileBytes(session.file("part4.syx")) == sent[0]; }))
            << describeMessages(messagesOf(readFileBytes(session.file("part4.syx"))), 0);

        SCOPED_TRACE("Export timbre as .syx of part 2 over part4.syx: asked, Cancel keeps it, "
                     "OK replaces it; the instrument's part stays 4 (the test note below)");
        answerFilePrompt(CmdExportTimbreSyx, "part4.syx");
        answerBox(waitForBox(before, "Warning"), false, true);
        EXPECT_EQ(sent[0], readFileBytes(session.file("part4.syx")));
        answerFilePrompt(CmdExportTimbreSyx, "part2.syx");
        answerPart(before, 2, "EXPORTPART");
        // The expected file is worked out from the message for part 4. The address byte falls by
        // two, from 0x13 to 0x11, so the checksum must rise by two to keep the sum a multiple of
        // 128. The mask keeps it in seven bits: 0x7F becomes 0x01.
        Message part2 = sent[0];
        part2[6] = 0x11;
        part2[part2.size() - 2] = static_cast<std::uint8_t>((part2[part2.size() - 2] + 2) & 0x7F);
        EXPECT_TRUE(waitUntil([&] { return readFileBytes(session.file("part2.syx")) == part2; }))
            << describeMessages(messagesOf(readFileBytes(session.file("part2.syx"))), 0);
    }
    {
        SCOPED_TRACE("Export library as .syx: one packed DT1 a record, slot by slot");
        answerFilePrompt(CmdExportLibrarySyx, "demo.syx");
        // Declared outside the lambda so that the last content read is there for the failure text
        // and for the checks that follow.
        Bytes bytes;
        EXPECT_TRUE(waitUntil([&] {
            bytes = readFileBytes(session.file("demo.syx"));
            return bytes.size() == demo.size() * PackedMessageSize;
        })) << bytes.size()
            << " bytes";
        const std::vector<Message> messages = messagesOf(bytes);
        ASSERT_EQ(demo.size(), messages.size());
        for (std::size_t i = 0; i < messages.size(); ++i) {
            const DataSet set = dataSetOf(messages[i]);
            EXPECT_EQ(Device, set.device);
            ASSERT_EQ(static_cast<int>(i), memorySlotOf(set)) << describeMessages(messages, i);
            EXPECT_TRUE(sameBlock(demo[i].block, blockOf(set.data))) << "record " << i + 1;
        }
    }
    {
        SCOPED_TRACE("Import .syx: the library's file gives its timbres again, own names");
        std::vector<XWindowInfo> before = session.otherWindows();
        answerFilePrompt(CmdImportSyx, "demo.syx");
        answerBox(waitForBox(before, "Import .syx"), true, false);
        answerPrompt(waitForDialog("NEWLIB", before), "again");
        EXPECT_TRUE(session.waitForTitle(std::string(ProgramTitle) + "AGAIN.TMB: " + timbre))
            << session.mainTitle();
        const std::vector<LibraryEntry> again = recordsOf(session.file("AGAIN.TMB"));
        ASSERT_EQ(demo.size(), again.size());
        // The name expected is the one inside the timbre, not demo[i].name: a .syx message carries
        // the packed timbre and has no place for a library's own record name.
        for (std::size_t i = 0; i < demo.size(); ++i) {
            char name[LibraryNameSize];
            timbreOwnName(demo[i].block, name);
            EXPECT_STREQ(name, again[i].name) << "record " << i + 1;
            EXPECT_TRUE(sameBlock(demo[i].block, again[i].block)) << "record " << i + 1;
        }

        SCOPED_TRACE("Export library as .syx over the open library: refused, the library kept");
        // The export below is given the name in small letters, while the open library is
        // AGAIN.TMB. It has to be recognised as the same file, and its bytes must stay as they
        // were.
        const Bytes library = readFileBytes(session.file("AGAIN.TMB"));
        answerFilePrompt(CmdExportLibrarySyx, "again.tmb");
        answerBox(waitForBox(before, "Error"), true, false);
        EXPECT_EQ(library, readFileBytes(session.file("AGAIN.TMB")));

        SCOPED_TRACE("Import .syx of a FIFO: refused at once, not waited on");
        // Opening a FIFO to read normally blocks until someone opens it to write, and nobody does
        // here. A program that waited on it would never show the error box.
        ASSERT_EQ(0, ::mkfifo(session.file("pipe.syx").c_str(), 0600));
        answerFilePrompt(CmdImportSyx, "pipe.syx");
        answerBox(waitForBox(before, "Error"), true, false);

        SCOPED_TRACE("Import .syx: a part's timbre, no library asked for");
        answerFilePrompt(CmdImportSyx, "part4.syx");
        answerBox(waitForBox(before, "Import .syx"), true, false);
        EXPECT_FALSE(
            waitUntil([&] { return session.otherWindows().size() > before.size(); }, Quiet))
            << "a window after a part's timbre";
    }
    {
        SCOPED_TRACE("Test note: from the menu, and with the keyboard by F9 too");
        // The log already holds the bytes of earlier sends, so the note is looked for after this
        // point.
        const std::size_t from = sentBytes(midiLog()).size();
        ASSERT_NO_FATAL_FAILURE(choose(CmdTestNote));
        if (!mouse()) keys("F9");
        // A note on and its note off, six bytes in all. The low half of the status byte counts
        // channels from 0, so 3 is channel 4. With the keyboard the note is played twice, from the
        // menu and by F9, which makes twelve bytes.
        const std::vector<int> note{0x93, 60, 100, 0x83, 60, 0}; // channel 4: the part chosen
        std::vector<int> sent;
        EXPECT_TRUE(waitUntil([&] {
            sent = sentBytes(midiLog());
            return sent.size() >= from + note.size() * (mouse() ? 1 : 2);
        })) << sent.size() - from
            << " bytes sent";
        // The result is not needed: this gives a surplus note time to reach the log, which is then
        // read again and compared as a whole.
        waitUntil([&] { return sentBytes(midiLog()).size() > sent.size(); }, Quiet);
        std::vector<int> expected;
        for (int times = mouse() ? 1 : 2; times > 0; --times)
            expected.insert(expected.end(), note.begin(), note.end());
        sent = sentBytes(midiLog());
        // The smaller of the two values keeps the start inside the vector if the log is shorter
        // than it was before.
        EXPECT_EQ(expected,
                  std::vector<int>(sent.begin() + static_cast<long>(std::min(from, sent.size())),
                                   sent.end()));
    }
    {
        SCOPED_TRACE("MIDI port: Cancel keeps the port, OK at once keeps it, sim switches");
        ASSERT_NO_FATAL_FAILURE(choosePort("Cancel", 0, ""));
        // This can be checked only before the first OK, which writes the file even though the port
        // stays the same.
        EXPECT_FALSE(fileExists(settingsFile()));
        ASSERT_NO_FATAL_FAILURE(expectSendHeard(true));

        ASSERT_NO_FATAL_FAILURE(choosePort("OK", 0, ""));
        EXPECT_TRUE(waitUntil([&] { return fileExists(settingsFile()); }));
        // The port written is the one the session started with, and it must be the first line of
        // the file.
        EXPECT_EQ(0u, textOf(settingsFile()).find("midi = raw:" + session.file("midi") + "\n"))
            << textOf(settingsFile());
        ASSERT_NO_FATAL_FAILURE(expectSendHeard(true));

        ASSERT_NO_FATAL_FAILURE(choosePort("line", 0, "Home Return"));
        // The file exists already with the raw port in it, so the wait is for its content and not
        // for the file to appear.
        EXPECT_TRUE(waitUntil([&] { return textOf(settingsFile()).find("midi = sim\n") == 0; }))
            << textOf(settingsFile());
        ASSERT_NO_FATAL_FAILURE(expectSendHeard(false));
    }
}

// Each test runs twice, once for each kind of input; mouse() inside the tests tells which run it
// is.
INSTANTIATE_TEST_SUITE_P(By, InstrumentWalk, ::testing::Values(Input::Mouse, Input::Keyboard),
                         inputName);

} // namespace
