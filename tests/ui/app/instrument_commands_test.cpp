// SPDX-License-Identifier: GPL-3.0-or-later
// The Instrument menu as a user goes through it, on the simulated instrument: the
// memory read into a new library and written back, a timbre written to a slot, .syx
// files imported and exported; cancels and refusals leave nothing behind.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/library_records.h"
#include "files/syx_file.h"
#include "model/packed_timbre.h"
#include "program/edit_state.h"
#include "program/errors.h"
#include "resources/resource_ids.h"
#include "support/recorded_boxes.h"
#include "ui/app/exchange_dialogs.h"
#include "ui/app/instrument_commands.h"
#include "ui/command_fixture.h"

namespace {

// Runs the Instrument menu's commands against a simulated instrument and checks its memory, the
// files in the folder and the texts of the boxes. A test sets up the answers to the boxes in the
// order they will come, then gives the command; a later step checks. The progress observer
// installed in SetUp records texts in static members and can click Cancel through cancelAt.
// demoLibrary makes the records of DEMO.TMB, taking the demo memory from its end: record 1 is
// memory timbre 128, record 2 is 127, so a mix-up of record and slot numbers shows.
std::vector<LibraryEntry> demoLibrary(int count) {
    std::vector<LibraryEntry> entries;
    for (int slot = 0; slot < count; ++slot) {
        LibraryEntry entry{};
        std::string error;
        EXPECT_TRUE(
            packedToBlock(VirtualInstrument::demoMemoryTimbre(127 - slot), entry.block, error));
        timbreOwnName(entry.block, entry.name);
        entries.push_back(entry);
    }
    return entries;
}

using Names = std::vector<std::string>;

// A folder is listed in no fixed order; sorted, two listings can be compared to show that a
// command left no file behind.
Names filesHere() {
    Names names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The 64 bytes that a timbre takes up in the instrument's memory, in the same type as memorySlot
// gives, so that EXPECT_EQ can compare and print them.
Bytes packedOf(const TimbreBlock& block) {
    const PackedTimbre packed = packTimbre(block);
    return Bytes(std::begin(packed.bytes), std::end(packed.bytes));
}

// The fixture of the commands that exchange with the instrument. The observer captures nothing, so
// what it writes and reads is static and has to be reset after each test.
class InstrumentCommands : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        std::string error;
        // GoogleTest skips the test body after a fatal failure in SetUp, so no test runs without
        // DEMO.TMB.
        ASSERT_TRUE(writeNewLibrary("DEMO.TMB", demoLibrary(3), error)) << error;
        for (int card = 0; card < 4; ++card)
            writeToneFile(card); // the Name/Tone panel shows the loaded tone
        progressObserver = [](HWND window) {
            // Nothing but the progress window takes input meanwhile.
            EXPECT_FALSE(IsWindowEnabled(editState.mainWindow));
            EXPECT_FALSE(IsWindowEnabled(editState.panels.levelBox));
            char text[80];
            GetDlgItemText(window, ProgressText, text, sizeof text);
            progressTexts.push_back(text);
            // The text just added counts, so a cancelAt of 3 clicks at the third text, and 0 never
            // clicks. SendMessage returns only after the window has handled the click, so the
            // cancel is in before the exchange goes on.
            if (cancelAt > 0 && static_cast<int>(progressTexts.size()) == cancelAt)
                SendMessage(window, WM_COMMAND, CancelButton, 0);
        };
    }
    void TearDown() override {
        // The static members outlive the test object: a leftover cancelAt would cancel the next
        // test's exchange, and leftover texts would spoil its counts.
        progressObserver = nullptr;
        progressTexts.clear();
        cancelAt = 0;
        PanelTest::TearDown();
    }
    // slot counts from 0 while the boxes count from 1: memory timbre 37 is slot 36, bytes 2304 to
    // 2367. The bytes are copied, so a slot taken before a write still shows what was there.
    Bytes memorySlot(int slot) {
        const auto& area = sim_.instrument().memoryArea();
        return Bytes(area.begin() + slot * 64, area.begin() + slot * 64 + 64);
    }
    static inline std::vector<std::string> progressTexts;
    static inline int cancelAt = 0; // the progress step at which Cancel is clicked
};

