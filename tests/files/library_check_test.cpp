// SPDX-License-Identifier: GPL-3.0-or-later
// Telling a timbre library from another file named *.TMB by whether its blocks'
// bytes fit the fields of the packed form.

#include <gtest/gtest.h>
#include <string>

#include "files/library_check.h"
#include "files/library_file.h"
#include "model/timbre_block.h"
#include "support/temp_directory.h"

namespace {

constexpr char Library[] = "LIB.TMB";

// A block with every byte at the bottom (or the top) of its range.
Bytes blockAtBounds(bool top) {
    Bytes bytes(TimbreSize);
    for (int i = 0; i < TimbreSize; ++i)
        bytes[i] = top ? ParameterTable[i].max : ParameterTable[i].min;
    return bytes;
}

// The name is filled with zeros up to NameFieldSize so that the block starts at its proper offset
// in the record.
Bytes recordOf(const Bytes& block) {
    Bytes bytes = {'N', 'A', 'M', 'E'};
    bytes.resize(NameFieldSize, 0);
    bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

// Takes the block by value, so calls can be nested to change several bytes and the argument stays
// as it was.
Bytes withByte(Bytes block, int offset, std::uint8_t value) {
    block[offset] = value;
    return block;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes records(int count, const Bytes& block) {
    Bytes all;
    for (int i = 0; i < count; ++i) {
        const Bytes one = recordOf(block);
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

Bytes textBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

struct CheckRow {
    const char* name;
    Bytes file;
    bool looksValid;
};

// GoogleTest finds this by the row's type and prints the name in a failure instead of the whole
// file's bytes.
void PrintTo(const CheckRow& row, std::ostream* out) {
    *out << row.name;
}

class LibraryCheck : public ::testing::TestWithParam<CheckRow> {
  protected:
    TempDirectory folder_;
};

// Each row's bytes are written as a library and judged by libraryLooksValid alone; no index is
// read first.
TEST_P(LibraryCheck, AcceptsBytesThatFitTheirFieldsOnly) {
    writeFileBytes(Library, GetParam().file);
    EXPECT_EQ(GetParam().looksValid, libraryLooksValid(Library));
}

// The letter itself has 44 characters, less than one record, and would pass as a trailing piece.
// The added 200 give the check a whole record to refuse.
const std::string Text(200, 'x');

// Values are judged by the width of their field: a tone card of 12 passes, while 32 needs a sixth
// bit and fails, as does a coarse pitch of 64 in 6 bits. Only whole records up to LibraryCapacity
// count, so junk in a shorter tail or in the record after the last one indexed is accepted. Tests
// are named by row index because test names may not hold the blanks and commas of the row names.
INSTANTIATE_TEST_SUITE_P(
    Rows, LibraryCheck,
    ::testing::Values(
        CheckRow{"empty file", {}, true},
        CheckRow{"bytes at both ends of their ranges",
                 join({recordOf(blockAtBounds(false)), recordOf(blockAtBounds(true))}), true},
        CheckRow{"cleared timbre, then level set", recordOf(withByte(Bytes(TimbreSize, 0), 26, 90)),
                 true},
        CheckRow{"name nibble of 16", recordOf(withByte(blockAtBounds(true), 3, 16)), false},
        CheckRow{"tone card 12 and vibrato delay 0, as instruments hold them",
                 recordOf(withByte(withByte(blockAtBounds(false), 24, 12), 45, 0)), true},
        CheckRow{"tone card beyond its 5 bits", recordOf(withByte(blockAtBounds(false), 24, 32)),
                 false},
        CheckRow{"coarse pitch beyond its 6 bits", recordOf(withByte(blockAtBounds(false), 33, 64)),
                 false},
        CheckRow{"status byte", recordOf(withByte(blockAtBounds(false), 26, 0xF7)), false},
        CheckRow{"fault in the last record",
                 join({records(3, blockAtBounds(true)),
                       recordOf(withByte(blockAtBounds(true), 49, 16))}),
                 false},
        CheckRow{"a text file", textBytes("Dear user,\nthis is a letter, not a library.\n" + Text),
                 false},
        CheckRow{"junk in a piece shorter than a record",
                 join({recordOf(blockAtBounds(true)), Bytes(RecordSize - 1, 0xFF)}), true},
        CheckRow{"junk past the records an index takes",
                 join({records(LibraryCapacity, blockAtBounds(true)),
                       recordOf(Bytes(TimbreSize, 0xFF))}),
                 true}),
    [](const ::testing::TestParamInfo<CheckRow>& row) { return std::to_string(row.index); });

// An absent file counts as valid here, so that the caller goes on to open it and that step reports
// the error.
TEST(LibraryCheckFile, AMissingFileIsLeftToItsOpeningToReport) {
    TempDirectory folder;
    EXPECT_TRUE(libraryLooksValid("NONE.TMB"));
}

} // namespace
