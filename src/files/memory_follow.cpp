// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/memory_follow.h"

namespace {

// How many of the records left out notWrittenText names before it only counts the rest.
constexpr int NamedRecords = 4;

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

MemoryFollow memoryFollow(const std::vector<PackedTimbre>& before,
                          const std::vector<PackedTimbre>& after,
                          const std::vector<PackedPatch>& patches) {
    MemoryFollow result;
    // Must come before patchFollow, which works from this slot table.
    result.follow = followSounds(before, after);
    result.patches = patchFollow(patches, result.follow);
    return result;
}

std::string followText(const PatchFollow& follow, int patchCount) {
    // Ends both sentences alike, after the number of patches each one counts.
    const std::string of = " of the " + std::to_string(patchCount) + " patches play";
    std::string text;
    if (follow.movedTimbres > 0)
        text = "The write moves " + counted(follow.movedTimbres, "timbre", "timbres") + " that " +
               std::to_string(follow.movedPatches) + of + ".";
    if (follow.overwrittenTimbres > 0)
        text += std::string(text.empty() ? "The write" : " It") + " overwrites " +
                counted(follow.overwrittenTimbres, "timbre", "timbres") + " that " +
                std::to_string(follow.overwrittenPatches) + of + " with other sounds.";
    return text;
}

std::string notWrittenText(const std::vector<LibraryEntry>& entries) {
    const int count = static_cast<int>(entries.size());
    if (count <= MemoryTimbreCount) return "";
    std::string names;
    for (int record = MemoryTimbreCount; record < count; ++record) {
        // With 135 records, indexes 128 to 131 are named; at 132 the text ends in " and 3 more",
        // from 135 - 132.
        if (record - MemoryTimbreCount == NamedRecords) {
            names += " and " + std::to_string(count - record) + " more";
            break;
        }
        names += (record == MemoryTimbreCount ? "" : ", ") +
                 std::string(entries[static_cast<std::size_t>(record)].name);
    }
    // One record too many takes the singular; the numbers shown count from 1, so index 128 is
    // record 129.
    const std::string which =
        count == MemoryTimbreCount + 1
            ? "Record 129 (" + names + ") will"
            : "Records 129-" + std::to_string(count) + " (" + names + ") will";
    return which + " not be written: the memory holds 128 timbres.";
}

std::vector<SlotEntry> followedPatches(const std::vector<PackedPatch>& patches,
                                       const std::vector<int>& follow) {
    // A copy for followPatches to change, so the caller's patches stay as they are.
    std::vector<PackedPatch> followed = patches;
    std::vector<SlotEntry> entries;
    // The call runs once, before the first pass, so the loop reads patches that are already
    // changed. Only the patches it returns become entries, not the whole patch memory.
    for (const int patch : followPatches(followed, follow)) {
        SlotEntry entry{};
        entry.slot = patch;
        const PackedPatch& packed = followed[static_cast<std::size_t>(patch)];
        entry.bytes.assign(std::begin(packed.nibbles), std::end(packed.nibbles));
        patchName(packed, entry.name);
        entries.push_back(entry);
    }
    return entries;
}
