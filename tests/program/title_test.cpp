// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "program/edit_state.h"
#include "program/title.h"

namespace {

// Checks the window title built from the library and timbre names in the shared editState. Each
// row's names are copied into that state after a reset, then formatTitle writes into a buffer of
// TitleSize and the result is compared.
struct TitleRow {
    const char* library;
    const char* timbre;
    const char* title;
};

void PrintTo(const TitleRow& row, std::ostream* out) {
    *out << '"' << row.title << '"';
}

class Title : public ::testing::TestWithParam<TitleRow> {};

TEST_P(Title, NamesProgramLibraryAndTimbre) {
    resetEditState();
    copyText(editState.libraryName, TextBufferSize, GetParam().library);
    copyText(editState.currentTimbreName, TextBufferSize, GetParam().timbre);
    char title[TitleSize];
    formatTitle(title);
    EXPECT_STREQ(GetParam().title, title);
}

// An empty library shows as "<untitled>", an empty timbre as nothing, and trailing spaces stay.
// Fifteen-character names come out whole. Byte 0x85 becomes "?" like the lower control codes,
// while 0xC9 passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, Title,
    ::testing::Values(
        TitleRow{"", "", "KORVA V. 3.00 - <untitled>: "},
        TitleRow{"ROCK.TMB", "PIANO", "KORVA V. 3.00 - ROCK.TMB: PIANO"},
        TitleRow{"ROCK.TMB", "", "KORVA V. 3.00 - ROCK.TMB: "},
        TitleRow{"", "BASS  ", "KORVA V. 3.00 - <untitled>: BASS  "},
        TitleRow{"ABCDEFGHIJKLMNO", "123456789012345",
                 "KORVA V. 3.00 - ABCDEFGHIJKLMNO: 123456789012345"},
        // Control characters and line breaks from a file show as "?".
        TitleRow{"JUNK\n.TMB", "A\tB\r\x7F\x85\x01", "KORVA V. 3.00 - JUNK?.TMB: A?B????"},
        TitleRow{"\xC9T\xC9.TMB", "CAF\xC9", "KORVA V. 3.00 - \xC9T\xC9.TMB: CAF\xC9"}));

} // namespace
