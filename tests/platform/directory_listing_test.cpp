// SPDX-License-Identifier: GPL-3.0-or-later
// Directory listing into list and combo boxes on a folder of mixed-case names,
// the program's path form, DlgDirSelect and the existence test.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

#include "platform/file_system.h"
#include "platform_fixture.h"
#include "support/temp_directory.h"

namespace {

using enum ControlClass;

// Fills list and combo boxes from a temporary folder and compares their lines, the current
// directory and the paths handed back. Each test starts from the same few files and folders, made
// by the fixture before the dialog is opened. DlgDirList may change both the current directory and
// the pattern it is given, so the tests pass writable arrays and check both afterwards. The last
// tests need no dialog and cover path conversion and stepping through characters.
constexpr ControlTemplate ChooserControls[] = {
    {402, Static, "", 5, 5, 150, 10, Child | SS_LEFT | SS_NOPREFIX},
    {403, ListBox, "", 5, 20, 60, 60, Child | LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_TABSTOP},
    {404, ListBox, "", 70, 20, 60, 60, Child | LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_TABSTOP},
    {601, ComboBox, "", 5, 85, 60, 50, Child | CBS_DROPDOWN | CBS_SORT | WS_TABSTOP},
};
const DialogTemplate ChooserDialog = modelessTemplate("CHOOSER", ChooserControls, 160, 140);

constexpr UINT FilesOnly = 0x8027;       // the attribute set of the program's file lists
constexpr UINT DirectoriesOnly = 0xC010; // and of its directory list

using Lines = std::vector<std::string>;

// Keeps a fresh folder and an open chooser dialog for each test. The folder is a member, so it
// exists before SetUp creates files by relative names.
class DirectoryListing : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Upper and lower case are mixed, one name has another extension and one begins with a
        // dot, so each rule of the listing has something to accept or leave out.
        for (const char* name : {"STRINGS.TMB", "piano.tmb", "Notes.txt", ".hidden.tmb"})
            writeFileBytes(name, {1, 2});
        std::filesystem::create_directory("SubDir");
        std::filesystem::create_directory("other");
        std::filesystem::create_directory(".cache");
        // The one file in SubDir, which tells a listing of that folder from a listing of its
        // parent.
        writeFileBytes("SubDir/DEEP.TMB", {3});
        dialog_ = openModeless(ChooserDialog);
    }
    // Reads all lines of a box in the order shown. Control 601 is the combo box and needs the CB_
    // messages; the other ids are list boxes.
    Lines lines(int id) {
        const bool combo = id == 601;
        Lines result;
        const int n = static_cast<int>(
            SendDlgItemMessage(dialog_, id, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            // The message that fetches a line carries no buffer size, so lines have to fit this
            // array.
            char line[256];
            SendDlgItemMessage(dialog_, id, combo ? CB_GETLBTEXT : LB_GETTEXT,
                               static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
            result.push_back(line);
        }
        return result;
    }
    std::string shownDirectory() {
        char text[512];
        GetDlgItemText(dialog_, 402, text, sizeof text);
        return text;
    }
    TempDirectory folder_;
    HWND dialog_ = nullptr;
};

TEST_F(DirectoryListing, FilesMatchThePatternWhateverTheCase) {
    char pattern[80] = "*.tmb";
    // 1 means success, not the number of files found: three lines are listed. They sort without
    // regard to case, so piano comes before STRINGS.
    EXPECT_EQ(1, DlgDirList(dialog_, pattern, 403, 0, FilesOnly));
    EXPECT_EQ((Lines{".hidden.tmb", "piano.tmb", "STRINGS.TMB"}),
              lines(403)); // 0x8027 has hidden ones
    EXPECT_STREQ("*.tmb", pattern);
}

TEST_F(DirectoryListing, DirectoriesComeInBracketsWithTheCurrentDirectoryShown) {
    char pattern[80] = "*.tmb";
    // The pattern applies to files only; directories are listed although none of their names match
    // *.tmb.
    EXPECT_EQ(1, DlgDirList(dialog_, pattern, 404, 402, DirectoriesOnly));
    EXPECT_EQ((Lines{"[..]", "[other]", "[SubDir]"}), lines(404)); // not the hidden .cache
    EXPECT_EQ(fileSystem().currentDirectory(), shownDirectory());
}

// The entry type comes from the listing itself; links are followed to what they name,
// and what is neither a file nor a directory is left out.
TEST_F(DirectoryListing, LinksListAsWhatTheyNameAndOtherEntriesNotAtAll) {
    std::filesystem::create_symlink("piano.tmb", "LINKED.TMB");
    std::filesystem::create_directory_symlink("SubDir", "linkdir");
    // This link and the pipe below both match *.tmb by name, so only the check of what they are
    // keeps them out of the list.
    std::filesystem::create_symlink("missing.tmb", "broken.tmb");
    ASSERT_EQ(0, ::mkfifo("pipe.tmb", 0600));
    char pattern[80] = "*.tmb";
    EXPECT_EQ(1, DlgDirList(dialog_, pattern, 403, 0, FilesOnly));
    EXPECT_EQ((Lines{".hidden.tmb", "LINKED.TMB", "piano.tmb", "STRINGS.TMB"}), lines(403));
    EXPECT_EQ(1, DlgDirList(dialog_, pattern, 404, 0, DirectoriesOnly));
    EXPECT_EQ((Lines{"[..]", "[linkdir]", "[other]", "[SubDir]"}), lines(404));
}

TEST_F(DirectoryListing, ADirectoryPartBecomesCurrentAndIsCutFromThePattern) {
    // The directory is given in lower case, but the current directory afterwards carries the
    // spelling on disk, SubDir.
    char pattern[80] = "subdir\\*.TMB";
    EXPECT_EQ(1, DlgDirList(dialog_, pattern, 403, 402, FilesOnly));
    EXPECT_STREQ("*.TMB", pattern);
    EXPECT_EQ(folder_.path() + "/SubDir", fileSystem().currentDirectory());
    EXPECT_EQ((Lines{"DEEP.TMB"}), lines(403));
    EXPECT_EQ(folder_.path() + "/SubDir", shownDirectory());

    // The first call moved into SubDir, so ".." leads back to the test's folder.
    char back[80] = "..\\*.tmb";
    EXPECT_EQ(1, DlgDirList(dialog_, back, 404, 402, DirectoriesOnly));
    EXPECT_EQ(folder_.path(), fileSystem().currentDirectory());
}

TEST_F(DirectoryListing, APathThatNamesNoDirectoryChangesNothing) {
    // The first names a directory that does not exist, the second uses a file as if it were a
    // directory.
    for (const char* unlistable : {"missing\\*.tmb", "STRINGS.TMB\\*.tmb"}) {
        SendDlgItemMessage(dialog_, 403, LB_RESETCONTENT, 0, 0);
        // A line of the test's own: had the list been emptied before the path was checked, it
        // would be gone.
        SendDlgItemMessage(dialog_, 403, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("kept"));
        char pattern[80];
        // A fresh writable copy for each round, as DlgDirList can edit its pattern in place.
        std::snprintf(pattern, sizeof pattern, "%s", unlistable);
        EXPECT_EQ(0, DlgDirList(dialog_, pattern, 403, 402, FilesOnly)) << unlistable;
        EXPECT_STREQ(unlistable, pattern);
        EXPECT_EQ(folder_.path(), fileSystem().currentDirectory());
        EXPECT_EQ((Lines{"kept"}), lines(403));
    }
}

struct SelectRow {
    int list;
    const char* line;
    const char* selected;
    bool directory;
};

TEST_F(DirectoryListing, DlgDirSelectGivesNamesAndDirectoriesInTheProgramsForm) {
    char files[80] = "*.tmb";
    char directories[80] = "*.tmb";
    DlgDirList(dialog_, files, 403, 0, FilesOnly);
    DlgDirList(dialog_, directories, 404, 0, DirectoriesOnly);
    const SelectRow rows[] = {{403, "piano.tmb", "piano.tmb", false},
                              {404, "[SubDir]", "SubDir\\", true},
                              {404, "[..]", "..\\", true}};
    for (const SelectRow& row : rows) {
        // The number of lines, used as the bound of the search below.
        const LRESULT index = SendDlgItemMessage(dialog_, row.list, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < index; ++i) {
            char line[64];
            SendDlgItemMessage(dialog_, row.list, LB_GETTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(line));
            // The line is selected by its text, so the test does not depend on where sorting put
            // it.
            if (std::string(line) == row.line)
                SendDlgItemMessage(dialog_, row.list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        }
        char selected[80];
        // The result tells a directory from a file. For a directory the brackets are dropped and a
        // backslash is added, so that a pattern can be appended directly: "[SubDir]" gives
        // "SubDir\".
        EXPECT_EQ(row.directory, DlgDirSelect(dialog_, selected, sizeof selected, row.list));
        EXPECT_STREQ(row.selected, selected);
    }
}

TEST_F(DirectoryListing, TheComboBoxListingAddsMatchingFiles) {
    const HWND combo = GetDlgItem(dialog_, 601);
    // CB_DIR answers with the index of the last line added, so three files in an empty box give 2.
    EXPECT_EQ(2, SendMessage(combo, CB_DIR, FilesOnly, reinterpret_cast<LPARAM>("*.TMB")));
    EXPECT_EQ((Lines{".hidden.tmb", "piano.tmb", "STRINGS.TMB"}), lines(601));
    EXPECT_EQ(CB_ERR, SendMessage(combo, CB_DIR, FilesOnly, reinterpret_cast<LPARAM>("*.dat")));
    // The box is not emptied by CB_DIR: the three lines outlast the call that matched nothing, and
    // the next call adds to them.
    EXPECT_EQ(3, SendMessage(combo, CB_GETCOUNT, 0, 0));
    // The answer is where the last line added went in the sorted box.
    EXPECT_EQ(1, SendMessage(combo, CB_DIR, FilesOnly, reinterpret_cast<LPARAM>("SUBDIR\\*.tmb")));
    EXPECT_EQ((Lines{".hidden.tmb", "DEEP.TMB", "piano.tmb", "STRINGS.TMB"}), lines(601));
    EXPECT_EQ(folder_.path(), fileSystem().currentDirectory()); // CB_DIR leaves it
}

struct ExistsRow {
    const char* name;
    int answer;
    const char* pathEnd; // of the record's path, in the program's form
};

TEST_F(DirectoryListing, TheExistenceTestFindsFilesWhateverTheCase) {
    const ExistsRow rows[] = {{"strings.tmb", 0, "\\STRINGS.TMB"},
                              {"subdir\\deep.tmb", 0, "\\SubDir\\DEEP.TMB"},
                              {"none.tmb", -1, nullptr},
                              {"SubDir", -1, nullptr}}; // a directory is no file
    for (const ExistsRow& row : rows) {
        FileOpenRecord record{};
        EXPECT_EQ(row.answer, OpenFileExists(row.name, &record, OF_EXIST)) << row.name;
        // A file that was not found has no path to compare.
        if (!row.pathEnd) continue;
        // The folder's path has slashes and pathEnd has backslashes, so the joined path is first
        // brought to one form and then to the other.
        std::string hostPath = folder_.path() + row.pathEnd;
        std::replace(hostPath.begin(), hostPath.end(), '\\', '/');
        std::string programPath = hostPath;
        std::replace(programPath.begin(), programPath.end(), '/', '\\');
        // The path is absolute and in the spelling on disk, although the name was asked for in
        // lower case.
        EXPECT_EQ(programPath, record.pathName);
        char host[256];
        programPathToHost(record.pathName, host, sizeof host);
        EXPECT_EQ(hostPath, host);
    }
}

struct PathRow {
    const char* program;
    const char* host;
};

TEST(ProgramPaths, MapToHostPaths) {
    // The drive letter and its colon are dropped and backslashes become slashes; wildcards and
    // relative parts pass through unchanged.
    const PathRow rows[] = {{"c:\\korva\\ROCK.TMB", "/korva/ROCK.TMB"},
                            {"sub\\x.tmb", "sub/x.tmb"},
                            {"..\\*.tmb", "../*.tmb"},
                            {"plain.tmb", "plain.tmb"}};
    for (const PathRow& row : rows) {
        char host[64];
        programPathToHost(row.program, host, sizeof host);
        EXPECT_STREQ(row.host, host) << row.program;
    }
}

TEST(CharacterSet, TheConversionCopiesAndStepsOneByteACharacter) {
    char converted[16];
    // 0xE9 comes out as it went in, as no code page is applied.
    OemToAnsi("Caf\xE9.tmb", converted);
    EXPECT_STREQ("Caf\xE9.tmb", converted);
    const char* text = "ab";
    EXPECT_EQ(text + 1, AnsiNext(text));
    EXPECT_EQ(text + 2, AnsiNext(text + 2)); // not beyond the end
    EXPECT_EQ(text, AnsiPrev(text, text + 1));
    // At the start of the text AnsiPrev stays where it is, just as AnsiNext stays on the
    // terminator, so a loop built on either has to test for the end itself.
    EXPECT_EQ(text, AnsiPrev(text, text));
}

} // namespace
