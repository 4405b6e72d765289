// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/collection_compare.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "model/packed_timbre.h"
#include "model/sound.h"

namespace {

// Compares the stored parameter values of timbres, and finds entries that were seen under several
// names. similarTimbres scans the timbre entries, scores them against a given block and keeps the
// nearest; entryTimbre turns a stored entry into a block, and timbreDifferences lists the bytes
// that differ. The comparisons index values from 0 and the block from ValuesOffset, so values[i]
// belongs to block byte ValuesOffset + i.
constexpr int ValuesOffset = 2 * TimbreNameLength; // block byte of values[0]
constexpr int ValueCount = TimbreSize - ValuesOffset;

double share(int offset, int difference) {
    const ParameterInfo& info = ParameterTable[offset];
    // At least 1, so a parameter with a single value causes no division by zero. A difference of 5
    // over the range 0 to 50 gives 0.1, and one beyond the range counts as 1.
    const int range = std::max(1, info.max - info.min);
    return std::min(1.0, static_cast<double>(std::abs(difference)) / range);
}

} // namespace

bool collectionDuplicates(Collection& collection, std::vector<DuplicateGroup>& groups,
                          std::string& error) {
    groups.clear();
    SqlStatement find(collection.db,
                      "SELECT e.id, e.name FROM entries e WHERE (SELECT count(DISTINCT s.name)"
                      " FROM sources s WHERE s.entry_id = e.id) > 1 ORDER BY e.name COLLATE"
                      " NOCASE, e.id");
    while (find.step())
        groups.push_back({find.integer(0), find.text(1), {}});
    if (!find.done()) {
        error = collectionProblem(collection, collection.db.lastError());
        return false;
    }
    for (DuplicateGroup& group : groups)
        if (!entrySources(collection, group.entry, group.sources, error)) return false;
    return true;
}

bool similarTimbres(Collection& collection, const TimbreBlock& block, int limit,
                    std::vector<SimilarTimbre>& similar, std::string& error) {
    similar.clear();
    SqlStatement all(collection.db, "SELECT id, name, sound FROM entries WHERE kind = 0");
    while (all.step()) {
        const std::vector<std::uint8_t> values = all.blob(2);
        // Values of another length could not be matched byte for byte with the block.
        if (static_cast<int>(values.size()) != ValueCount) continue;
        SimilarTimbre near{all.integer(0), all.text(1), 0, 0.0};
        for (int i = 0; i < ValueCount; ++i) {
            const int difference = values[i] - block.bytes[ValuesOffset + i];
            if (difference == 0) continue;
            ++near.differing;
            near.distance += share(ValuesOffset + i, difference);
        }
        if (near.differing > 0) similar.push_back(near);
    }
    if (!all.done()) {
        error = collectionProblem(collection, collection.db.lastError());
        return false;
    }
    // Ties go to fewer differing parameters and then to the lower id, so equal distances still
    // come out in a fixed order.
    const auto nearer = [](const SimilarTimbre& a, const SimilarTimbre& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.differing != b.differing) return a.differing < b.differing;
        return a.entry < b.entry;
    };
    // A negative limit counts as 0. With 500 candidates and a limit of 10, just the first 10 are
    // put in order before the rest is cut off.
    const std::size_t kept = std::min(similar.size(), static_cast<std::size_t>(std::max(0, limit)));
    std::partial_sort(similar.begin(), similar.begin() + static_cast<long>(kept), similar.end(),
                      nearer);
    similar.resize(kept);
    return true;
}

// data must hold the full size of its form, as memcpy copies a fixed count without looking at the
// vector's size. A form other than TimbreBlock is read as packed.
TimbreBlock entryTimbre(const CollectionEntry& entry) {
    TimbreBlock block{};
    if (entry.form == SoundForm::TimbreBlock) {
        std::memcpy(block.bytes, entry.data.data(), TimbreSize);
    } else {
        PackedTimbre packed{};
        std::memcpy(packed.bytes, entry.data.data(), PackedTimbreSize);
        block = unpackTimbre(packed);
    }
    return block;
}

std::vector<ParameterDifference> timbreDifferences(const TimbreBlock& block,
                                                   const std::vector<std::uint8_t>& values) {
    std::vector<ParameterDifference> differences;
    for (int i = 0; i < ValueCount && i < static_cast<int>(values.size()); ++i)
        if (values[i] != block.bytes[ValuesOffset + i])
            differences.push_back({ValuesOffset + i, block.bytes[ValuesOffset + i], values[i]});
    return differences;
}
