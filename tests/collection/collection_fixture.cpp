// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/packed_timbre.h"
#include "support/roland_bytes.h"

// Builds test data from a seed and a name, so that the same arguments give the same bytes in every
// run. A block from seededBlock goes directly into blockSound or libraryBytes, or through
// packedBytes into the slots of memoryDump; seededNibbles makes the larger areas without a block.
// The last two functions open a collection and count its rows, so that a test can check the
// database itself.
TimbreBlock seededBlock(int seed, const std::string& name) {
    TimbreBlock block{};
    for (int i = 2 * TimbreNameLength; i < TimbreSize; ++i) {
        const ParameterInfo& info = ParameterTable[i];
        // The + 1 lets max itself be reached. For a range of 0 to 100, seed 1 and i 30 give 7 + 90
        // = 97. The seed must not be negative, as the remainder could then fall below min.
        block.bytes[i] =
            static_cast<std::uint8_t>(info.min + (seed * 7 + i * 3) % (info.max - info.min + 1));
    }
    for (int i = 0; i < TimbreNameLength; ++i) {
        const auto c = static_cast<std::uint8_t>(i < static_cast<int>(name.size()) ? name[i] : ' ');
        // Low half first: 'A', 0x41, becomes 1 and then 4. Short names are filled with blanks and
        // long ones cut.
        block.bytes[2 * i] = c & 0x0F;
        block.bytes[2 * i + 1] = c >> 4;
    }
    return block;
}

Sound blockSound(const TimbreBlock& block, const std::string& name, int place) {
    Sound sound;
    sound.form = SoundForm::TimbreBlock;
    sound.data.assign(block.bytes, block.bytes + TimbreSize);
    sound.name = name;
    sound.place = place;
    return sound;
}

Bytes packedBytes(const TimbreBlock& block, std::uint8_t pad) {
    PackedTimbre packed = packTimbre(block);
    for (int i = 60; i < PackedTimbreSize; ++i)
        packed.bytes[i] = pad;
    return Bytes(packed.bytes, packed.bytes + PackedTimbreSize);
}

// size must be at least 24, since the name overwrites the first 24 nibbles whatever the size.
Bytes seededNibbles(int size, int seed, const std::string& name) {
    Bytes nibbles(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i)
        nibbles[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>((i * 5 + seed * 11) & 0x0F);
    for (int i = 0; i < 12; ++i) {
        const auto c = static_cast<std::uint8_t>(i < static_cast<int>(name.size()) ? name[i] : ' ');
        nibbles[static_cast<std::size_t>(2 * i)] = c & 0x0F;
        nibbles[static_cast<std::size_t>(2 * i + 1)] = c >> 4;
    }
    return nibbles;
}

Bytes libraryBytes(const std::vector<std::pair<std::string, TimbreBlock>>& records) {
    Bytes bytes;
    for (const auto& [name, block] : records) {
        std::uint8_t field[12] = {};
        // A short name keeps zeros behind it here, not the blanks used inside a block; one of 12
        // characters has no terminator.
        std::memcpy(field, name.data(), std::min<std::size_t>(12, name.size()));
        bytes.insert(bytes.end(), field, field + 12);
        bytes.insert(bytes.end(), block.bytes, block.bytes + TimbreSize);
    }
    return bytes;
}

Bytes memoryDump(const std::vector<std::pair<int, Bytes>>& slots, std::uint8_t device) {
    Bytes bytes;
    for (const auto& [slot, packed] : slots) {
        // Slots count from 0 and each is addressed on its own, so a dump may have gaps or any
        // order.
        const Bytes message = dataSets(memoryAddress(slot * PackedTimbreSize), packed, 128, device);
        bytes.insert(bytes.end(), message.begin(), message.end());
    }
    return bytes;
}

void openFresh(Collection& collection, const std::string& path) {
    std::string error;
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_TRUE(openCollection(collection, path, error)) << error;
}

std::int64_t countRows(Collection& collection, const char* table) {
    // SQL cannot bind a table name as a parameter, so it is joined into the text; pass only fixed
    // names.
    SqlStatement count(collection.db, (std::string("SELECT count(*) FROM ") + table).c_str());
    return count.step() ? count.integer(0) : -1;
}