// The name is typed in small letters without an extension and becomes MEMORY.TMB. The demo
// memory's first and last timbres must land in records 1 and 128, so a shifted or reversed order
// fails.
TEST_F(InstrumentCommands, ReadMemoryMakesTheLibraryInSlotOrderAndOpensIt) {
    runProgram({[] {
                    expectModal(typeAndOk(NewLibNameField, "memory"));
                    command(CmdReadMemory);
                },
                [this] {
                    const std::vector<RecordText> records = libraryRecords("MEMORY.TMB");
                    ASSERT_EQ(128u, records.size());
                    EXPECT_EQ("PIANO     1/90", records[0]);
                    EXPECT_EQ("LEAD      8/118", records[127]);
                    EXPECT_STREQ("MEMORY.TMB", editState.libraryName);
                    EXPECT_EQ(128, editState.recordCount);
                    EXPECT_EQ(titleWith("MEMORY.TMB", ""), mainTitle());
                    EXPECT_EQ("Reading timbre 1 of 128", progressTexts.front());
                    EXPECT_EQ("Reading timbre 128 of 128", progressTexts.back());
                    EXPECT_EQ(1u, receivedCount()); // one request for the whole area
                    EXPECT_TRUE(boxTexts().empty());
                }});
}

TEST_F(InstrumentCommands, ACancelledReadMakesNoLibraryAndSaysSo) {
    // The third progress text comes long before the 128th timbre, so a library written as the
    // timbres arrive would be left on disk here.
    cancelAt = 3;
    runProgram({[] {
                    expectModal(typeAndOk(NewLibNameField, "MEMORY"));
                    expectModal(closeBox());
                    command(CmdReadMemory);
                },
                [] {
                    EXPECT_FALSE(fileExists("MEMORY.TMB"));
                    EXPECT_STREQ("", editState.libraryName);
                    EXPECT_EQ(std::vector<std::string>{"Reading cancelled. No library was made."},
                              boxTexts());
                }});
}

// DEMO.TMB is there from SetUp. The name is checked before the request goes out, so no long read
// is done for a library that cannot be made.
TEST_F(InstrumentCommands, AReadIntoAnExistingNameIsRefusedBeforeAnyExchange) {
    runProgram({[] {
                    expectModal(typeAndOk(NewLibNameField, "DEMO"));
                    expectModal(closeBox());
                    command(CmdReadMemory);
                },
                [this] {
                    EXPECT_EQ(std::vector<std::string>{errorText(ErrFileExists)}, errorTexts());
                    EXPECT_EQ(0u, receivedCount());
                }});
}

TEST_F(InstrumentCommands, WriteLibraryToMemoryGoesToTheFirstSlotsAfterOneQuestion) {
    const Bytes untouched = memorySlot(3);
    runProgram(
        {[] {
             expectModal(chooseFile("DEMO.TMB"));
             command(CmdOpenLibrary);
         },
         [] {
             expectModal(answerBox(IDOK));
             expectModal(closeBox());
             command(CmdWriteLibraryToMemory);
         },
         [this, untouched] {
             const std::vector<LibraryEntry> demo = demoLibrary(3);
             for (int slot = 0; slot < 3; ++slot)
                 EXPECT_EQ(packedOf(demo[static_cast<std::size_t>(slot)].block), memorySlot(slot));
             EXPECT_EQ(untouched, memorySlot(3));
             EXPECT_NE(progressTexts.end(), std::find(progressTexts.begin(), progressTexts.end(),
                                                      "Writing timbre 3 of 3"));
             EXPECT_EQ("Verifying timbre 3 of 3", progressTexts.back());
             // The demo patches play slots 1 and 3, whose sounds no slot keeps after.
             EXPECT_EQ((std::vector<std::string>{"The write overwrites 2 timbres that 12 of the "
                                                 "64 patches play with other sounds.\nWrite "
                                                 "records 1-3 of DEMO.TMB to memory timbres 1-3?",
                                                 "3 memory timbres written and verified."}),
                       boxTexts());
         }});
}

