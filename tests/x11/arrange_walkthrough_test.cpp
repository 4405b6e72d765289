// SPDX-License-Identifier: GPL-3.0-or-later
// Instrument > Arrange memory... under a real X server, by mouse alone and by keyboard
// alone: slots 1 and 2 swapped by Move down, 5 and 10 by Swap, a Move up undone, OK. The
// memory and the patches are then rebuilt from what the instrument heard: the two swaps
// and nothing else, and every patch part plays the sound it played before.
#include <algorithm>

#include "model/backup_image.h"
#include "model/memory_order.h"
#include "model/roland_message.h"
#include "ports/sim/virtual_instrument.h"
#include "resources/resource_ids.h"
#include "x11/program_walk.h"

namespace {

constexpr int TimbreArea = 1; // in BackupAreaTable
constexpr int PatchesArea = 2;

class ArrangeWalk : public ProgramWalk {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startWith({})); }

    // The instrument's demo memory and patches with every DT1 it heard since from.
    BackupImage instrumentAfter(std::size_t from) {
        BackupImage image = emptyBackupImage();
        BackupAreaImage& timbres = image.areas[TimbreArea];
        for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
            const PackedTimbre timbre = VirtualInstrument::demoMemoryTimbre(slot);
            std::copy_n(timbre.bytes, PackedTimbreSize, timbres.bytes.begin() + slot * 64);
        }
        image.areas[PatchesArea].bytes = VirtualInstrument::demoBulkArea(BulkKind::PatchMemory);
        const std::vector<Message> heard = session.messages();
        for (std::size_t i = from; i < heard.size(); ++i) {
            DataSet set{};
            if (parseExclusive(heard[i], set) == ExclusiveKind::DataSet) takeBackupData(image, set);
        }
        return image;
    }
};

PackedTimbre timbreOf(const BackupImage& image, int slot) {
    PackedTimbre timbre{};
    std::copy_n(image.areas[TimbreArea].bytes.begin() + slot * PackedTimbreSize, PackedTimbreSize,
                timbre.bytes);
    return timbre;
}

TEST_P(ArrangeWalk, SwapsAndMovesReachTheMemoryWithThePatchesFollowing) {
    const std::size_t from = heardCount();
    const std::vector<XWindowInfo> before = session.otherWindows();
    ASSERT_NO_FATAL_FAILURE(choose(CmdArrangeMemory));
    for (const char* read : {"the memory", "the patches"}) {
        XWindowInfo progress;
        EXPECT_TRUE(session.waitForNewWindow(before, progress)) << "no progress window, " << read;
        EXPECT_EQ("Instrument", progress.title) << read;
        expectGone(progress, read);
    }
    const Shown dialog = waitForDialog("ARRANGEBOX", before);
    EXPECT_EQ("Arrange memory", dialog.window.title);
    const XRect& frame = dialog.window.rect;
    EXPECT_LE(frame.width, 1024);
    EXPECT_LE(frame.height, 768);
    heardSince(from, 2); // the two requests, nothing sent yet

    if (mouse()) {
        ASSERT_NO_FATAL_FAILURE(chooseLine(dialog, ArrangeList, 0, LinePick::Click, "", 20));
        clickAt(dialog.at(ArrangeDownButton));
        ASSERT_NO_FATAL_FAILURE(chooseLine(dialog, ArrangeList, 4, LinePick::Click, "", 20));
        clickAt(dialog.at(ArrangeSlotField));
        typeText("10");
        clickAt(dialog.at(ArrangeSwapButton));
        clickAt(dialog.at(ArrangeUpButton)); // slot 10 with slot 9, then undone
        clickAt(dialog.at(ArrangeUndoButton));
        clickAt(dialog.at(OkButton));
    } else {
        // The list has the focus with slot 1 chosen; Enter in the list is OK.
        keys("alt+d");
        keys("alt+m Down Down Down");
        keys("alt+l");
        typeText("10");
        keys("alt+s alt+u alt+n alt+m Return");
    }
    expectGone(dialog.window, "ARRANGEBOX");
    XWindowInfo progress;
    EXPECT_TRUE(session.waitForNewWindow(before, progress)) << "no progress window";
    EXPECT_EQ("Instrument", progress.title);
    expectGone(progress, "the writing");
    answerBox(waitForBox(before, "Instrument"), true, false);

    const BackupImage after = instrumentAfter(from);
    std::vector<int> moved(MemoryTimbreCount);
    for (int slot = 0; slot < MemoryTimbreCount; ++slot)
        moved[static_cast<std::size_t>(slot)] = slot;
    std::swap(moved[0], moved[1]);
    std::swap(moved[4], moved[9]);
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        const PackedTimbre wanted = VirtualInstrument::demoMemoryTimbre(moved[slot]);
        const PackedTimbre is = timbreOf(after, slot);
        EXPECT_TRUE(std::equal(wanted.bytes, wanted.bytes + PackedTimbreSize, is.bytes))
            << "slot " << slot + 1;
    }
    const std::vector<PackedPatch> patchesBefore =
        patchesOf(VirtualInstrument::demoBulkArea(BulkKind::PatchMemory));
    const std::vector<PackedPatch> patchesAfter = patchesOf(after.areas[PatchesArea].bytes);
    int followed = 0;
    for (std::size_t patch = 0; patch < patchesBefore.size(); ++patch) {
        PackedPatch kept = patchesAfter[patch];
        for (int part = 1; part <= PartAreaCount; ++part) {
            const int was = partTimbre(patchesBefore[patch], part);
            const int is = partTimbre(patchesAfter[patch], part);
            followed += was != is ? 1 : 0;
            EXPECT_EQ(moved[static_cast<std::size_t>(is)], was) << patch + 1 << "/" << part;
            setPatchPartValue(kept, part, PatchPartFields[0], static_cast<unsigned>(was));
        }
        EXPECT_TRUE(std::equal(std::begin(kept.nibbles), std::end(kept.nibbles),
                               patchesBefore[patch].nibbles))
            << "patch " << patch + 1;
    }
    EXPECT_GT(followed, 0); // the demo patches play slots 1 and 5
}

INSTANTIATE_TEST_SUITE_P(By, ArrangeWalk, ::testing::Values(Input::Mouse, Input::Keyboard),
                         inputName);

} // namespace
