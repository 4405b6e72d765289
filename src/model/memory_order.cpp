// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/memory_order.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "model/packed_timbre.h"

namespace {

// Finds where timbres go when the memory is rewritten, and renumbers the patches that play them. A
// planned write or set of moves is first applied to a copy of the memory; followSounds compares
// the two states and gives a new slot for each old one. patchFollow counts what that list means
// for the patches, and followPatches applies it to them. Library records are matched to slots by
// the same comparisons of sound and name. Slots are 0-based throughout, apart from the text that
// parseSlotMoves reads and its messages.
constexpr int NameNibbles = PackedWordsOffset;

// The first slot at which memory holds what wanted asks for, place preferred.
template <typename Wanted>
int findSlot(const std::vector<PackedTimbre>& memory, int place, Wanted wanted) {
    // NoSlot as place fails the first test, so it means no preference and the search simply starts
    // at slot 0.
    if (place >= 0 && place < static_cast<int>(memory.size()) &&
        wanted(memory[static_cast<std::size_t>(place)]))
        return place;
    for (std::size_t slot = 0; slot < memory.size(); ++slot)
        if (wanted(memory[slot])) return static_cast<int>(slot);
    return NoSlot;
}

bool oneSlot(const std::string& word, int& slot) {
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "5x" or the "12:3" left from "5:12:3"
    // fails on *end. A number too long for a long comes back at the limit and fails the range.
    if (word.empty() || *end != '\0' || value < 1 || value > MemoryTimbreCount) return false;
    slot = static_cast<int>(value) - 1;
    return true;
}

} // namespace

bool sameName(const PackedTimbre& a, const PackedTimbre& b) {
    return std::equal(a.bytes, a.bytes + NameNibbles, b.bytes);
}

bool sameSound(const PackedTimbre& a, const PackedTimbre& b) {
    // The name of a is put over a copy of b, so the comparison of the packed fields cannot fail on
    // the names.
    PackedTimbre named = b;
    std::copy_n(a.bytes, NameNibbles, named.bytes);
    return samePackedFields(a, named);
}

std::vector<int> followSounds(const std::vector<PackedTimbre>& before,
                              const std::vector<PackedTimbre>& after) {
    std::vector<int> follow(before.size(), NoSlot);
    for (std::size_t slot = 0; slot < before.size(); ++slot) {
        const PackedTimbre& timbre = before[slot];
        const int place = static_cast<int>(slot);
        const auto sound = [&](const PackedTimbre& other) { return sameSound(timbre, other); };
        // A slot that still holds its sound stays put even if an earlier slot holds the same
        // sound; otherwise patches would be renumbered for nothing.
        if (place < static_cast<int>(after.size()) && sound(after[slot])) {
            follow[slot] = place;
            continue;
        }
        // The own slot has just failed, so no place is preferred. Two old slots with the same
        // sound may both end at one new slot.
        follow[slot] = findSlot(after, NoSlot, [&](const PackedTimbre& other) {
            return sound(other) && sameName(timbre, other);
        });
        if (follow[slot] == NoSlot) follow[slot] = findSlot(after, NoSlot, sound);
    }
    return follow;
}

std::vector<PackedTimbre> memoryAfterWrite(const std::vector<PackedTimbre>& memory,
                                           const std::vector<PackedTimbre>& records) {
    std::vector<PackedTimbre> after = memory;
    // The smaller of the two sizes keeps the copy inside both lists, so the result is as long as
    // the memory was.
    std::copy_n(records.begin(), std::min(records.size(), after.size()), after.begin());
    return after;
}

std::vector<PackedTimbre> memoryAfterMoves(const std::vector<PackedTimbre>& memory,
                                           const std::vector<SlotMove>& moves) {
    std::vector<PackedTimbre> after = memory;
    // Reading from memory and not from after keeps a chain right: with 1:2 2:3, slot 3 gets the
    // timbre slot 2 held before. A slot outside the memory makes at() throw.
    for (const SlotMove& move : moves)
        after.at(static_cast<std::size_t>(move.to)) =
            memory.at(static_cast<std::size_t>(move.from));
    return after;
}

bool parseSlotMoves(const std::string& text, std::vector<SlotMove>& moves, std::string& error) {
    moves.clear();
    std::istringstream words(text);
    std::vector<bool> target(MemoryTimbreCount, false);
    for (std::string word; words >> word;) {
        const std::size_t colon = word.find(':');
        SlotMove move{};
        // The test for a missing colon must come first, since the substr calls rely on its
        // position.
        if (colon == std::string::npos || !oneSlot(word.substr(0, colon), move.from) ||
            !oneSlot(word.substr(colon + 1), move.to)) {
            error = "\"" + word + "\" is no move FROM:TO of slots 1-128";
            return false;
        }
        // Only targets must be unique. One source may serve twice: "5:12 5:13" copies a timbre to
        // two slots. After a refusal, moves still holds those read before the bad word.
        if (target[static_cast<std::size_t>(move.to)]) {
            error = "slot " + std::to_string(move.to + 1) + " is the target of two moves";
            return false;
        }
        target[static_cast<std::size_t>(move.to)] = true;
        moves.push_back(move);
    }
    if (moves.empty()) error = "no move given";
    return !moves.empty();
}

std::vector<PackedPatch> patchesOf(const std::vector<std::uint8_t>& nibbles) {
    // The division drops an incomplete patch at the end; 10240 nibbles give 64 patches.
    std::vector<PackedPatch> patches(nibbles.size() / PackedPatchSize);
    for (std::size_t patch = 0; patch < patches.size(); ++patch)
        std::copy_n(nibbles.begin() + static_cast<std::ptrdiff_t>(patch * PackedPatchSize),
                    PackedPatchSize, patches[patch].nibbles);
    return patches;
}

