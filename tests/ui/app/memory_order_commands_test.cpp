// SPDX-License-Identifier: GPL-3.0-or-later
// Write library to memory after the library was sorted, as a user comes to it: Read
// memory to library, Save As (which sorts), Write library to memory; what the instrument's
// memory and patches hold after each answer to the question, checked slot by slot. Arrange
// memory's moves, swaps and copies, checked the same way.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/library_records.h"
#include "model/memory_order.h"
#include "model/packed_timbre.h"
#include "program/edit_state.h"
#include "resources/resource_ids.h"
#include "support/recorded_boxes.h"
#include "ui/command_fixture.h"

namespace {

// One way to answer the question the write puts up. The name becomes the tail of the test's name,
// so it must be unique in its table and hold only letters, digits and underscores; the button is
// the command id sent to the dialog.
struct AnswerRow {
    const char* name;
    int button;
};

const AnswerRow AnswerRows[] = {
    {"UpdatePatches", FollowUpdateButton},
    {"WriteTimbresOnly", FollowTimbresButton},
    {"Cancel", CancelButton},
};

// The instrument's memory and patches at hand.
class MemoryAtHand : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        for (int card = 0; card < 4; ++card)
            writeToneFile(card); // a timbre loaded shows its tone
    }
    // Cuts the simulated instrument's memory area into timbres: slot n starts at byte n *
    // PackedTimbreSize, so slot 2 starts two timbres in. The vector is a copy, so one taken before
    // a command stays as it was and can be compared with one taken after.
    std::vector<PackedTimbre> memory() {
        std::vector<PackedTimbre> slots(MemoryTimbreCount);
        const auto& area = sim_.instrument().memoryArea();
        for (std::size_t slot = 0; slot < slots.size(); ++slot)
            std::copy_n(area.begin() + static_cast<std::ptrdiff_t>(slot * PackedTimbreSize),
                        PackedTimbreSize, slots[slot].bytes);
        return slots;
    }
    std::vector<PackedPatch> patches() {
        return patchesOf(sim_.instrument().bulkArea(BulkKind::PatchMemory));
    }
    // Tells a write from other traffic by the fifth byte of a message, 0x12; the size test comes
    // first so that a shorter message is passed over, not read past its end. The tests call
    // forgetSent just before the command they watch, to leave the traffic of earlier steps out.
    bool sentDataSet() {
        const auto& messages = sim_.instrument().receivedMessages();
        return std::any_of(messages.begin(), messages.end(), [](const auto& message) {
            return message.size() > 4 && message[4] == 0x12;
        });
    }
};

// The parameter comes in through WithParamInterface because the fixture already brings the test
// base class; TestWithParam would add a second one.
class WriteSortedLibrary : public MemoryAtHand, public ::testing::WithParamInterface<AnswerRow> {};

// Every nibble of the patch but the parts' timbre numbers (bits 0-6 of each part's first word).
bool sameButTimbres(const PackedPatch& a, const PackedPatch& b) {
    // Works on a copy of b that is given a's timbre numbers, so that any nibble still different
    // lies elsewhere. If part 3 plays timbre 5 in a and 9 in b, the copy gets 5 and the two
    // compare equal unless something else differs. Parts count from 1.
    PackedPatch c = b;
    for (int part = 1; part <= PartAreaCount; ++part)
        setPatchPartValue(c, part, PatchPartFields[0], static_cast<unsigned>(partTimbre(a, part)));
    return std::equal(std::begin(a.nibbles), std::end(a.nibbles), c.nibbles);
}

