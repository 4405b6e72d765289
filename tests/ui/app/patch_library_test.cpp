// SPDX-License-Identifier: GPL-3.0-or-later
// Patch and rhythm libraries from the Patch menu on the simulated instrument: a write
// or restore that leaves slots out names them in its one box, a file giving a slot twice
// is refused before anything is sent, and Save patch to library changes that slot alone.
#include <string>
#include <vector>

#include "files/backup_file.h"
#include "files/slot_library.h"
#include "resources/resource_ids.h"
#include "support/roland_bytes.h"
#include "ui/app/patch_commands.h"
#include "ui/command_fixture.h"

namespace {

// Builds .syx files out of patterned slot bytes, feeds them to the Patch menu's commands through
// scripted dialogs, and checks the boxes shown, what reached the instrument and the bytes left on
// disk. The WriteRow table covers writing and restoring; the SavePatch tests cover changing a
// file. In both, the first step queues the answers before it issues the command, and the next step
// looks at the outcome, so the queued order must match the order in which the dialogs open.
constexpr int PatchSize = 160;
constexpr int RhythmSize = 1568;
const Bytes PatchStart = {0x03, 0x00, 0x00};
const Bytes RhythmStart = {0x05, 0x00, 0x00};

// Each value lasts five bytes and stays within 0 to 15: seed 1 gives five 1s, then five 2s. The
// pattern repeats after 80 bytes, so the patches of one call are alike, and two copies of a patch
// differ because their seeds do.
Bytes slots(int count, int size, int seed) {
    Bytes bytes(static_cast<std::size_t>(count * size));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>((i / 5 + static_cast<std::size_t>(seed)) & 0x0F);
    return bytes;
}

Bytes joined(const Bytes& a, const Bytes& b) {
    Bytes all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

struct WriteRow {
    const char* situation;
    int command;
    // False in the refused cases: the refusal comes before any question, so an answer queued for
    // one would meet the wrong box.
    bool asked; // the question before sending comes
    Bytes (*file)();
    const char* box; // the last box
    bool sent;
};

void PrintTo(const WriteRow& row, std::ostream* out) {
    *out << row.situation;
}

// PanelTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SlotsLeftOut : public PanelTest, public ::testing::WithParamInterface<WriteRow> {};

TEST_P(SlotsLeftOut, AreNamedInTheOneBox) {
    writeFileBytes("in.syx", GetParam().file());
    runProgram({[] {
                    expectModal(typeAndOk(SyxFileField, "in.syx"));
                    if (GetParam().asked) expectModal(answerBox(IDOK));
                    expectModal(closeBox());
                    command(GetParam().command);
                },
                [this] {
                    EXPECT_EQ(GetParam().box, boxTexts().back());
                    EXPECT_EQ(GetParam().sent, receivedCount() > 0);
                }});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlotsLeftOut,
    ::testing::Values(
        WriteRow{"a patch library whose last patch is cut off", CmdWritePatchLibrary, true,
                 [] {
                     // Ten bytes short, patch 64 keeps 150 of its 160 bytes and must not be sent,
                     // while the 63 before it are whole.
                     const Bytes patches = slots(64, PatchSize, 1);
                     return dataSets(PatchStart, Bytes(patches.begin(), patches.end() - 10));
                 },
                 "63 patches written and verified.\n\nNot sent:\npatch 64: cut off", true},
        WriteRow{"a backup of rhythm set-ups 1 and 4", CmdRestoreInstrument, true,
                 [] {
                     // 3 * 1568 = 4704 bytes past the start is where set-up 4 begins, which leaves
                     // 2 and 3 as a gap.
                     return joined(dataSets(RhythmStart, slots(1, RhythmSize, 2)),
                                   dataSets(addressAfter(RhythmStart, 3 * RhythmSize),
                                            slots(1, RhythmSize, 3)));
                 },
                 "2 slots written and verified.\n\nNot sent:\nrhythm set-ups 2 and 3: missing",
                 true},
        WriteRow{"a patch library giving patches 12 and 13 twice", CmdWritePatchLibrary, false,
                 [] {
                     // 11 * 160 = 1760 bytes past the start is patch 12, so two patches of another
                     // seed overlay 12 and 13 with different bytes.
                     return joined(dataSets(PatchStart, slots(64, PatchSize, 4)),
                                   dataSets(addressAfter(PatchStart, 11 * PatchSize),
                                            slots(2, PatchSize, 5)));
                 },
                 "in.syx is refused: nothing was sent.\npatches 12 and 13: two different copies",
                 false},
        WriteRow{"a backup giving the set-up area twice", CmdRestoreInstrument, false,
                 [] {
                     return joined(dataSets({0x00, 0x00, 0x00}, slots(1, 100, 6)),
                                   dataSets({0x00, 0x00, 0x00}, slots(1, 100, 7)));
                 },
                 "in.syx is refused: nothing was sent.\nset-up area: two different copies", false},
        WriteRow{"memory timbres giving timbre 3 twice", CmdRestoreMemory, false,
                 [] {
                     // Address bytes carry seven bits, so 02 01 00 lies 128 bytes after 02 00 00:
                     // past two timbres of 64 bytes, at timbre 3.
                     return joined(dataSets({0x02, 0x00, 0x00}, slots(4, 64, 1)),
                                   dataSets({0x02, 0x01, 0x00}, slots(1, 64, 2)));
                 },
                 "in.syx is refused: nothing was sent.\nmemory timbre 3: two different copies",
                 false}));

class SavePatch : public PanelTest {};

// Into a whole backup among another maker's messages: patch 6's bytes change where the
// backup holds them; the file keeps its length and every other slot.
TEST_F(SavePatch, ChangesThatSlotOfAWholeBackupAlone) {
    // Put first, this message shifts the backup's data by six bytes, so a slot's place has to be
    // found from the messages and not from a fixed offset.
    const Bytes other = {0xF0, 0x43, 0x10, 0x4C, 0x00, 0xF7};
    const Bytes before = joined(other, joined(dataSets({0x02, 0x00, 0x00}, slots(128, 64, 8)),
                                              dataSets(PatchStart, slots(64, PatchSize, 9))));
    writeFileBytes("all.syx", before);
    editedPatch = slots(1, PatchSize, 10);
    runProgram({[] {
                    expectModal(typeAndOk(SyxFileField, "all.syx"));
                    expectModal(typeAndOk(SlotField, "6"));
                    expectModal(answerBox(IDOK)); // patch 6 is replaced
                    command(CmdSavePatch);
                },
                [&] {
                    const Bytes after = readFileBytes("all.syx");
                    ASSERT_EQ(before.size(), after.size());
                    EXPECT_EQ(other, Bytes(after.begin(), after.begin() + 6));
                    const BackupContents was = readBackup(before, 0x2B);
                    const BackupContents now = readBackup(after, 0x2B);
                    EXPECT_EQ(was.image.areas[1].bytes, now.image.areas[1].bytes);
                    const std::vector<SlotEntry> patches = slotEntries(now, PatchArea);
                    ASSERT_EQ(64u, patches.size());
                    // The dialog counts slots from one, so slot 6 is entry 5 here. Entry 6 is its
                    // neighbour and would show a write that ran past the end.
                    EXPECT_EQ(editedPatch, patches[5].bytes);
                    EXPECT_EQ(slotEntries(was, PatchArea)[6].bytes, patches[6].bytes);
                    EXPECT_EQ(1u, boxTexts().size()); // the question alone
                }});
}

TEST_F(SavePatch, NeverWritesAFileItCannotReadWhole) {
    // One byte more than 4 MiB (4194304 + 1), which the save must refuse: a partial read written
    // back would cut the file short.
    const Bytes big((4L << 20) + 1, 0xF8);
    writeFileBytes("big.syx", big);
    editedPatch = slots(1, PatchSize, 10);
    runProgram({[] {
                    expectModal(typeAndOk(SyxFileField, "big.syx"));
                    expectModal(typeAndOk(SlotField, "6"));
                    expectModal(closeBox());
                    command(CmdSavePatch);
                },
                [&] {
                    EXPECT_EQ(big, readFileBytes("big.syx"));
                    EXPECT_EQ(std::vector<std::string>{"Cannot read or write the .syx file!"},
                              errorTexts());
                }});
}

} // namespace
