// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/memory_names.h"

#include <algorithm>
#include <cstring>

#include "files/library_records.h"
#include "files/settings.h"
#include "files/slot_library.h"
#include "model/memory_order.h"
#include "model/packed_timbre.h"
#include "program/edit_state.h"

namespace {

// Remembers what the instrument's memory holds. Names outlast the run through the settings;
// timbres and patches last only as long as the run. An empty vector means nothing is known, and
// readers test for that. Complete reads and verified writes fill the vectors, while
// forgetKnownMemory empties the timbres and patches but leaves the names.
std::vector<std::string> keptNames; // this run's, once read or saved
// Not the same as keptNames being empty: settings without names load as empty too, and would
// otherwise be read again at each look-up.
bool keptNamesLoaded = false;
std::vector<PackedTimbre> knownTimbres; // the memory as last read or written, this run
std::vector<std::uint8_t> knownPatches; // the patch memory as last read or written, this run

const std::vector<std::string>& memoryNames() {
    if (!keptNamesLoaded) {
        Settings settings;
        std::string ignored;
        loadSettings(settingsPath(), settings, ignored); // names that do not parse stay out
        keptNames = settings.memoryNames;
        keptNamesLoaded = true;
    }
    return keptNames;
}

std::string ownName(const PackedTimbre& timbre) {
    char name[LibraryNameSize];
    timbreOwnName(unpackTimbre(timbre), name);
    return name;
}

void saveKeptNames() {
    // Set whether or not the save succeeds: the names in hand are newer than the file's, and
    // memoryNames must not load over them.
    keptNamesLoaded = true;
    std::string error; // the names are kept for this run all the same
    changeSettings([](Settings& settings) { settings.memoryNames = keptNames; }, error);
}

} // namespace

void keepMemoryNames(const std::vector<PackedTimbre>& timbres) {
    keptNames.assign(MemoryNameCount, "");
    for (std::size_t slot = 0; slot < keptNames.size() && slot < timbres.size(); ++slot)
        keptNames[slot] = ownName(timbres[slot]);
    knownTimbres = timbres;
    knownTimbres.resize(MemoryTimbreCount);
    saveKeptNames();
}

void keepWrittenTimbres(const std::vector<SlotTimbre>& writes) {
    // The call also loads the names of an earlier run, so slots not written now keep theirs.
    if (memoryNames().empty()) keptNames.assign(MemoryNameCount, "");
    for (const SlotTimbre& write : writes) {
        if (write.slot < 0 || write.slot >= MemoryTimbreCount) continue;
        keptNames[static_cast<std::size_t>(write.slot)] = ownName(write.timbre);
        // Without a full read the other slots are unknown, and a few written ones must not pass
        // for the whole memory. Their names are kept all the same.
        if (!knownTimbres.empty())
            knownTimbres[static_cast<std::size_t>(write.slot)] = write.timbre;
    }
    saveKeptNames();
}

const std::vector<PackedTimbre>& knownMemory() {
    return knownTimbres;
}

void keepPatchMemory(const std::vector<std::uint8_t>& nibbles) {
    knownPatches = nibbles;
}

const std::vector<std::uint8_t>& knownPatchMemory() {
    return knownPatches;
}

void keepRestored(const BackupImage& image, bool verified) {
    constexpr int TimbreArea = 1; // in BackupAreaTable, after the set-up area
    const auto heldAny = [&](int area) {
        const std::vector<bool>& held = image.areas[static_cast<std::size_t>(area)].held;
        return std::find(held.begin(), held.end(), true) != held.end();
    };
    if (heldAny(PatchArea)) {
        const BackupAreaImage& patches = image.areas[PatchArea];
        // Patches not read in this run leave knownPatches empty, so the sizes differ and it stays
        // empty. The loop then does nothing, and a partial image is not taken for the whole patch
        // memory.
        if (!verified || knownPatches.size() != patches.bytes.size()) knownPatches.clear();
        for (std::size_t at = 0; at < knownPatches.size(); ++at)
            if (patches.held[at]) knownPatches[at] = patches.bytes[at];
    }
    if (!heldAny(TimbreArea)) return;
    if (!verified) {
        knownTimbres.clear();
        return;
    }
    std::vector<SlotTimbre> writes;
    for (int slot = 0; slot < MemoryTimbreCount; ++slot) {
        if (!backupUnitWhole(image, TimbreArea, slot)) continue;
        SlotTimbre write{slot, {}};
        std::copy_n(image.areas[TimbreArea].bytes.begin() + slot * PackedTimbreSize,
                    PackedTimbreSize, write.timbre.bytes);
        writes.push_back(write);
    }
    keepWrittenTimbres(writes);
}

void forgetKnownMemory() {
    knownTimbres.clear();
    knownPatches.clear();
}

std::string memoryTimbreName(int slot) {
    if (slot < 0 || slot >= MemoryNameCount) return "";
    const std::vector<std::string>& names = memoryNames();
    return names.empty() ? "" : names[static_cast<std::size_t>(slot)];
}

int editedMemorySlot() {
    if (editState.timbreValid == 0 || knownTimbres.empty()) return 0;
    const int slot = soundSlot(packTimbre(timbreBlock), knownTimbres);
    // Slots count from 0 inside and from 1 in the answer, which leaves 0 for none: slot 4 is
    // returned as 5.
    return slot == NoSlot ? 0 : slot + 1;
}

// Goes further than forgetKnownMemory: the names go too, and the next look-up reads the settings
// again.
void resetMemoryNames() {
    keptNames.clear();
    keptNamesLoaded = false;
    knownTimbres.clear();
    knownPatches.clear();
}