std::vector<std::uint8_t> patchNibbles(const std::vector<PackedPatch>& patches) {
    std::vector<std::uint8_t> nibbles;
    for (const PackedPatch& patch : patches)
        nibbles.insert(nibbles.end(), std::begin(patch.nibbles), std::end(patch.nibbles));
    return nibbles;
}

int partTimbre(const PackedPatch& patch, int part) {
    return static_cast<int>(patchPartValue(patch, part, PatchPartFields[0]));
}

PatchFollow patchFollow(const std::vector<PackedPatch>& patches, const std::vector<int>& follow) {
    PatchFollow result;
    std::vector<bool> moved(follow.size(), false);
    std::vector<bool> overwritten(follow.size(), false);
    for (const PackedPatch& patch : patches) {
        bool moves = false;
        bool loses = false;
        for (int part = 1; part <= PartAreaCount; ++part) {
            const auto slot = static_cast<std::size_t>(partTimbre(patch, part));
            // Parts whose sound stays where it is need no change, and a slot that follow does not
            // cover is passed over.
            if (slot >= follow.size() || follow[slot] == static_cast<int>(slot)) continue;
            // Flags by slot count a timbre once however many patches play it, and flags by patch
            // count a patch once however many parts are hit. If slot 4 moves and two patches play
            // it, that is 1 timbre and 2 patches. A patch can be in both patch counts.
            if (follow[slot] == NoSlot)
                overwritten[slot] = loses = true;
            else
                moved[slot] = moves = true;
        }
        result.movedPatches += moves ? 1 : 0;
        result.overwrittenPatches += loses ? 1 : 0;
    }
    result.movedTimbres = static_cast<int>(std::count(moved.begin(), moved.end(), true));
    result.overwrittenTimbres =
        static_cast<int>(std::count(overwritten.begin(), overwritten.end(), true));
    return result;
}

std::vector<int> patchesPlaying(const std::vector<PackedPatch>& patches) {
    std::vector<int> count(MemoryTimbreCount, 0);
    for (const PackedPatch& patch : patches) {
        // Collected afresh for each patch, so that two parts on the same slot add 1 to its count,
        // not 2.
        std::vector<bool> plays(MemoryTimbreCount, false);
        for (int part = 1; part <= PartAreaCount; ++part)
            plays[static_cast<std::size_t>(partTimbre(patch, part))] = true;
        for (std::size_t slot = 0; slot < plays.size(); ++slot)
            count[slot] += plays[slot] ? 1 : 0;
    }
    return count;
}

std::vector<int> followPatches(std::vector<PackedPatch>& patches, const std::vector<int>& follow) {
    std::vector<int> changed;
    for (std::size_t index = 0; index < patches.size(); ++index) {
        PackedPatch& patch = patches[index];
        bool changes = false;
        for (int part = 1; part <= PartAreaCount; ++part) {
            const auto slot = static_cast<std::size_t>(partTimbre(patch, part));
            // A part whose sound is gone keeps its number, and so plays whatever that slot holds
            // afterwards.
            if (slot >= follow.size() || follow[slot] == NoSlot ||
                follow[slot] == static_cast<int>(slot))
                continue;
            // Each part is looked up once by its old number, so with 4 and 11 swapped a part on 4
            // goes to 11 and stays there. A second call with the same list would move it back;
            // apply a list once.
            setPatchPartValue(patch, part, PatchPartFields[0], static_cast<unsigned>(follow[slot]));
            changes = true;
        }
        if (changes) changed.push_back(static_cast<int>(index));
    }
    return changed;
}

namespace {

RecordSlot findRecord(const PackedTimbre& record, int place,
                      const std::vector<PackedTimbre>& memory) {
    const auto whole = [&](const PackedTimbre& t) {
        return sameSound(record, t) && sameName(record, t);
    };
    const auto sound = [&](const PackedTimbre& t) { return sameSound(record, t); };
    const auto name = [&](const PackedTimbre& t) { return sameName(record, t); };
    RecordSlot found;
    // The tests run from surest to weakest over the whole memory, so sound and name together in a
    // far slot beat the sound alone at the record's own place. If all three fail, slot is NoSlot
    // and match stays None.
    if ((found.slot = findSlot(memory, place, whole)) != NoSlot)
        found.match = RecordMatch::Whole;
    else if ((found.slot = findSlot(memory, place, sound)) != NoSlot)
        found.match = RecordMatch::Sound;
    else if ((found.slot = findSlot(memory, place, name)) != NoSlot)
        found.match = RecordMatch::Name;
    return found;
}

} // namespace

std::vector<RecordSlot> recordSlots(const std::vector<PackedTimbre>& records,
                                    const std::vector<PackedTimbre>& memory) {
    std::vector<RecordSlot> slots;
    // The record's index serves as its preferred slot. Records are searched independently, so
    // equal ones can share a slot when their own places do not match.
    for (std::size_t index = 0; index < records.size(); ++index)
        slots.push_back(findRecord(records[index], static_cast<int>(index), memory));
    return slots;
}

int soundSlot(const PackedTimbre& timbre, const std::vector<PackedTimbre>& memory) {
    const RecordSlot slot = findRecord(timbre, NoSlot, memory);
    // A match by name alone is turned down, because that slot holds another sound.
    return slot.match == RecordMatch::Whole || slot.match == RecordMatch::Sound ? slot.slot
                                                                                : NoSlot;
}