// The steps share the edit state and the library file, so their order matters: read the memory,
// load a timbre, save it under a new name, write the library back, then compare. The snapshots are
// taken before the first step and the question's text is carried from the fourth step to the
// fifth.
TEST_P(WriteSortedLibrary, ThePatchesPlayWhatTheUserChose) {
    const AnswerRow& row = GetParam();
    const std::vector<PackedTimbre> before = memory();
    const std::vector<PackedPatch> patchesBefore = patches();
    std::string question;
    runProgram(
        {[] {
             // The answer is queued before the command, since the dialog runs inside the command
             // and needs it by then. The name typed here gives the MEMORY.TMB read back later.
             expectModal(typeAndOk(NewLibNameField, "memory"));
             command(CmdReadMemory);
         },
         [] {
             // The record that sorts last, saved again under a name that sorts early: the
             // record the write leaves out is a sound the library holds twice.
             const auto* first = editState.libraryIndex;
             // The entries are character arrays, so they are compared with strcmp; a plain < would
             // compare their addresses. The distance from the first entry is the record's index,
             // counted from 0, as chooseTimbre takes it.
             const auto* last = std::max_element(
                 first, first + editState.recordCount,
                 [](const auto& a, const auto& b) { return std::strcmp(a, b) < 0; });
             expectModal(chooseTimbre(static_cast<int>(last - first)));
             command(CmdLoadTimbre);
         },
         [] {
             expectModal(typeAndOk(SaveTimbreNameField, "MY SOUND 123"));
             command(CmdSaveAs);
         },
         [this, &row, &question] {
             // 128 timbres read from the memory and the one just saved: one more than the memory
             // has slots for, which brings up the sentence on the record left out.
             ASSERT_EQ(129, editState.recordCount);
             forgetSent();
             // The text is taken before the button is sent, because the answer closes the dialog.
             expectModal([&row, &question](HWND dialog) {
                 question = itemText(dialog, FollowText);
                 SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(row.button), 0);
             });
             // The boxes are queued in the order they come up: none after Cancel, one after the
             // timbres alone, two when the patches are updated as well.
             if (row.button != CancelButton) expectModal(closeBox());       // the timbres verified
             if (row.button == FollowUpdateButton) expectModal(closeBox()); // the patches
             command(CmdWriteLibraryToMemory);
         },
         [&] {
             // Read from the file again, so the slots are checked against the sorted order on
             // disk: record n should now be in slot n.
             std::vector<LibraryEntry> records;
             std::string error;
             ASSERT_TRUE(readLibraryRecords("MEMORY.TMB", records, error)) << error;
             ASSERT_EQ(129u, records.size());
             // A find result of 0 means the text begins this way. Index 128 is the record the user
             // sees as 129. The counts that follow in the sentence depend on the data, so the next
             // check looks for its end only.
             EXPECT_EQ(0u, question.find("Record 129 (" + std::string(records[128].name) +
                                         ") will not be written: the memory holds 128 timbres."
                                         "\nThe write moves "))
                 << question;
             EXPECT_NE(std::string::npos,
                       question.find(" of the 64 patches play. Update the patches to play the "
                                     "same timbres at their new slots?"))
                 << question;
             const std::vector<PackedTimbre> after = memory();
             const std::vector<PackedPatch> patchesAfter = patches();
             if (row.button == CancelButton) {
                 EXPECT_FALSE(sentDataSet());
                 for (int slot = 0; slot < MemoryTimbreCount; ++slot)
                     EXPECT_TRUE(
                         std::equal(before[slot].bytes, before[slot].bytes + 64, after[slot].bytes))
                         << slot;
             } else {
                 // A library record has another form than a memory slot, so it is packed first and
                 // then compared by sound and by name. Record 129 has no slot and is not looked
                 // for.
                 for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
                     const PackedTimbre record = packTimbre(records[slot].block);
                     EXPECT_TRUE(sameSound(record, after[slot]) && sameName(record, after[slot]))
                         << slot;
                 }
             }
             // Counts patches, not parts: a patch with three parts renumbered adds one. The
             // assertion before the count makes sure that a change can only be in the timbre
             // numbers.
             int followed = 0;
             for (std::size_t patch = 0; patch < patchesBefore.size(); ++patch) {
                 const PackedPatch& was = patchesBefore[patch];
                 const PackedPatch& is = patchesAfter[patch];
                 ASSERT_TRUE(sameButTimbres(was, is)) << "patch " << patch + 1;
                 const bool changed =
                     !std::equal(std::begin(was.nibbles), std::end(was.nibbles), is.nibbles);
                 followed += changed ? 1 : 0;
                 for (int part = 1; part <= PartAreaCount; ++part) {
                     // Follows the part through the old number into the old memory and through the
                     // new number into the new one. If the sort took a sound from slot 5 to slot
                     // 40, the part must go from 5 to 40, and before[5] is compared with
                     // after[40]. Names are left out of it: the sound held twice may now be played
                     // under its other name.
                     const PackedTimbre& played = before[partTimbre(was, part)];
                     const PackedTimbre& plays = after[partTimbre(is, part)];
                     if (row.button == FollowUpdateButton)
                         EXPECT_TRUE(sameSound(played, plays)) << patch + 1 << "/" << part;
                     else
                         EXPECT_EQ(partTimbre(was, part), partTimbre(is, part));
                 }
             }
             // The number of patches found changed must agree with what the question announced and
             // with what the last box reports.
             if (row.button == FollowUpdateButton) {
                 EXPECT_NE(std::string::npos, question.find(" that " + std::to_string(followed) +
                                                            " of the 64 patches play."))
                     << question;
                 EXPECT_EQ(std::to_string(followed) + " patches updated and verified.",
                           boxTexts().back());
             } else {
                 EXPECT_EQ(0, followed);
             }
         }});
}