// Only a whole decimal number in range is a slot: "1e3" is no slot 1, "3x" no slot 3.
// The question names what is there and what goes there; the write ends in one box.
TEST_F(InstrumentCommands, WriteTimbreToMemoryAsksTheSlotAndConfirms) {
    // The slots that "1e3" and "3x" would hit if only their leading digits were read; the copies
    // show later that neither was touched.
    const Bytes first = memorySlot(0), third = memorySlot(2);
    runProgram({[] {
                    expectModal(chooseFile("DEMO.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    expectModal(chooseTimbre(1));
                    command(CmdLoadTimbre);
                },
                [this] {
                    forgetSent();
                    // Each wrong entry gives two boxes: the one for the slot and the error. 0 and
                    // 129 lie just outside 1 to 128, and " 2" shows that a leading blank is
                    // refused too.
                    for (const char* typed : {"0", "129", "1e3", "3x", "-1", " 2"}) {
                        expectModal(typeAndOk(SlotField, typed));
                        expectModal(closeBox());
                        command(CmdWriteTimbreToMemory);
                    }
                },
                [this] {
                    EXPECT_EQ(0u, receivedCount()); // refused before any exchange
                    expectModal(typeAndOk(SlotField, "37"));
                    expectModal(answerBox(IDOK));
                    expectModal(closeBox());
                    command(CmdWriteTimbreToMemory);
                },
                [this, first, third] {
                    // chooseTimbre counts from 0, so 1 took the second record, which is demo
                    // memory timbre 127; slot 36 is memory timbre 37.
                    EXPECT_EQ(packedOf(demoLibrary(2)[1].block), memorySlot(36));
                    EXPECT_EQ(first, memorySlot(0));
                    EXPECT_EQ(third, memorySlot(2));
                    // Six refusals, then the question and the report. The question names the
                    // timbre that the slot held until then before the one that replaces it.
                    std::vector<std::string> expected(6, errorText(ErrSlotRange));
                    expected.push_back(
                        "Overwrite memory timbre 37, BRASS     5, with LEAD      7?");
                    expected.push_back("1 memory timbre written and verified.");
                    EXPECT_EQ(expected, boxTexts());
                }});
}

// The instrument's own bits (padding, bits no field names) survive a backup and a
// restore; the restore is read back.
TEST_F(InstrumentCommands, BackUpAndRestoreMemoryKeepEveryBit) {
    auto& area = sim_.instrument().memoryArea();
    // Memory timbre 5 begins at 4 * 64 = 256, so these are bytes 317 and 287. The bytes from 24 on
    // hold four bits each, four to a word, lowest first: word 1 is bytes 28 to 31, and bit 3 of
    // byte 31 is its bit 15.
    area[4 * 64 + 61] = 0x0C;      // padding of memory timbre 5
    area[4 * 64 + 24 + 7] |= 0x08; // word 1 bit 15
    // A copy, not a reference: area follows the memory when it is cleared below.
    const VirtualInstrument::MemoryArea before = area;
    runProgram({[] {
                    expectModal(typeAndOk(SyxFileField, "backup.syx"));
                    expectModal(closeBox());
                    command(CmdBackupMemory);
                },
                [this] {
                    // Each message is the 64 bytes of a timbre and 10 around them; 128 of them
                    // make 9472 bytes.
                    EXPECT_EQ(128u * 74, readFileBytes("backup.syx").size());
                    // With the memory cleared, what is there after the restore can have come only
                    // from the file.
                    std::fill(sim_.instrument().memoryArea().begin(),
                              sim_.instrument().memoryArea().end(), 0);
                    // Drops the backup's own request, so that the 256 below are the restore's
                    // alone.
                    forgetSent();
                    expectModal(typeAndOk(SyxFileField, "backup.syx"));
                    expectModal(answerBox(IDOK));
                    expectModal(closeBox());
                    command(CmdRestoreMemory);
                },
                [this, before] {
                    EXPECT_EQ(before, sim_.instrument().memoryArea());
                    EXPECT_EQ(256u, receivedCount()); // 128 DT1, 128 RQ1 reading back
                    EXPECT_EQ("Verifying timbre 128 of 128", progressTexts.back());
                    EXPECT_EQ((std::vector<std::string>{
                                  "The 128 memory timbres are backed up in backup.syx.",
                                  "128 messages: 128 memory timbres, 0 part timbres found.\nWrite "
                                  "128 memory timbres of backup.syx to the instrument as they are?",
                                  "128 memory timbres written and verified."}),
                              boxTexts());
                }});
}

TEST_F(InstrumentCommands, CompareLibraryWithInstrumentListsTheRecordsThatDiffer) {
    runProgram({[] {
                    expectModal(chooseFile("DEMO.TMB"));
                    command(CmdOpenLibrary);
                },
                [this] {
                    // Record 2 is memory timbre 2 but for its vibrato depth and library name.
                    const std::vector<LibraryEntry> demo = demoLibrary(3);
                    LibraryEntry second{};
                    std::string error;
                    PackedTimbre packed;
                    // Starts from what slot 2 really holds, so the one changed byte is the whole
                    // difference. The name is kept beside the block, and the expected text shows
                    // that it does not count as one.
                    std::copy_n(sim_.instrument().memoryArea().begin() + 64, 64, packed.bytes);
                    ASSERT_TRUE(packedToBlock(packed, second.block, error));
                    std::snprintf(second.name, sizeof second.name, "SECOND");
                    // Turning the lowest bit over changes the value by one whatever it was.
                    second.block.bytes[44] ^= 1;
                    ASSERT_TRUE(writeNewLibrary("TWO.TMB", {demo[0], second}, error));
                    expectModal(chooseFile("TWO.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    expectModal(closeBox());
                    command(CmdCompareLibrary);
                },
                [this] {
                    ASSERT_EQ(1u, boxTexts().size());
                    // Record 1 is memory timbre 128, whole: the records are compared with
                    // the slots that hold them, not with the slots of their numbers.
                    EXPECT_EQ(
                        "Records 1-2 compared with the memory timbres that hold their "
                        "sounds: 1 differs.\nSlot 2: record 2 (SECOND) differs in Vib. depth.",
                        boxTexts()[0]);
                    EXPECT_EQ(1u, receivedCount()); // one request for the whole area
                }});
}

TEST_F(InstrumentCommands, AMemoryTimbreThatIsNoTimbreIsNamedAndNoLibraryMade) {
    // Byte 30 is one of those that hold four bits, so 0x10, or 16, is the smallest value that
    // cannot be there. One bad timbre in 128 is enough to refuse them all.
    sim_.instrument().memoryArea()[4 * 64 + 30] = 0x10;
    runProgram({[] {
                    expectModal(typeAndOk(NewLibNameField, "MEMORY"));
                    expectModal(closeBox());
                    command(CmdReadMemory);
                },
                [] {
                    EXPECT_FALSE(fileExists("MEMORY.TMB"));
                    EXPECT_EQ(std::vector<std::string>{"Memory timbre 5: packed timbre not taken: "
                                                       "byte 30 is 16, not 0..15. Nothing was "
                                                       "done."},
                              errorTexts());
                }});
}

TEST_F(InstrumentCommands, ATimbreBeyondItsFieldsIsNotWrittenToMemoryAndTheBoxNamesIt) {
    runProgram({[] {
                    // Written straight into the block, past the panels. The slot is asked for
                    // first; the timbre is packed after that and refused before any message.
                    timbreBlock.bytes[24] = 40; // five bits of tone card hold 0-31
                    expectModal(typeAndOk(SlotField, "5"));
                    expectModal(closeBox());
                    command(CmdWriteTimbreToMemory);
                },
                [this] {
                    EXPECT_EQ(std::vector<std::string>{"The edited timbre: timbre not packed: "
                                                       "toneCard (byte 24) is 40, more than its 5 "
                                                       "bits hold. Nothing was done."},
                              errorTexts());
                    EXPECT_EQ(0u, receivedCount());
                }});
}

TEST_F(InstrumentCommands, ExportedLibraryImportsIntoANewLibraryByteIdentical) {
    runProgram({[] {
                    expectModal(chooseFile("DEMO.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    expectModal(typeAndOk(SyxFileField, "demo.syx"));
                    command(CmdExportLibrarySyx);
                },
                [] {
                    // Import comes in three boxes here: the file, what was found in it, and the
                    // name for the new library that the memory timbres go into.
                    expectModal(typeAndOk(SyxFileField, "demo.syx"));
                    expectModal(closeBox());
                    expectModal(typeAndOk(NewLibNameField, "AGAIN"));
                    command(CmdImportSyx);
                },
                [] {
                    EXPECT_EQ(readFileBytes("DEMO.TMB"), readFileBytes("AGAIN.TMB"));
                    EXPECT_STREQ("AGAIN.TMB", editState.libraryName);
                    EXPECT_EQ(std::vector<std::string>{"3 messages: 3 memory timbres, 0 part "
                                                       "timbres found."},
                              boxTexts());
                }});
}

TEST_F(InstrumentCommands, AnImportedPartTimbreBecomesTheEditedOne) {
    const TimbreBlock block = demoLibrary(1)[0].block;
    std::string error;
    // The file is made for part 4, but the timbre becomes the edited one all the same. 0x10 and
    // 0x2B are the IDs the program uses here.
    ASSERT_TRUE(writeBinaryFile("part.syx", partTimbreSyx(block, 4, 0x10, 0x2B), error));
    runProgram({[] {
                    expectModal(typeAndOk(SyxFileField, "part.syx"));
                    expectModal(closeBox());
                    command(CmdImportSyx);
                },
                [block] {
                    EXPECT_EQ(0, std::memcmp(block.bytes, timbreBlock.bytes, TimbreSize));
                    // Nothing was loaded before, so it is the import that made the edited timbre
                    // valid.
                    EXPECT_EQ(1, editState.timbreValid);
                    EXPECT_EQ(std::vector<std::string>{"1 message: 0 memory timbres, 1 part "
                                                       "timbre found."},
                              boxTexts());
                }});
}

TEST_F(InstrumentCommands, ExportTimbreIsWhatMidiSendSends) {
    runProgram({[] {
                    expectModal(chooseFile("DEMO.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    expectModal(chooseTimbre(0));
                    command(CmdLoadTimbre);
                },
                [] {
                    expectModal(typeAndOk(SyxFileField, "timbre.syx"));
                    // The part goes into the message, so export and send have to be given the same
                    // one for the bytes to match.
                    expectModal(typePart("2"));
                    command(CmdExportTimbreSyx);
                },
                [] {
                    expectModal(typePart("2"));
                    command(CmdMidiSend);
                },
                [this] {
                    const auto& received = sim_.instrument().receivedMessages();
                    ASSERT_FALSE(received.empty());
                    EXPECT_EQ(received.back(), readFileBytes("timbre.syx"));
                }});
}

// Error 19 before any file is asked for, as every exchange says it.
TEST_F(InstrumentCommands, ExportWithAnIdOf128OrMoreIsError19AndWritesNothing) {
    const Names before = filesHere();
    runProgram({[] {
                    expectModal(chooseFile("DEMO.TMB"));
                    command(CmdOpenLibrary);
                },
                [] {
                    // 0x90 is 144, past the 127 that a MIDI data byte can hold. One box is set up
                    // and no file name, because the error has to come first.
                    editState.deviceId = 0x90;
                    expectModal(closeBox());
                    command(CmdExportLibrarySyx);
                },
                [] {
                    // The device ID is put right again, so the second error comes from the model
                    // ID 0xAB, 171, alone.
                    editState.deviceId = 0x10;
                    editState.modelId = 0xAB;
                    expectModal(closeBox());
                    command(CmdExportTimbreSyx);
                },
                [before] {
                    EXPECT_EQ(
                        (std::vector<std::string>{errorText(ErrMidiIds), errorText(ErrMidiIds)}),
                        errorTexts());
                    EXPECT_EQ(before, filesHere());
                }});
}

// No command that writes a .syx writes it over the open library: each is refused before
// anything is asked of the instrument.
TEST_F(InstrumentCommands, NoSyxIsWrittenOverTheOpenLibrary) {
    const Bytes library = readFileBytes("DEMO.TMB");
    const int writers[] = {CmdExportLibrarySyx, CmdExportTimbreSyx,  CmdBackupMemory,
                           CmdReadPatchMemory,  CmdReadRhythmSetups, CmdReadRhythmEdit,
                           CmdBackUpInstrument, CmdSavePatch};
    std::vector<Step> steps = {[] {
                                   expectModal(chooseFile("DEMO.TMB"));
                                   command(CmdOpenLibrary);
                               },
                               [] {
                                   expectModal(closeBox()); // the patch for Save patch
                                   command(CmdReadPatch);
                               },
                               [this] { forgetSent(); }};
    for (const int writer : writers)
        steps.push_back([writer] {
            // The open library is DEMO.TMB; the name in small letters has to be recognised as the
            // same file.
            expectModal(typeAndOk(SyxFileField, "demo.tmb"));
            expectModal(closeBox());
            command(writer);
        });
    steps.push_back([this, library, &writers] {
        // One error for each of the eight commands; the library's bytes and the count of 0 show
        // that neither the file nor the instrument was touched.
        EXPECT_EQ(std::vector<std::string>(std::size(writers), errorText(ErrSyxFile)),
                  errorTexts());
        EXPECT_EQ(library, readFileBytes("DEMO.TMB"));
        EXPECT_EQ(0u, receivedCount());
    });
    runProgram(steps);
}

// The program is not held until a writer comes to the FIFO.
TEST_F(InstrumentCommands, ImportOfAFifoIsRefusedAtOnce) {
    // Nobody opens the other end. An open that waits for a writer would hang the test here rather
    // than fail it.
    ASSERT_EQ(0, ::mkfifo("pipe.syx", 0600));
    runProgram({[] {
                    expectModal(typeAndOk(SyxFileField, "pipe.syx"));
                    expectModal(closeBox());
                    command(CmdImportSyx);
                },
                [] { EXPECT_EQ(std::vector<std::string>{errorText(ErrSyxFile)}, errorTexts()); }});
}

} // namespace

// ---- Find instrument

struct FindRow {
    // For the reader of the table; the test's name is made from the row's number, since "no file
    // made" has blanks, which a test name may not have.
    const char* what;
    bool config;  // krv.cfg in the folder when the command runs
    int answer;   // to the question
    Bytes stored; // krv.cfg afterwards; empty: none
    // The ID in use afterwards: 0x18 is the 24 that answered, 0x10 the one the program had before.
    std::uint8_t deviceId;
};

class FindInstrument : public InstrumentCommands, public ::testing::WithParamInterface<FindRow> {};

// krv.cfg is put there or removed only when the program is already running, so its IDs differ from
// those in use: the file has 0x16 and 0x00, the program 0x2B and 0x10.
TEST_P(FindInstrument, TheAnsweringIdIsOfferedAndKeptAsConfigureKeepsIt) {
    const FindRow& row = GetParam();
    sim_.instrument().setDeviceId(24); // device 25 on the unit
    runProgram({[&] {
                    // A third byte is no ID: it stays as it is.
                    if (row.config)
                        writeFileBytes("krv.cfg", {0x16, 0x00, 0x55});
                    else
                        std::remove("krv.cfg");
                    expectModal(answerBox(row.answer));
                    command(CmdFindInstrument);
                },
                [&] {
                    EXPECT_EQ(std::vector<std::string>{"An instrument answered on device ID 25. "
                                                       "Use this device ID?"},
                              boxTexts());
                    // The model ID stands first and the device ID second. OK writes both from the
                    // program, 0x2B and 0x18; declined, even the old 0x16 and 0x00 stay, and a
                    // missing file is not made.
                    EXPECT_EQ(row.stored, readFileBytes("krv.cfg"));
                    EXPECT_EQ(row.deviceId, editState.deviceId);
                    EXPECT_EQ(0x2B, editState.modelId);
                    EXPECT_EQ("Asked 1 of 16 device IDs", progressTexts.front());
                    // The search goes from 16 up: 24 is the ninth ID, and the search ends there
                    // with seven not asked.
                    EXPECT_EQ("Asked 9 of 16 device IDs",
                              progressTexts.back()); // the ninth answered
                    EXPECT_TRUE(errorTexts().empty());
                }});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FindInstrument,
    ::testing::Values(FindRow{"kept", true, IDOK, Bytes{0x2B, 0x18, 0x55}, 0x18},
                      FindRow{"no file made", false, IDOK, Bytes{}, 0x18},
                      FindRow{"declined", true, IDCANCEL, Bytes{0x16, 0x00, 0x55}, 0x10}),
    [](const auto& row) { return std::to_string(row.index); });

TEST_F(InstrumentCommands, FindInstrumentSaysWhenNoneAnswered) {
    // 40 lies past 31, the last ID asked. The box counts as the unit does, one higher: 16 to 31
    // become 17 to 32.
    sim_.instrument().setDeviceId(40);
    runProgram({[] {
                    expectModal(closeBox());
                    command(CmdFindInstrument);
                },
                [this] {
                    EXPECT_EQ(std::vector<std::string>{"No instrument answered on device IDs 17 "
                                                       "to 32."},
                              boxTexts());
                    EXPECT_EQ(16u, receivedCount());
                    EXPECT_EQ("Asked 16 of 16 device IDs", progressTexts.back());
                    EXPECT_EQ(Bytes({0x2B, 0x10}), readFileBytes("krv.cfg"));
                }});
}

TEST_F(InstrumentCommands, FindInstrumentStopsAtCancel) {
    sim_.instrument().setDeviceId(40);
    cancelAt = 3; // Cancel clicked while the window shows 2 asked: no third
    // No box is set up: a cancelled search ends without a word, unlike a cancelled read.
    runProgram({[] { command(CmdFindInstrument); },
                [this] {
                    EXPECT_TRUE(boxTexts().empty());
                    EXPECT_EQ(2u, receivedCount());
                }});
}
