// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/memory_order_exchange.h"

#include <algorithm>

#include "midi/area_exchange.h"

namespace {

// Reads the patch memory and sends only those timbres and patches that an edit changed. The lists
// before and after are compared unit by unit, and each differing unit is put into an otherwise
// empty backup image, which restoreInstrument then sends. Counting runs the same comparison
// without an image, so the count and what is sent follow one rule.
constexpr int TimbreArea = 1; // in BackupAreaTable, after the set-up area
constexpr int PatchesArea = 2;

// These overloads let takeChanged treat both kinds alike; the area passed with them must be the
// one whose unit size fits the type.
const std::uint8_t* unitBytes(const PackedTimbre& timbre) {
    return timbre.bytes;
}
const std::uint8_t* unitBytes(const PackedPatch& patch) {
    return patch.nibbles;
}

// The units of area at which after differs from before, into the image.
template <typename Unit>
int takeChanged(BackupImage* image, int area, const std::vector<Unit>& before,
                const std::vector<Unit>& after) {
    const int size = BackupAreaTable[area].size;
    int count = 0;
    // Stops at the shorter list, so a pair with an empty side counts as unchanged.
    for (std::size_t unit = 0; unit < after.size() && unit < before.size(); ++unit) {
        const std::uint8_t* from = unitBytes(after[unit]);
        if (std::equal(from, from + size, unitBytes(before[unit]))) continue;
        ++count;
        if (!image) continue;
        BackupAreaImage& target = image->areas[static_cast<std::size_t>(area)];
        // Units lie end to end in the image: with a size of 64, unit 3 begins at byte 192.
        const auto at = static_cast<std::ptrdiff_t>(unit) * size;
        std::copy(from, from + size, target.bytes.begin() + at);
        // The whole unit is marked as held, even when a single byte differs.
        std::fill_n(target.held.begin() + at, size, true);
    }
    return count;
}

} // namespace

ExchangeEnd readPatchMemory(const Link& link, std::vector<std::uint8_t>& nibbles,
                            const ExchangeProgress& progress) {
    const BackupAreaInfo& info = BackupAreaTable[PatchesArea];
    // Sized before the read, which writes through the bare pointer; old contents are dropped and
    // bytes that never arrive stay 0.
    nibbles.assign(static_cast<std::size_t>(backupAreaBytes(info)), 0);
    return readArea(link, info.first, backupAreaBytes(info), nibbles.data(), nullptr, progress,
                    info.size);
}

RestoreReport writeChangedSlots(const Link& link, const std::vector<PackedTimbre>& timbresBefore,
                                const std::vector<PackedTimbre>& timbresAfter,
                                const std::vector<PackedPatch>& patchesBefore,
                                const std::vector<PackedPatch>& patchesAfter,
                                const RestorePacing& pacing, const ExchangeProgress& progress) {
    BackupImage image = emptyBackupImage();
    takeChanged(&image, TimbreArea, timbresBefore, timbresAfter);
    takeChanged(&image, PatchesArea, patchesBefore, patchesAfter);
    return restoreInstrument(link, image, pacing, progress);
}

int changedSlotCount(const std::vector<PackedTimbre>& timbresBefore,
                     const std::vector<PackedTimbre>& timbresAfter,
                     const std::vector<PackedPatch>& patchesBefore,
                     const std::vector<PackedPatch>& patchesAfter) {
    return takeChanged<PackedTimbre>(nullptr, TimbreArea, timbresBefore, timbresAfter) +
           takeChanged<PackedPatch>(nullptr, PatchesArea, patchesBefore, patchesAfter);
}
