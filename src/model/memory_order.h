// SPDX-License-Identifier: GPL-3.0-or-later
// Where the memory's timbres are: the patches play their timbres by slot number, so a
// write that puts a sound into another slot must be seen before it is sent, and the
// patches can follow it. A sound is a timbre's fields, its name aside; a library's
// records are found in the memory by their contents, never by their place.
#pragma once

#include <string>
#include <vector>

#include "model/instrument_map.h"
#include "model/patch_fields.h"

constexpr int NoSlot = -1;

// Every field of the packed form equal, the name nibbles aside.
bool sameSound(const PackedTimbre& a, const PackedTimbre& b);
bool sameName(const PackedTimbre& a, const PackedTimbre& b);

// For each slot of before, the slot of after that holds its sound: the slot itself when it
// still does, else the first slot that holds the sound under the same name, else the
// first that holds it at all; NoSlot when none does.
std::vector<int> followSounds(const std::vector<PackedTimbre>& before,
                              const std::vector<PackedTimbre>& after);

// The memory after writing records r to slots r (0-based); records past the memory's
// slots are not written and the slots past the records keep what they hold.
std::vector<PackedTimbre> memoryAfterWrite(const std::vector<PackedTimbre>& memory,
                                           const std::vector<PackedTimbre>& records);

// A move of the timbre in slot from to slot to (0-based). All moves read the memory as it
// was, so that 5:12 12:5 swaps; a slot no move goes to keeps what it holds.
struct SlotMove {
    int from;
    int to;
};
std::vector<PackedTimbre> memoryAfterMoves(const std::vector<PackedTimbre>& memory,
                                           const std::vector<SlotMove>& moves);

// "5:12 12:5" (slots 1..128) into moves; false with the reason when a word is no move or a
// slot is the target of two moves.
bool parseSlotMoves(const std::string& text, std::vector<SlotMove>& moves, std::string& error);

// The patch memory as 64 patches, and back.
std::vector<PackedPatch> patchesOf(const std::vector<std::uint8_t>& nibbles);
std::vector<std::uint8_t> patchNibbles(const std::vector<PackedPatch>& patches);

// The timbre slot (0-based) part 1..6 plays; the rhythm part plays a rhythm set-up.
int partTimbre(const PackedPatch& patch, int part);

// What following the sounds means for the patches.
struct PatchFollow {
    int movedTimbres = 0;       // played slots whose sound goes to another slot
    int movedPatches = 0;       // patches with a part on one of them
    int overwrittenTimbres = 0; // played slots whose sound no slot keeps
    int overwrittenPatches = 0;
};
PatchFollow patchFollow(const std::vector<PackedPatch>& patches, const std::vector<int>& follow);

// How many patches play each slot (a patch counted once for a slot, whatever its parts).
std::vector<int> patchesPlaying(const std::vector<PackedPatch>& patches);

// Each part on a slot whose sound moved set to the sound's new slot, every other bit of the
// patch kept; the 0-based patches that changed.
std::vector<int> followPatches(std::vector<PackedPatch>& patches, const std::vector<int>& follow);

// Where a library's record is in the memory, and how sure that is.
enum class RecordMatch {
    None,  // no slot holds its sound or its name
    Whole, // a slot holds its sound under its name
    Sound, // a slot holds its sound under another name
    Name,  // only its name: the record was edited, or the slot was
};
struct RecordSlot {
    int slot = NoSlot;
    RecordMatch match = RecordMatch::None;
};
// The slot holding the timbre's sound under its name, else under another; NoSlot when none.
int soundSlot(const PackedTimbre& timbre, const std::vector<PackedTimbre>& memory);

// Each record's slot, the record's own place preferred among equals, then the first.
std::vector<RecordSlot> recordSlots(const std::vector<PackedTimbre>& records,
                                    const std::vector<PackedTimbre>& memory);
