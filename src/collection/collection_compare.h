// SPDX-License-Identifier: GPL-3.0-or-later
// One sound under other names (the duplicates), the timbres nearest to a given one, and
// which parameters two timbres hold differently.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "collection/collection.h"
#include "collection/collection_edit.h"
#include "collection/collection_search.h"
#include "model/timbre_block.h"

struct DuplicateGroup {
    std::int64_t entry = 0;
    std::string name;
    std::vector<EntrySource> sources; // under at least two names
};
// The entries seen under more than one name, by name.
bool collectionDuplicates(Collection& collection, std::vector<DuplicateGroup>& groups,
                          std::string& error);

struct SimilarTimbre {
    std::int64_t entry = 0;
    std::string name;
    int differing = 0;     // parameters, of the 26 after the name
    double distance = 0.0; // each difference as a share of its parameter's range, summed
};
// The timbre entries nearest to block (the same sound left out), nearest first, at most
// limit.
bool similarTimbres(Collection& collection, const TimbreBlock& block, int limit,
                    std::vector<SimilarTimbre>& similar, std::string& error);

// A timbre entry's parameters, unpacked when it is held packed.
TimbreBlock entryTimbre(const CollectionEntry& entry);

struct ParameterDifference {
    int offset; // block byte
    int mine;   // the edited timbre's stored value
    int theirs;
};
// Over block bytes 24-49; values of the entry's timbre (soundValues).
std::vector<ParameterDifference> timbreDifferences(const TimbreBlock& block,
                                                   const std::vector<std::uint8_t>& values);
