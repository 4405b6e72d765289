// SPDX-License-Identifier: GPL-3.0-or-later
// What a write of the memory is said to do to the patches, and which records it leaves out.
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "files/memory_follow.h"

namespace {

// Compares the wording of followText and notWrittenText with tables of expected text, one row per
// case. The second test builds its input through named, because its rows hold just a record count.
struct FollowTextRow {
    PatchFollow follow;
    const char* text;
};

// The numbers are timbres moved, patches playing them, timbres overwritten, patches playing those.
// A pair of zeros drops its sentence, so four zeros give empty text.
const FollowTextRow FollowTextRows[] = {
    {{0, 0, 0, 0}, ""},
    {{37, 41, 0, 0}, "The write moves 37 timbres that 41 of the 64 patches play."},
    {{1, 1, 0, 0}, "The write moves 1 timbre that 1 of the 64 patches play."},
    {{0, 0, 2, 3},
     "The write overwrites 2 timbres that 3 of the 64 patches play with other sounds."},
    {{5, 6, 1, 2},
     "The write moves 5 timbres that 6 of the 64 patches play. It overwrites 1 timbre that 2 "
     "of the 64 patches play with other sounds."},
};

TEST(MemoryFollow, TheQuestionCountsTimbresAndPatches) {
    for (const FollowTextRow& row : FollowTextRows)
        EXPECT_EQ(row.text, followText(row.follow, 64));
}

// Names count from 1, so index 128 is R129 and each name matches its record number in the text.
std::vector<LibraryEntry> named(int count) {
    std::vector<LibraryEntry> entries(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        std::snprintf(entries[static_cast<std::size_t>(i)].name, LibraryNameSize, "R%d", i + 1);
    return entries;
}

struct NotWrittenRow {
    int records;
    const char* text;
};

// 128 and 129 sit on either side of the limit. Of 160 records 32 are left out: four named, 28
// counted.
const NotWrittenRow NotWrittenRows[] = {
    {0, ""},
    {128, ""},
    {129, "Record 129 (R129) will not be written: the memory holds 128 timbres."},
    {132, "Records 129-132 (R129, R130, R131, R132) will not be written: the memory holds 128 "
          "timbres."},
    {160, "Records 129-160 (R129, R130, R131, R132 and 28 more) will not be written: the memory "
          "holds 128 timbres."},
};

TEST(MemoryFollow, RecordsPast128AreNamed) {
    for (const NotWrittenRow& row : NotWrittenRows)
        EXPECT_EQ(row.text, notWrittenText(named(row.records))) << row.records;
}

} // namespace
