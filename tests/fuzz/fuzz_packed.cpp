// SPDX-License-Identifier: GPL-3.0-or-later
// The packed converters on any bytes: the first 64 are a packed timbre, the next 50 a
// block. A packed timbre converts exactly when every byte is a nibble, a block exactly
// when every byte fits its field; what converts goes back and forth unchanged, field
// for field, and the bits no field names are all a repack loses.
#include <algorithm>
#include <cstring>

#include "fuzz_support.h"
#include "model/packed_timbre.h"

namespace {

int widthOf(int offset) {
    for (const PackedField& field : PackedFieldTable)
        if (field.blockOffset == offset) return field.width;
    return 4; // a name nibble
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PackedTimbre packed{};
    TimbreBlock block{};
    std::memcpy(packed.bytes, data, std::min<std::size_t>(size, PackedTimbreSize));
    if (size > PackedTimbreSize)
        std::memcpy(block.bytes, data + PackedTimbreSize,
                    std::min<std::size_t>(size - PackedTimbreSize, TimbreSize));

    TimbreBlock unpacked;
    std::memset(unpacked.bytes, 0xAA, sizeof unpacked.bytes);
    std::string error;
    const bool nibbles = std::all_of(std::begin(packed.bytes), std::end(packed.bytes),
                                     [](std::uint8_t byte) { return byte < 16; });
    FUZZ_CHECK(packedToBlock(packed, unpacked, error) == nibbles);
    if (nibbles) {
        FUZZ_CHECK(blockFitsFields(unpacked, error));
        PackedTimbre repacked;
        FUZZ_CHECK(blockToPacked(unpacked, repacked, error));
        FUZZ_CHECK(samePackedFields(packed, repacked));
        FUZZ_CHECK(std::all_of(repacked.bytes + 60, repacked.bytes + 64,
                               [](std::uint8_t byte) { return byte == 0; }));
        TimbreBlock back;
        FUZZ_CHECK(packedToBlock(repacked, back, error));
        FUZZ_CHECK(std::memcmp(back.bytes, unpacked.bytes, TimbreSize) == 0);
    } else {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(std::all_of(std::begin(unpacked.bytes), std::end(unpacked.bytes),
                               [](std::uint8_t byte) { return byte == 0xAA; }));
    }

    bool fits = true;
    for (int offset = 0; offset < TimbreSize; ++offset)
        fits = fits && block.bytes[offset] < (1u << widthOf(offset));
    PackedTimbre out;
    std::memset(out.bytes, 0x55, sizeof out.bytes);
    FUZZ_CHECK(blockToPacked(block, out, error) == fits);
    if (fits) {
        FUZZ_CHECK(std::all_of(std::begin(out.bytes), std::end(out.bytes),
                               [](std::uint8_t byte) { return byte < 16; }));
        TimbreBlock back;
        FUZZ_CHECK(packedToBlock(out, back, error));
        FUZZ_CHECK(std::memcmp(back.bytes, block.bytes, TimbreSize) == 0);
    } else {
        FUZZ_CHECK(std::all_of(std::begin(out.bytes), std::end(out.bytes),
                               [](std::uint8_t byte) { return byte == 0x55; }));
    }
    return 0;
}