// After Save As sorted the library read from the memory, record n is no longer memory
// timbre n: Where used and the Patch window go by what the memory holds.
TEST_F(MemoryAtHand, WhereUsedTakesTheSlotThatHoldsTheEditedTimbreAfterASort) {
    // Nothing in this test writes to the memory, so this snapshot holds good to the end and tells
    // where a sorted record really sits.
    const std::vector<PackedTimbre> slots = memory();
    std::string text;
    // -1 means not found yet; the fourth step sets both and the last one uses the slot.
    int record = -1;
    int slot = -1;
    runProgram({[] {
                    expectModal(typeAndOk(NewLibNameField, "memory"));
                    command(CmdReadMemory);
                },
                [] {
                    expectModal(chooseTimbre(0));
                    command(CmdLoadTimbre);
                },
                [] {
                    // The new name matters less than the save itself, which sorts the library and
                    // so parts record numbers from slot numbers.
                    expectModal(typeAndOk(SaveTimbreNameField, "ZZ LAST"));
                    command(CmdSaveAs);
                },
                [&] {
                    std::vector<LibraryEntry> records;
                    std::string error;
                    ASSERT_TRUE(readLibraryRecords("MEMORY.TMB", records, error)) << error;
                    // The first sorted record whose timbre sits at another slot.
                    for (std::size_t i = 0; i < records.size() && record < 0; ++i) {
                        const PackedTimbre packed = packTimbre(records[i].block);
                        // A record serves only if its own index does not hold the same timbre too,
                        // or a lookup by record number would pass as well. Record index 3 found at
                        // slot index 10 must be reported as timbre 11; a lookup by record number
                        // would say 4. The break leaves the inner loop, and the outer one then
                        // stops because record is set.
                        for (int s = 0; s < MemoryTimbreCount; ++s)
                            if (s != static_cast<int>(i) && sameSound(packed, slots[s]) &&
                                sameName(packed, slots[s]) &&
                                !(sameSound(packed, slots[i]) && sameName(packed, slots[i]))) {
                                record = static_cast<int>(i);
                                slot = s;
                                break;
                            }
                    }
                    ASSERT_GE(record, 0);
                    expectModal(chooseTimbre(record));
                    command(CmdLoadTimbre);
                },
                [&] {
                    expectModal(closeBox()); // no question: the memory holds its sound
                    command(CmdWhereUsed);
                },
                [&] {
                    // Asserted first because back() on an empty vector is undefined.
                    ASSERT_FALSE(boxTexts().empty());
                    text = boxTexts().back();
                    // The first letter is left off so that a capital or a small m will match. The
                    // opening bracket closes the number, so that timbre 1 is not found in timbre
                    // 12.
                    const std::string timbre = "emory timbre " + std::to_string(slot + 1) + " (";
                    EXPECT_NE(std::string::npos, text.find(timbre))
                        << "record " << record + 1 << ": " << text;
                }});
}

struct ArrangeRow {
    const char* name;
    // When true the test clicks the follow box, which starts out ticked; when false the box is
    // left alone and the patches follow.
    bool keepPatches;
    int answer; // OkButton or CancelButton
};

const ArrangeRow ArrangeRows[] = {
    {"PatchesFollow", false, OkButton},
    {"PatchesKept", true, OkButton},
    {"Cancel", false, CancelButton},
};

class ArrangeMemory : public MemoryAtHand, public ::testing::WithParamInterface<ArrangeRow> {};

