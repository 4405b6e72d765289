// SPDX-License-Identifier: GPL-3.0-or-later
// The widest names typed under a real X server go whole into the files, and show whole on
// the screen: the width of each name's ink in a list is measured against the same name
// drawn in a text of the same dialog, which a name cut short or shortened with an
// ellipsis would not match, and no text runs into the list's edge.
#include <algorithm>
#include <cstdlib>

#include "resources/resource_ids.h"
#include "x11/menu_place.h"
#include "x11/program_walk.h"

namespace {

constexpr int Border = 2; // a list's frame and the pixel inside it, left out of the looks

// Where a name's ink begins and ends in area, a line of text; {0, -1} when there is none.
InkRun inkExtent(XDisplay& display, const XRect& area) {
    const std::vector<InkRun> runs = inkColumns(display, area, 1);
    if (runs.empty()) return {0, -1};
    return {runs.front().first, runs.back().last};
}

int widthOf(const InkRun& run) {
    return run.last - run.first + 1;
}

class WideNames : public ProgramWalk {
  protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startWith({})); }

    Shown panel(const char* name) {
        const XWindowInfo& window = panels.at(name);
        return {window, TemplatePlace(dialogTemplate(name), window.rect)};
    }

    // The rows of text inside a list, its frame and its scroll bar's side left out.
    struct Line {
        XRect row;
        InkRun ink;
    };
    std::vector<Line> listLines(const Shown& dialog, int list, int rightMargin) {
        const XRect at = dialog.at(list);
        const XRect inside{at.x + Border, at.y + Border, at.width - Border - rightMargin,
                           at.height - 2 * Border};
        std::vector<Line> lines;
        for (const InkRun& rows : inkRows(x(), inside, 2)) {
            const XRect row{inside.x, rows.first, inside.width, rows.last - rows.first + 1};
            lines.push_back({row, inkExtent(x(), row)});
        }
        return lines;
    }
    // A line drawn in the list's highlight shows its text light on a mid colour: a row
    // of the rows' look with no dark text in it.
    static bool highlighted(const Line& line) { return line.ink.last < line.ink.first; }
    static std::string describeLines(const std::vector<Line>& lines) {
        std::string text;
        for (const Line& line : lines)
            text += " [" + describe(line.row) + " ink " + std::to_string(line.ink.first) + ".." +
                    std::to_string(line.ink.last) + "]";
        return text;
    }
    static void expectWhole(const Line& line, int reference, const char* what) {
        EXPECT_FALSE(highlighted(line)) << what;
        EXPECT_NEAR(reference, widthOf(line.ink), 1) << what << ": cut or shortened";
        EXPECT_LT(line.ink.last, line.row.x + line.row.width - 2) << what << " meets the edge";
    }
};

