// SPDX-License-Identifier: GPL-3.0-or-later
// The collection's reading of exclusive messages, whatever a file holds. Byte 0 is the
// model ID, the rest the file. Every sound it finds is whole in its form, has the values
// a fingerprint is made of, and a printable name; two finds of one slot never come from
// one area of the file.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "files/sound_scan.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t model = data[0] & 0x7F;
    const std::vector<std::uint8_t> file(data + 1, data + size);
    SoundFile found;
    scanExclusive(file, model, found);
    FUZZ_CHECK(found.skipped >= 0);
    std::set<std::pair<int, int>> places; // form, slot
    for (const Sound& sound : found.sounds) {
        FUZZ_CHECK(static_cast<int>(sound.data.size()) == soundFormSize(sound.form));
        FUZZ_CHECK(!soundValues(sound).empty());
        const std::string name = soundOwnName(sound);
        FUZZ_CHECK(name.size() <= 12);
        FUZZ_CHECK(
            std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7E; }));
        FUZZ_CHECK(sound.place >= -1);
        // A part timbre and a memory timbre may share a number; one form's slot comes once.
        if (sound.form != SoundForm::TimbreBlock)
            FUZZ_CHECK(places.insert({static_cast<int>(sound.form), sound.place}).second);
    }
    return 0;
}