// Slots 1 and 2 swapped by Move down, 5 and 10 by Swap, library record 1 copied into slot 7
// (the only copy of what patches play there: asked) and the copy undone, record 2 copied
// into slot 8 (asked too). Moved sounds take their patches along unless kept.
TEST_P(ArrangeMemory, TheSlotsAndThePatchesEndAsArranged) {
    const ArrangeRow& row = GetParam();
    std::string error;
    std::vector<LibraryEntry> library(2);
    // The two records are told apart by this byte, so a copy of the wrong one shows in the
    // comparison.
    library[0].block.bytes[30] = 1;
    library[1].block.bytes[30] = 2;
    ASSERT_TRUE(writeNewLibrary("COPY.TMB", library, error)) << error;
    const std::vector<PackedTimbre> before = memory();
    const std::vector<PackedPatch> patchesBefore = patches();
    std::vector<std::string> lines;
    runProgram({[] {
                    expectModal(chooseFile("COPY.TMB"));
                    command(CmdOpenLibrary);
                },
                [&] {
                    forgetSent();
                    expectModal([&](HWND dialog) {
                        const HWND list = GetDlgItem(dialog, ArrangeList);
                        SendMessage(list, LB_SETCURSEL, 0, 0);
                        click(dialog, ArrangeDownButton);
                        SendMessage(list, LB_SETCURSEL, 4, 0);
                        SetDlgItemText(dialog, ArrangeSlotField, "10");
                        click(dialog, ArrangeSwapButton);
                        for (const int line : {6, 7}) {
                            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
                            SendDlgItemMessage(dialog, ArrangeLibList, LB_SETCURSEL,
                                               static_cast<WPARAM>(line - 6), 0);
                            click(dialog, ArrangeCopyButton);
                            if (line == 6) click(dialog, ArrangeUndoButton);
                        }
                        if (row.keepPatches) click(dialog, ArrangeFollowBox);
                        // Read while the dialog is still open, as the list goes away with it.
                        lines = listLines(list);
                        click(dialog, row.answer);
                    });
                    // Queued before the command although they answer questions asked from inside
                    // the dialog: the Copy clicks bring them up while the dialog's own answer is
                    // still running.
                    expectModal(answerBox(IDOK));                        // slot 7
                    expectModal(answerBox(IDOK));                        // slot 8
                    if (row.answer == OkButton) expectModal(closeBox()); // "... verified."
                    command(CmdArrangeMemory);
                },
                [&] {
                    // The same changes made on the snapshot. Index 6 is missing here because its
                    // copy was undone.
                    std::vector<PackedTimbre> expected = before;
                    std::swap(expected[0], expected[1]);
                    std::swap(expected[4], expected[9]);
                    expected[7] = packTimbre(library[1].block);
                    ASSERT_EQ(128u, lines.size());
                    // The star marks a slot whose content differs from the memory's. The lines
                    // were read before the answer, so they are the same for Cancel.
                    EXPECT_EQ(0u, lines[0].find("  1* ")) << lines[0];
                    EXPECT_EQ(0u, lines[2].find("  3  ")) << lines[2];
                    EXPECT_EQ(0u, lines[6].find("  7  ")) << lines[6]; // the copy undone
                    EXPECT_EQ(0u, lines[7].find("  8* ")) << lines[7];
                    const std::vector<PackedTimbre> after = memory();
                    const std::vector<PackedPatch> patchesAfter = patches();
                    const bool written = row.answer == OkButton;
                    EXPECT_EQ(written, sentDataSet());
                    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
                        const PackedTimbre& wanted = written ? expected[slot] : before[slot];
                        EXPECT_TRUE(std::equal(wanted.bytes, wanted.bytes + 64, after[slot].bytes))
                            << slot + 1;
                    }
                    for (std::size_t patch = 0; patch < patchesBefore.size(); ++patch) {
                        const PackedPatch& was = patchesBefore[patch];
                        const PackedPatch& is = patchesAfter[patch];
                        ASSERT_TRUE(sameButTimbres(was, is)) << "patch " << patch + 1;
                        for (int part = 1; part <= PartAreaCount; ++part) {
                            const int slot = partTimbre(was, part);
                            // Indexes 0, 1, 4 and 9 are the moved sounds: a part that played 4
                            // must now play what before[4] held, found at 9. Index 7 is not among
                            // them, since its sound was overwritten, not moved; its patches keep
                            // their number and play the copied record.
                            const bool follows =
                                written && !row.keepPatches && (slot < 2 || slot == 4 || slot == 9);
                            if (follows)
                                EXPECT_TRUE(sameSound(before[slot], after[partTimbre(is, part)]))
                                    << patch + 1 << "/" << part;
                            else
                                EXPECT_EQ(slot, partTimbre(is, part)) << patch + 1 << "/" << part;
                        }
                    }
                }});
}

// The row's name ends the test's name, as in
// Answers/ArrangeMemory.TheSlotsAndThePatchesEndAsArranged/PatchesKept. The prefix can serve both
// suites because the suite's name follows it.
INSTANTIATE_TEST_SUITE_P(Answers, ArrangeMemory, ::testing::ValuesIn(ArrangeRows),
                         [](const auto& answer) { return std::string(answer.param.name); });

INSTANTIATE_TEST_SUITE_P(Answers, WriteSortedLibrary, ::testing::ValuesIn(AnswerRows),
                         [](const auto& answer) { return std::string(answer.param.name); });

} // namespace