TEST_P(WideNames, TypedWholeIntoTheFilesAndShownWholeInEveryList) {
    const std::string library = session.file("WWWWWWWW.TMB");
    {
        SCOPED_TRACE("File > New: 8 of 10 W's; Name/Tone: 12 of 14 M's; Save and Save As");
        answerPrompt(CmdNewLibrary, "NEWLIB", NewLibNameField, "wwwwwwwwww");
        EXPECT_TRUE(session.waitForTitle(std::string(ProgramTitle) + "WWWWWWWW.TMB: "))
            << session.mainTitle();
        const Shown name = panel("NAMEBOX");
        if (!mouse()) {
            ASSERT_NO_FATAL_FAILURE(choose(CmdWindowNameTone));
            EXPECT_TRUE(session.waitForFocus(name.window.id));
        }
        fill(name, NameTimbreField, "alt+" + mnemonicOf("Timbre &Name......."), "MMMMMMMMMMMMXY");
        use(name, NameCardField, "Tab"); // the name commits as its field loses the focus
        answerPrompt(CmdSave, "SAVETIMBRE", SaveTimbreNameField, "wwwwwwwwwwwwz");
        answerPrompt(CmdSaveAs, "SAVETIMBRE", SaveTimbreNameField, "wwwwwwwwwwww");
        answerPrompt(CmdSaveAs, "SAVETIMBRE", SaveTimbreNameField, "mmmmmmmmmmmm");
        EXPECT_TRUE(session.waitForTitle(std::string(ProgramTitle) + "WWWWWWWW.TMB: MMMMMMMMMMMM"))
            << session.mainTitle();
        Bytes bytes;
        ASSERT_TRUE(waitUntil([&] { return (bytes = readFileBytes(library)).size() == 3 * 62; }))
            << bytes.size() << " bytes";
        const char* names[] = {"MMMMMMMMMMMM", "WWWWWWWWWWWW", "WWWWWWWWWWWW"}; // sorted
        for (int record = 0; record < 3; ++record) {
            const auto start = bytes.begin() + record * 62;
            EXPECT_EQ(names[record], std::string(start, start + 12)) << "record " << record;
            for (int i = 0; i < 12; ++i) // 'M' as its two halves
                EXPECT_EQ((Bytes{0x0D, 0x04}), Bytes(start + 12 + 2 * i, start + 14 + 2 * i))
                    << "record " << record << ", character " << i << " of the timbre's name";
        }
    }
    int libraryNameWidth = 0;
    {
        SCOPED_TRACE("File > Load timbre: each line as wide as the same name in its text");
        const Shown dialog = chooseDialog(CmdLoadTimbre, "TIMBREBOX");
        libraryNameWidth = widthOf(inkExtent(x(), dialog.at(TimbreBoxLibraryText)));
        const int mWidth = widthOf(inkExtent(x(), dialog.at(TimbreBoxNameText)));
        // The third line chosen, so that the M's are drawn as a line of their own.
        std::vector<Line> lines = listLines(dialog, TimbreBoxList, Border);
        ASSERT_EQ(3u, lines.size());
        if (mouse())
            clickAt(lines[2].row);
        else
            keys("Down Down");
        ASSERT_TRUE(waitUntil([&] {
            lines = listLines(dialog, TimbreBoxList, Border);
            return lines.size() == 3 && highlighted(lines[2]);
        })) << "the third line is not chosen: "
            << describeLines(lines);
        const int wWidth = widthOf(inkExtent(x(), dialog.at(TimbreBoxNameText)));
        EXPECT_GT(wWidth, 12 * 5) << "the text shows no name";
        expectWhole(lines[0], mWidth, "MMMMMMMMMMMM");
        expectWhole(lines[1], wWidth, "WWWWWWWWWWWW");
        use(dialog, CancelButton, "Escape");
        expectGone(dialog.window, "TIMBREBOX");
    }
    {
        SCOPED_TRACE("File > Open library: WWWWWWWW.TMB beside the scroll bar");
        const Bytes demo = readFileBytes(session.file("DEMO.TMB"));
        for (char c = 'A'; c <= 'L'; ++c) // enough files for the list to scroll
            writeFileBytes(session.file(std::string(8, c) + ".TMB"), demo);
        const Shown dialog = chooseDialog(CmdOpenLibrary, "OPENFILEBOX");
        // The last line in view once the list is scrolled to its end, then left unchosen.
        const int scrollBar = 20; // as wide as a scroll bar at most
        std::vector<Line> lines;
        if (mouse()) {
            const XRect list = dialog.at(OpenFileFileList);
            for (int click = 0; click < 14; ++click) // the scroll bar's lower arrow
                clickAt({list.x + list.width - 10, list.y + list.height - 10, 4, 4});
            ASSERT_TRUE(waitUntil([&] {
                lines = listLines(dialog, OpenFileFileList, scrollBar);
                return lines.size() > 3;
            }));
            clickAt(lines[lines.size() - 2].row);
        } else {
            keys("End Up");
        }
        ASSERT_TRUE(waitUntil([&] {
            lines = listLines(dialog, OpenFileFileList, scrollBar);
            return lines.size() > 3 && !highlighted(lines.back()) &&
                   highlighted(lines[lines.size() - 2]);
        })) << "the list did not scroll to its end";
        expectWhole(lines.back(), libraryNameWidth, "WWWWWWWW.TMB");
        use(dialog, CancelButton, "Escape");
        expectGone(dialog.window, "OPENFILEBOX");
    }
    {
        SCOPED_TRACE("Tone > Edit a tone file: tone 1 named with W's, typed with M's");
        const Shown editor = chooseDialog(CmdEditToneFile, "EDITTONEBOX");
        if (mouse()) {
            ASSERT_NO_FATAL_FAILURE(chooseLine(editor, ToneEditList, 0, LinePick::Click, "", 8));
        }
        fill(editor, ToneEditNameField, "alt+" + mnemonicOf("Tone &name:"),
             "\b\b\b\b\b\b\b\bwwwwwwwwwwwwww");
        fill(editor, ToneEditTypeField, "alt+" + mnemonicOf("Tone &type"),
             "\b\b\b\b\b\b\b\bmmmmmmmmmmmmmm");
        use(editor, ToneEditSaveButton, "alt+" + mnemonicOf("&Save"));
        Bytes tones;
        EXPECT_TRUE(waitUntil([&] {
            tones = readFileBytes(session.file("tone0.dat"));
            return tones.size() == 7u + 3072u &&
                   std::string(tones.begin() + 7, tones.begin() + 19) == "WWWWWWWWWWWW" &&
                   std::string(tones.begin() + 7 + 1536, tones.begin() + 19 + 1536) ==
                       "MMMMMMMMMMMM";
        })) << "tone 1 of tone0.dat";
        // "  1. WWWWWWWWWWWW - MMMMMMMMMMMM": 30 cells from the 1 on, a cell being a W's.
        const int cell = widthOf(inkExtent(x(), editor.at(ToneEditNameField))) / 12;
        const std::vector<Line> lines = listLines(editor, ToneEditList, 20);
        ASSERT_FALSE(lines.empty());
        EXPECT_GE(widthOf(lines[0].ink), 29 * cell) << "the line is cut or shortened";
        EXPECT_LT(lines[0].ink.last, lines[0].row.x + lines[0].row.width - 2);
        use(editor, OkButton, "alt+" + mnemonicOf("&OK"));
        expectGone(editor.window, "EDITTONEBOX");
    }
}

INSTANTIATE_TEST_SUITE_P(By, WideNames, ::testing::Values(Input::Mouse, Input::Keyboard),
                         inputName);

} // namespace
